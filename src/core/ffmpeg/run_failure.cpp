#include "core/ffmpeg/run_failure.h"

#include "core/base/messages.h"
#include "core/ffmpeg/ffmpeg_manager.h"

#include <QCoreApplication>

namespace kelvanta {

bool found_no_audio_stream(const CommandResult &ran)
{
    return ran.stderr_text.contains(QLatin1String("matches no streams"));
}

QString run_failure_message(const CommandResult &ran, const QString &target, double stall_limit)
{
    if (mentions_disk_full(ran.stderr_text))
        return disk_full_message(target);
    if (ran.exit_signal > 0)
        return QCoreApplication::translate("Engine", "FFmpeg terminó inesperadamente (señal %1)").arg(ran.exit_signal);
    if (ran.stalled) {
        const int seconds = qRound(stall_limit);
        return QCoreApplication::translate("Engine", "FFmpeg no avanzó durante %n segundo(s) y se detuvo.", nullptr,
                                           seconds);
    }
    return {};
}

}  // namespace kelvanta
