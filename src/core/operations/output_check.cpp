#include "core/operations/output_check.h"

#include "core/base/messages.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/safe_output.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace kelvanta {

namespace {

// A result may be this much shorter than its source: encoders and
// containers round the length to whole frames, and FFprobe estimates some
// durations. A file cut short by a full disk or a shrinking input is far
// outside it.
bool long_enough(double got, double expected)
{
    return got >= expected * 0.95 - 0.5;
}

// Some space is always kept back by the file system; below this a short
// result is taken for a full disk.
constexpr qint64 kNearlyFull = 1024 * 1024;

QString first_line(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    return (end < 0 ? trimmed : trimmed.left(end)).left(300);
}

}  // namespace

OutputCheck check_output(FFmpegManager &ffmpeg, const QString &temp_path, const QString &target,
                         const ExpectedAudio &expected, const CommandResult &ran, const CancelTokenPtr &token)
{
    OutputCheck check;
    const auto refuse_short = [&](const QString &otherwise) {
        // A short or unreadable result on a disk with no room left is the
        // full disk's doing, whatever FFmpeg said.
        const qint64 free = safe_output::free_bytes(temp_path);
        check.message = free >= 0 && free < kNearlyFull ? disk_full_message(target) : otherwise;
        return check;
    };

    if (mentions_disk_full(ran.stderr_text)) {
        check.message = disk_full_message(target);
        return check;
    }
    const int flushed = safe_output::flush_to_disk(temp_path);
    if (flushed == ENOSPC
#ifdef EDQUOT
        || flushed == EDQUOT
#endif
    ) {
        check.message = disk_full_message(target);
        return check;
    }

    const auto check_length = [&](double duration) -> bool {
        if (expected.duration > 0.0 && !long_enough(duration, expected.duration)) {
            refuse_short(QCoreApplication::translate("Engine", "El resultado dura %1 s en lugar de %2 s: la entrada "
                                                               "cambió o no se pudo leer entera; no se guardó.")
                             .arg(duration, 0, 'f', 1)
                             .arg(expected.duration, 0, 'f', 1));
            return false;
        }
        return true;
    };
    const auto accept = [&] {
        check.ok = true;
        // With the log level at "error", anything FFmpeg printed is a problem
        // it met on the way, such as damaged input it skipped.
        if (!ran.stderr_text.trimmed().isEmpty())
            check.warning = QCoreApplication::translate("Engine", "FFmpeg avisó de problemas al leer la entrada; revisa el "
                                                                  "resultado: %1")
                                .arg(first_line(ran.stderr_text));
        return check;
    };

    if (expected.format && expected.audio_streams <= 1 && !expected.cover) {
        if (const std::optional<AudioProperties> read = read_audio_properties(temp_path, expected.format)) {
            // The headers say how long the file claims to be, FFmpeg's last
            // report how much it wrote; both must reach the length asked.
            // A short in-process read alone refuses nothing: TagLib can miss
            // the last page of an Ogg file and take an earlier one's length,
            // so FFprobe reads the file again below.
            const bool short_report = ran.out_time >= 0.0 && expected.duration > 0.0 &&
                                      !long_enough(ran.out_time, expected.duration);
            if (short_report) {
                check_length(std::min(read->duration, ran.out_time));
                return check;
            }
            if (expected.duration <= 0.0 || long_enough(read->duration, expected.duration))
                return accept();
        }
    }

    const QJsonObject data = ffmpeg.run_ffprobe_json(
        {QStringLiteral("-show_format"), QStringLiteral("-show_streams"), safe_output::tool_path(temp_path)}, 30.0,
        token);
    if (data.isEmpty())
        return refuse_short(QCoreApplication::translate("Engine", "El resultado no se pudo leer; no se guardó."));

    int audio = 0;
    bool cover = false;
    for (const QJsonValue &value : data.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        if (type == QLatin1String("audio"))
            ++audio;
        else if (type == QLatin1String("video") &&
                 stream.value(QLatin1String("disposition")).toObject().value(QLatin1String("attached_pic")).toInt() != 0)
            cover = true;
    }
    const double duration =
        data.value(QLatin1String("format")).toObject().value(QLatin1String("duration")).toString().toDouble();
    if (audio == 0 || !(duration > 0.0))
        return refuse_short(QCoreApplication::translate("Engine", "El resultado no contiene audio; no se guardó."));
    if (audio < expected.audio_streams || (expected.cover && !cover))
        return refuse_short(
            QCoreApplication::translate("Engine", "Al resultado le faltan pistas de la entrada; no se guardó."));
    if (!check_length(duration))
        return check;
    return accept();
}

}  // namespace kelvanta
