/*
 * Plans and writes the copies that carry a folder's cover pictures to the folders its files are
 * converted into. CoverPlanner::add turns one input and output pair into copies and remembers the
 * folder pairs already handled; plan_cover_copies runs a fresh planner over whole lists. Whether a
 * target is up to date is settled during planning and stored in the copy, and copy_cover goes by
 * that flag without looking at the disk again. copy_covers_beside joins the two steps and hands
 * each result to the caller.
 */
#include "core/files/cover_copy.h"

#include "core/base/messages.h"
#include "core/base/models.h"
#include "core/files/safe_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace kelvanta {

namespace {

// The folder a path is in, absolute and without a trailing separator.
QString folder_path(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// A target that is missing or differs in size is stale at once; with equal sizes the times decide,
// and equal times count as up to date. A time that cannot be read on either side gives false, so
// the picture is copied.
bool is_up_to_date(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!to.isFile() || to.size() != from.size())
        return false;
    const std::optional<qint64> source_time = safe_output::modified_ns(source);
    const std::optional<qint64> target_time = safe_output::modified_ns(target);
    return source_time && target_time && *target_time >= *source_time;
}

}  // namespace

bool is_cover_image_name(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("cover.jpg"),  QStringLiteral("cover.jpeg"),  QStringLiteral("cover.png"),
        QStringLiteral("folder.jpg"), QStringLiteral("folder.jpeg"), QStringLiteral("folder.png"),
        QStringLiteral("front.jpg"),  QStringLiteral("front.jpeg"),  QStringLiteral("front.png"),
    };
    return names.contains(name.toLower());
}

QList<CoverCopy> plan_cover_copies(const QStringList &inputs, const QStringList &outputs)
{
    QList<CoverCopy> copies;
    CoverPlanner planner;
    // Whatever the longer list has beyond the shorter is ignored.
    const qsizetype count = std::min(inputs.size(), outputs.size());
    for (qsizetype i = 0; i < count; ++i)
        copies.append(planner.add(inputs.at(i), outputs.at(i)));
    return copies;
}

QList<CoverCopy> CoverPlanner::add(const QString &input, const QString &output)
{
    if (output.isEmpty())
        return {};
    const QString from_folder = folder_path(input);
    const QString to_folder = folder_path(output);
    const QString from_key = safe_output::spelling_key(from_folder);
    const QString to_key = safe_output::spelling_key(to_folder);
    if (from_key == to_key)
        return {};
    const size_t pair = qHash(QString(from_key + QLatin1Char('|') + to_key));
    if (m_planned.contains(pair))
        return {};
    // Remembered before the listing, so a folder without pictures is not looked at again for each
    // further file of the pair.
    m_planned.insert(pair);
    // A folder's files come together, but for the sub-folders walked among
    // them: one folder's listing kept is nearly always the one asked for.
    if (from_key != m_pictures_key) {
        // For example, /in/A/1.flac to /out/x followed by /in/A/2.flac to /out/y lists /in/A once:
        // the pair is new, the input key is not.
        m_pictures_key = from_key;
        m_pictures.clear();
        const QStringList files = QDir(from_folder).entryList(QDir::Files, QDir::Name);
        for (const QString &name : files) {
            if (is_cover_image_name(name))
                m_pictures.append(name);
        }
    }
    QList<CoverCopy> copies;
    for (const QString &name : std::as_const(m_pictures)) {
        CoverCopy copy{.source = safe_output::join(from_folder, name), .target = safe_output::join(to_folder, name)};
        copy.up_to_date = is_up_to_date(copy.source, copy.target);
        copies.append(copy);
    }
    return copies;
}

CoverCopyResult copy_cover(const CoverCopy &copy, const CancelTokenPtr &token)
{
    // A copy already started runs to its end, as the token is read only here.
    if (token && token->is_cancelled())
        return {.message = cancelled_message()};
    if (copy.up_to_date)
        return {.ok = true};
    QString error;
    if (!safe_output::create_folder(safe_output::folder_of(copy.target), &error))
        return {.message = folder_failed_message(folder_path(copy.target))};
    // The target itself is touched only by replace(), so a failed clone leaves a picture already
    // there as it was.
    const QString temp = safe_output::create_temp_path(copy.target);
    bool disk_full = false;
    if (!safe_output::clone_file(copy.source, temp, &error, &disk_full)) {
        if (disk_full)
            return {.message = disk_full_message(copy.target)};
        return {.message = QCoreApplication::translate("Engine", "No se pudo copiar la portada %1: %2")
                               .arg(copy.source, error)};
    }
    // A new picture is as readable as its source; replace() gives an
    // existing target's mode back itself.
    QFile::setPermissions(temp, QFile::permissions(copy.source));
    const safe_output::ReplaceOutcome replaced = safe_output::replace(temp, copy.target);
    if (!replaced.ok)
        return {.message = replaced.disk_full ? disk_full_message(copy.target)
                                              : replace_failed_message(copy.target, replaced.error_number)};
    return {.ok = true};
}

void copy_covers_beside(const QStringList &inputs, const QStringList &outputs, const CancelTokenPtr &token,
                        const std::function<void(const CoverCopy &copy, const CoverCopyResult &result)> &done)
{
    // Planned whole before the first write: a picture written for one folder
    // must not make another folder's picture of that name look up to date.
    const QList<CoverCopy> copies = plan_cover_copies(inputs, outputs);
    for (const CoverCopy &copy : copies) {
        // Asked here as well as in copy_cover, so that the copies still to come are dropped
        // without a call to done.
        if (token && token->is_cancelled())
            return;
        const CoverCopyResult result = copy_cover(copy, token);
        if (done)
            done(copy, result);
    }
}

}  // namespace kelvanta
