/*
 * Explains failed FFmpeg runs by searching their error output for known phrases and turning the
 * finding into a translated sentence. There are two independent ways in: run_failure_message looks
 * at the whole result, including signal and stall, and may answer with nothing, while
 * ffmpeg_failure_cause sorts the text alone into a cause that ffmpeg_cause_sentence then words. In
 * both, a full disk is tested before anything else. Nothing is kept between calls except the
 * compiled patterns.
 */
#include "core/ffmpeg/run_failure.h"

#include "core/base/messages.h"
#include "core/ffmpeg/ffmpeg_manager.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace kelvanta {

bool found_no_audio_stream(const CommandResult &ran)
{
    return ran.stderr_text.contains(QLatin1String("matches no streams"));
}

// The first match wins, so the order of the tests is part of the result. Output holding both
// "Permission denied" and "Invalid data found when processing input" gives NoPermission.
FfmpegCause ffmpeg_failure_cause(const QString &error_output)
{
    // FFmpeg's own wording (libavformat, libavcodec, the ffmpeg tool) and the
    // system's error texts, which come in English: FFmpeg sets no locale.
    static const QRegularExpression no_permission(QStringLiteral("Permission denied|Read-only file system|"
                                                                 "Operation not permitted"));
    // The gap in the first phrase stops at a line end, so "Decoder" on one line cannot pair with
    // "not found" on another.
    static const QRegularExpression unsupported(
        QStringLiteral("Decoder [^\\n]* not found|Unsupported (audio )?codec|no decoder found|"
                       "not currently supported in container|Could not find tag for codec|Unknown encoder|"
                       "Encoder not found"),
        QRegularExpression::CaseInsensitiveOption);
    // Tested last because its phrases are the broadest: a missing decoder can also leave codec
    // parameters unfound, and the answer should then be Unsupported.
    static const QRegularExpression damaged(
        QStringLiteral("Invalid data found when processing input|Failed to read frame size|"
                       "could not find codec parameters|moov atom not found|End of file|Header missing"),
        QRegularExpression::CaseInsensitiveOption);
    if (mentions_disk_full(error_output))
        return FfmpegCause::NoSpace;
    if (error_output.contains(no_permission))
        return FfmpegCause::NoPermission;
    if (error_output.contains(unsupported))
        return FfmpegCause::Unsupported;
    if (error_output.contains(damaged))
        return FfmpegCause::DamagedInput;
    return FfmpegCause::Unknown;
}

// The texts stay literals inside translate because Qt's lupdate collects them from the source.
QString ffmpeg_cause_sentence(FfmpegCause cause)
{
    switch (cause) {
    case FfmpegCause::DamagedInput:
        return QCoreApplication::translate("Engine",
                                           "No se pudo leer el archivo: está dañado o incompleto, o no es un archivo "
                                           "de audio. Prueba con una copia completa del original.");
    case FfmpegCause::Unsupported:
        return QCoreApplication::translate("Engine",
                                           "El FFmpeg instalado no puede leer el códec de este archivo o no puede "
                                           "escribirlo en el formato elegido. Elige otro formato de salida o instala "
                                           "un FFmpeg más completo.");
    case FfmpegCause::NoSpace:
        return QCoreApplication::translate("Engine",
                                           "No queda espacio en el disco de destino. Libera espacio o elige otra "
                                           "carpeta de salida y vuelve a intentarlo.");
    case FfmpegCause::NoPermission:
        return QCoreApplication::translate("Engine",
                                           "No hay permiso para leer el archivo o para escribir en la carpeta de "
                                           "destino, o esta es de solo lectura. Elige otra carpeta de salida o "
                                           "revisa los permisos.");
    // Listed without a default label, so a compiler that checks switches over enums can point out
    // a cause added later. Unknown leaves the switch for the general sentence below.
    case FfmpegCause::Unknown:
        break;
    }
    return QCoreApplication::translate("Engine", "FFmpeg no pudo procesar el archivo.");
}

QString run_failure_message(const CommandResult &ran, const QString &target, double stall_limit)
{
    // Comes before the signal and stall tests, since a full disk is something the user can put
    // right, whatever way the run then ended.
    if (mentions_disk_full(ran.stderr_text))
        return disk_full_message(target);
    if (ran.exit_signal > 0)
        return QCoreApplication::translate("Engine", "FFmpeg terminó inesperadamente (señal %1)").arg(ran.exit_signal);
    if (ran.stalled) {
        // The plural form behind %n needs a whole number, so the limit is rounded: 29.6 is shown
        // as 30.
        const int seconds = qRound(stall_limit);
        return QCoreApplication::translate("Engine", "FFmpeg no avanzó durante %n segundo(s) y se detuvo.", nullptr,
                                           seconds);
    }
    return {};
}

}  // namespace kelvanta
