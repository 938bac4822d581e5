/*
 * Keeps the user's choices between runs through a QSettings object built afresh in each function.
 * Readers check what they find and fall back to a default when an entry is missing or unusable,
 * since the stored values can be edited outside the program. Objects built with the same two names
 * share their data within the process, so a saved value is visible to the next read.
 */
#include "ui/preferences.h"

#include "core/operations/batch.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kelvanta {

namespace {

const QString BATCH_JOBS_KEY = QStringLiteral("batch/jobs");
const QString LAST_FOLDER_KEY = QStringLiteral("dialogs/lastFolder");

}  // namespace

QSettings user_settings()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

int batch_jobs_setting()
{
    bool ok = false;
    const int stored = user_settings().value(BATCH_JOBS_KEY).toInt(&ok);
    // A missing or non-numeric entry is passed on as 0. Stored numbers go through batch_jobs()
    // here too, not just when saved, so one edited by hand gets the same treatment.
    return batch_jobs(ok ? stored : 0);
}

void save_batch_jobs_setting(int jobs)
{
    user_settings().setValue(BATCH_JOBS_KEY, batch_jobs(jobs));
}

QString last_folder_setting()
{
    const QString stored = user_settings().value(LAST_FOLDER_KEY).toString();
    // The folder may have been deleted or its drive unplugged since it was saved.
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QDir::homePath();
}

void save_last_folder_setting(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    // A path that is not an existing folder is taken for a file and its parent is kept:
    // "/music/a.mp3" stores "/music".
    user_settings().setValue(LAST_FOLDER_KEY, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

std::optional<QRect> window_geometry_setting()
{
    const QRect stored = user_settings().value(QStringLiteral("window/geometry")).toRect();
    // A missing entry converts to a null rectangle, which is not valid.
    return stored.isValid() ? std::optional(stored) : std::nullopt;
}

void save_window_geometry_setting(const QRect &geometry)
{
    user_settings().setValue(QStringLiteral("window/geometry"), geometry);
}

VolumeChoices volume_choices_setting()
{
    QSettings settings = user_settings();
    const VolumeChoices defaults;
    bool ok = false;
    const double ceiling = settings.value(QStringLiteral("volume/ceilingDbtp")).toDouble(&ok);
    const int grouping = settings.value(QStringLiteral("volume/grouping"), int(defaults.grouping)).toInt();
    // A stored ceiling of -12 gives the default, while -1 is kept. The grouping check relies on
    // Folder and All being the lowest and highest enumerators.
    return VolumeChoices{
        .ceiling_dbtp = ok && ceiling >= -9.0 && ceiling <= 0.0 ? ceiling : defaults.ceiling_dbtp,
        .limiter = settings.value(QStringLiteral("volume/limiter"), defaults.limiter).toBool(),
        .force = settings.value(QStringLiteral("volume/force"), defaults.force).toBool(),
        .grouping = grouping >= int(AlbumGrouping::Folder) && grouping <= int(AlbumGrouping::All)
                        ? AlbumGrouping(grouping)
                        : defaults.grouping,
    };
}

void save_volume_choices_setting(const VolumeChoices &choices)
{
    QSettings settings = user_settings();
    settings.setValue(QStringLiteral("volume/ceilingDbtp"), choices.ceiling_dbtp);
    settings.setValue(QStringLiteral("volume/limiter"), choices.limiter);
    settings.setValue(QStringLiteral("volume/force"), choices.force);
    // Stored as a number, so renumbering the enumerators would change the meaning of choices
    // already saved.
    settings.setValue(QStringLiteral("volume/grouping"), int(choices.grouping));
}

}  // namespace kelvanta
