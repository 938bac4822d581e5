#include "ui/preferences.h"

#include "core/batch.h"

#include <QSettings>

namespace kelvanta {

namespace {

const QString BATCH_JOBS_KEY = QStringLiteral("batch/jobs");

QSettings user_settings()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

}  // namespace

int batch_jobs_setting()
{
    bool ok = false;
    const int stored = user_settings().value(BATCH_JOBS_KEY).toInt(&ok);
    return batch_jobs(ok ? stored : 0);
}

void save_batch_jobs_setting(int jobs)
{
    user_settings().setValue(BATCH_JOBS_KEY, batch_jobs(jobs));
}

}  // namespace kelvanta
