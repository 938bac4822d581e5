#include "core/audio/loudness.h"

#include "core/base/messages.h"
#include "core/ffmpeg/probe_service.h"
#include "core/ffmpeg/run_failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kelvanta {

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// The meter reports −70 LUFS (its absolute gate) when no block was loud
// enough to count: that is "nothing measurable", not a level.
constexpr double kAbsoluteGateLufs = -70.0;

// loudnorm's accepted ranges in this FFmpeg.
constexpr double kLoudnormMinLra = 1.0;
constexpr double kLoudnormMaxLra = 50.0;
constexpr double kLoudnormMinTarget = -70.0;
constexpr double kLoudnormMaxTarget = -5.0;
constexpr double kLoudnormMinTp = -9.0;
constexpr double kLoudnormMaxTp = 0.0;
constexpr double kLoudnormMinMeasured = -99.0;

// The meter prints levels to one decimal, so a true peak it reports may sit
// up to half of that under the real one. Gains chosen to land a peak on the
// ceiling keep this much under it, so that measuring the result again never
// shows the peak over the ceiling.
constexpr double kPeakUncertaintyDb = 0.05;

// The largest gain, in steps of `step` dB, that keeps the peak at or under the ceiling.
double gain_to_ceiling(double true_peak_dbtp, double ceiling_dbtp, double step)
{
    return std::floor((ceiling_dbtp - true_peak_dbtp - kPeakUncertaintyDb) / step + 1e-9) * step;
}

void throw_if_cancelled(const CancelTokenPtr &cancel)
{
    if (cancel && cancel->is_cancelled())
        throw FFmpegCancelled();
}

// A number as the meter prints it: "-23.0", "-inf", "inf", "nan".
std::optional<double> meter_number(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("-inf"))
        return kMinusInfinity;
    if (value == QLatin1String("inf") || value == QLatin1String("+inf"))
        return std::numeric_limits<double>::infinity();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || std::isnan(number))
        return std::nullopt;
    return number;
}

// The one place that runs FFmpeg for a measurement. The operation's token
// reaches the child, so that cancelling the operation stops the measuring
// pass at once rather than after it.
CommandResult _run_measurement(FFmpegManager &ffmpeg, const QString &path, const ProgressCallback &progress,
                               double duration, const CancelTokenPtr &cancel)
{
    // The manager's stall limit, as for every other child: a long recording
    // takes as long as it takes to decode, but it reports progress all along,
    // and a child that stops reporting has hung.
    return ffmpeg.run_ffmpeg(loudness_measurement_args(path), progress, duration, -1.0, cancel);
}

// Seconds of audio the run went through, from the last progress report.
std::optional<double> processed_seconds(const QString &progress_output)
{
    static const QRegularExpression out_time(QStringLiteral("^out_time_us=(\\d+)\\s*$"),
                                             QRegularExpression::MultilineOption);
    std::optional<double> seconds;
    auto matches = out_time.globalMatch(progress_output);
    while (matches.hasNext()) {
        bool ok = false;
        const qint64 micro = matches.next().captured(1).toLongLong(&ok);
        if (ok)
            seconds = double(micro) / 1.0e6;
    }
    return seconds;
}

QString last_line(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (!line.isEmpty())
            return line;
    }
    return {};
}

QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;  // no "-0.00"
    return QString::number(rounded, 'f', decimals);
}

double db_to_ratio(double db)
{
    return std::pow(10.0, db / 20.0);
}

}  // namespace

bool LoudnessMeasurement::has_integrated() const
{
    return std::isfinite(integrated_lufs) && integrated_lufs > kAbsoluteGateLufs;
}

QStringList loudness_measurement_args(const QString &path)
{
    // The runner keeps FFmpeg's log to errors; the meter prints its summary
    // at the info level, so this run asks for that level back (the later
    // -loglevel wins). framelog=verbose keeps the ten lines a second of
    // momentary values out of the log.
    return {QStringLiteral("-loglevel"),
            QStringLiteral("info"),
            QStringLiteral("-i"),
            QStringLiteral("file:") + QFileInfo(path).absoluteFilePath(),
            QStringLiteral("-map"),
            QStringLiteral("0:a:0"),
            QStringLiteral("-af"),
            QStringLiteral("ebur128=peak=true:framelog=verbose"),
            QStringLiteral("-f"),
            QStringLiteral("null"),
            QStringLiteral("-")};
}

std::optional<LoudnessMeasurement> parse_ebur128_summary(const QString &log)
{
    // Only the closing summary counts; anything before it (the input's
    // description, a second filter's output) is ignored.
    const qsizetype start = log.lastIndexOf(QLatin1String("Summary:"));
    if (start < 0)
        return std::nullopt;
    const QString summary = log.mid(start);

    static const QString number = QStringLiteral("([-+]?(?:\\d+(?:\\.\\d*)?|inf|nan))");
    static const QRegularExpression integrated(
        QStringLiteral("Integrated loudness:\\s*I:\\s*") + number + QStringLiteral("\\s*LUFS\\s*Threshold:\\s*") + number +
            QStringLiteral("\\s*LUFS"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression range(QStringLiteral("Loudness range:\\s*LRA:\\s*") + number + QStringLiteral("\\s*LU\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression peak(QStringLiteral("True peak:\\s*Peak:\\s*") + number + QStringLiteral("\\s*dBFS"),
                                         QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch i_match = integrated.match(summary);
    const QRegularExpressionMatch lra_match = range.match(summary);
    const QRegularExpressionMatch tp_match = peak.match(summary);
    if (!i_match.hasMatch() || !lra_match.hasMatch() || !tp_match.hasMatch())
        return std::nullopt;

    const auto i = meter_number(i_match.captured(1));
    const auto threshold = meter_number(i_match.captured(2));
    const auto lra = meter_number(lra_match.captured(1));
    const auto tp = meter_number(tp_match.captured(1));
    if (!i || !threshold || !lra || !tp)
        return std::nullopt;

    LoudnessMeasurement measured;
    const bool gated_out = !(*i > kAbsoluteGateLufs);
    measured.integrated_lufs = gated_out ? kMinusInfinity : *i;
    measured.threshold_lufs = gated_out ? kAbsoluteGateLufs : *threshold;
    measured.loudness_range_lu = std::isfinite(*lra) ? std::max(0.0, *lra) : 0.0;
    measured.true_peak_dbtp = *tp;
    return measured;
}

ProgressCallback scaled_progress(const ProgressCallback &progress, int from, int to)
{
    if (!progress)
        return {};
    return [progress, from, to](int percent, const QString &message) {
        const int span = std::max(0, to - from);
        const int clamped = std::clamp(percent, 0, 99);
        progress(from + clamped * span / 100, message);
    };
}

MeasurementResult measure_loudness(FFmpegManager &ffmpeg, const QString &path, const ProgressCallback &progress,
                                   const CancelTokenPtr &cancel, double known_duration)
{
    throw_if_cancelled(cancel);
    if (!QFileInfo(path).isFile())
        return {.message = QCoreApplication::translate("Engine", "El archivo no existe.")};

    const double probed = known_duration > 0.0 ? known_duration : ProbeService(ffmpeg).get_duration(path, cancel);
    throw_if_cancelled(cancel);

    const CommandResult run = _run_measurement(ffmpeg, path, progress, probed, cancel);
    throw_if_cancelled(cancel);

    if (run.returncode != 0) {
        // A signal, a stall or a full disk say more than FFmpeg's last line,
        // which may be any line it printed before it died.
        if (const QString reason = run_failure_message(run, path, ffmpeg.stall_limit()); !reason.isEmpty())
            return {.message = QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1").arg(reason)};
        if (found_no_audio_stream(run))
            return {.message = QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1")
                                   .arg(no_audio_stream_message())};
        const QString detail = last_line(run.stderr_text);
        return {.message = detail.isEmpty()
                               ? QCoreApplication::translate("Engine", "No se pudo medir la sonoridad.")
                               : QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1").arg(detail)};
    }
    std::optional<LoudnessMeasurement> measured = parse_ebur128_summary(run.stderr_text);
    if (!measured)
        return {.message = QCoreApplication::translate("Engine", "FFmpeg no informó de la sonoridad medida.")};
    measured->duration = processed_seconds(run.stdout_text).value_or(probed);
    return {.success = true, .measurement = *measured};
}

GainDecision decide_gain(const LoudnessMeasurement &measured, const LoudnessTarget &target)
{
    if (!measured.has_integrated())
        return {};
    const double gain = target.integrated_lufs - measured.integrated_lufs;
    const double peak_after = measured.true_peak_dbtp + gain;
    if (!(peak_after > target.true_peak_ceiling_dbtp)) {
        return {.mode = GainMode::Linear,
                .gain_db = gain,
                .expected_integrated_lufs = target.integrated_lufs,
                .expected_true_peak_dbtp = peak_after,
                .filter = volume_filter(gain)};
    }
    if (measured.duration > 0.0 && measured.duration < MIN_DYNAMIC_SECONDS) {
        const double limited = gain_to_ceiling(measured.true_peak_dbtp, target.true_peak_ceiling_dbtp, 0.01);
        return {.mode = GainMode::PeakLimited,
                .gain_db = limited,
                .expected_integrated_lufs = measured.integrated_lufs + limited,
                .expected_true_peak_dbtp = measured.true_peak_dbtp + limited,
                .filter = volume_filter(limited)};
    }
    return {.mode = GainMode::Dynamic,
            .gain_db = gain,
            .expected_integrated_lufs = target.integrated_lufs,
            .expected_true_peak_dbtp = target.true_peak_ceiling_dbtp,
            .filter = loudnorm_filter(measured, target)};
}

QString volume_filter(double gain_db)
{
    return QStringLiteral("volume=%1dB").arg(fixed(gain_db, 2));
}

QString loudnorm_filter(const LoudnessMeasurement &measured, const LoudnessTarget &target)
{
    // The target range is the programme's own: the dynamic pass should bring
    // the peaks under the ceiling, not flatten the whole programme.
    const double lra = std::clamp(std::ceil(measured.loudness_range_lu), kLoudnormMinLra, kLoudnormMaxLra);
    const double measured_i = std::clamp(measured.integrated_lufs, kLoudnormMinMeasured, 0.0);
    const double measured_tp = std::isfinite(measured.true_peak_dbtp) ? std::clamp(measured.true_peak_dbtp, -99.0, 99.0)
                                                                      : kLoudnormMinMeasured;
    const double measured_thresh = std::clamp(measured.threshold_lufs, kLoudnormMinMeasured, 0.0);
    return QStringLiteral("loudnorm=I=%1:TP=%2:LRA=%3:measured_I=%4:measured_LRA=%5:measured_TP=%6:measured_thresh=%7:"
                          "linear=true:print_format=summary")
        .arg(fixed(std::clamp(target.integrated_lufs, kLoudnormMinTarget, kLoudnormMaxTarget), 1),
             fixed(std::clamp(target.true_peak_ceiling_dbtp, kLoudnormMinTp, kLoudnormMaxTp), 1), fixed(lra, 1),
             fixed(measured_i, 2), fixed(std::clamp(measured.loudness_range_lu, 0.0, 99.0), 2), fixed(measured_tp, 2),
             fixed(measured_thresh, 2));
}

double album_integrated_loudness(const QList<LoudnessMeasurement> &files)
{
    // The energy mean of the files' gated loudness, each weighted by its
    // duration, stands for measuring the joined album without a third decode
    // of every file. The relative gate is then applied at file level: a file
    // more than 10 LU under the album's estimate would have its blocks gated
    // out of the joined measurement, so it is left out and the mean taken
    // again until no file drops out.
    constexpr double kRelativeGateLu = 10.0;
    QList<const LoudnessMeasurement *> counted;
    for (const LoudnessMeasurement &file : files) {
        if (file.has_integrated() && file.duration > 0.0)
            counted.append(&file);
    }
    double loudness = kMinusInfinity;
    for (;;) {
        double energy = 0.0;
        double seconds = 0.0;
        for (const LoudnessMeasurement *file : std::as_const(counted)) {
            energy += file->duration * std::pow(10.0, file->integrated_lufs / 10.0);
            seconds += file->duration;
        }
        if (!(seconds > 0.0) || !(energy > 0.0))
            return kMinusInfinity;
        loudness = 10.0 * std::log10(energy / seconds);
        const qsizetype before = counted.size();
        counted.removeIf([&](const LoudnessMeasurement *file) { return file->integrated_lufs < loudness - kRelativeGateLu; });
        if (counted.size() == before)
            return loudness;
    }
}

AlbumGain decide_album_gain(const QList<LoudnessMeasurement> &files, const LoudnessTarget &target)
{
    AlbumGain album;
    album.album_integrated_lufs = album_integrated_loudness(files);
    for (const LoudnessMeasurement &file : files)
        album.loudest_true_peak_dbtp = std::max(album.loudest_true_peak_dbtp, file.true_peak_dbtp);
    if (!std::isfinite(album.album_integrated_lufs))
        return album;

    album.valid = true;
    const double wanted = target.integrated_lufs - album.album_integrated_lufs;
    const double allowed = gain_to_ceiling(album.loudest_true_peak_dbtp, target.true_peak_ceiling_dbtp, 0.01);
    album.limited_by_peak = wanted > allowed;
    album.gain_db = album.limited_by_peak ? allowed : wanted;
    album.expected_album_lufs = album.album_integrated_lufs + album.gain_db;
    album.filter = volume_filter(album.gain_db);
    return album;
}

ClipCheck check_clipping(double true_peak_dbtp, double gain_db, double ceiling_dbtp)
{
    ClipCheck check;
    if (!std::isfinite(true_peak_dbtp))
        return check;  // silence: no gain can make it clip
    check.peak_after_dbtp = true_peak_dbtp + gain_db;
    check.over_full_scale_db = std::max(0.0, check.peak_after_dbtp);
    check.over_ceiling_db = std::max(0.0, check.peak_after_dbtp - ceiling_dbtp);
    // In tenths of a dB, as shown, rounded down so that the value shown stays under the ceiling.
    check.largest_safe_gain_db = gain_to_ceiling(true_peak_dbtp, ceiling_dbtp, 0.1);
    return check;
}

std::optional<ReplayGainValues> replaygain_track(const LoudnessMeasurement &track)
{
    if (!track.has_integrated())
        return std::nullopt;
    return ReplayGainValues{.track_gain_db = REPLAYGAIN_REFERENCE_LUFS - track.integrated_lufs,
                            .track_peak = std::isfinite(track.true_peak_dbtp) ? db_to_ratio(track.true_peak_dbtp) : 0.0};
}

QList<std::optional<ReplayGainValues>> replaygain_album(const QList<LoudnessMeasurement> &tracks)
{
    const double album_lufs = album_integrated_loudness(tracks);
    double album_peak = 0.0;
    for (const LoudnessMeasurement &track : tracks) {
        if (std::isfinite(track.true_peak_dbtp))
            album_peak = std::max(album_peak, db_to_ratio(track.true_peak_dbtp));
    }
    QList<std::optional<ReplayGainValues>> values;
    values.reserve(tracks.size());
    for (const LoudnessMeasurement &track : tracks) {
        std::optional<ReplayGainValues> value = replaygain_track(track);
        if (value && std::isfinite(album_lufs)) {
            value->album_gain_db = REPLAYGAIN_REFERENCE_LUFS - album_lufs;
            value->album_peak = album_peak;
        }
        values.append(value);
    }
    return values;
}

QMap<QString, QString> replaygain_tags(const ReplayGainValues &values)
{
    // Players read these exact forms: a dot, ASCII minus, "dB" after a space.
    QMap<QString, QString> tags{
        {QStringLiteral("REPLAYGAIN_TRACK_GAIN"), fixed(values.track_gain_db, 2) + QStringLiteral(" dB")},
        {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), fixed(values.track_peak, 6)},
    };
    if (values.album_gain_db)
        tags.insert(QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), fixed(*values.album_gain_db, 2) + QStringLiteral(" dB"));
    if (values.album_peak)
        tags.insert(QStringLiteral("REPLAYGAIN_ALBUM_PEAK"), fixed(*values.album_peak, 6));
    return tags;
}

QString format_level(double value)
{
    static const QString minus(QChar(0x2212));
    if (std::isnan(value))
        return QStringLiteral("?");
    if (std::isinf(value))
        return value < 0 ? minus + QChar(0x221E) : QString(QChar(0x221E));
    const double rounded = std::round(value * 10.0) / 10.0;
    const QString digits = QString::number(std::abs(rounded), 'f', 1);
    return rounded < 0.0 ? minus + digits : digits;
}

QString format_gain(double value)
{
    const double rounded = std::round(value * 10.0) / 10.0;
    if (rounded > 0.0)
        return QLatin1Char('+') + format_level(value);
    return format_level(value);
}

QString loudness_summary(double before_lufs, double after_lufs, double peak_after_dbtp)
{
    return QCoreApplication::translate("Engine", "%1 → %2 LUFS, pico %3 dBTP")
        .arg(format_level(before_lufs), format_level(after_lufs), format_level(peak_after_dbtp));
}

QString loudness_summary(const LoudnessMeasurement &before, const LoudnessMeasurement &after)
{
    return loudness_summary(before.integrated_lufs, after.integrated_lufs, after.true_peak_dbtp);
}

QString describe_gain_decision(const GainDecision &decision, const LoudnessTarget &target)
{
    switch (decision.mode) {
    case GainMode::Linear:
        return QCoreApplication::translate("Engine", "Ganancia lineal de %1 dB hasta %2 LUFS.")
            .arg(format_gain(decision.gain_db), format_level(target.integrated_lufs));
    case GainMode::Dynamic:
        return QCoreApplication::translate("Engine",
                                           "Una ganancia lineal de %1 dB llevaría el pico verdadero por encima de %2 dBTP; "
                                           "se usa normalización dinámica con los valores medidos.")
            .arg(format_gain(decision.gain_db), format_level(target.true_peak_ceiling_dbtp));
    case GainMode::PeakLimited:
        return QCoreApplication::translate("Engine",
                                           "El audio dura menos de 3 s, muy poco para la normalización dinámica: se aplica "
                                           "la mayor ganancia lineal que no pasa de %1 dBTP (%2 dB) y queda en %3 LUFS.")
            .arg(format_level(target.true_peak_ceiling_dbtp), format_gain(decision.gain_db),
                 format_level(decision.expected_integrated_lufs));
    case GainMode::Unchanged:
        break;
    }
    return QCoreApplication::translate("Engine",
                                       "No hay sonoridad medible (silencio o menos de 0,4 s de audio); el volumen no cambia.");
}

QString describe_album_gain(const AlbumGain &album, const LoudnessTarget &target)
{
    if (!album.valid)
        return QCoreApplication::translate("Engine",
                                           "Ningún archivo del álbum tiene sonoridad medible; el volumen no cambia.");
    if (album.limited_by_peak)
        return QCoreApplication::translate("Engine",
                                           "Ganancia de álbum de %1 dB, limitada para que ningún pico verdadero supere %2 dBTP: "
                                           "el álbum queda en %3 LUFS en lugar de %4 LUFS.")
            .arg(format_gain(album.gain_db), format_level(target.true_peak_ceiling_dbtp),
                 format_level(album.expected_album_lufs), format_level(target.integrated_lufs));
    return QCoreApplication::translate("Engine", "Ganancia de álbum de %1 dB: de %2 a %3 LUFS.")
        .arg(format_gain(album.gain_db), format_level(album.album_integrated_lufs), format_level(album.expected_album_lufs));
}

QString describe_clip_check(const ClipCheck &check, double gain_db, double ceiling_dbtp)
{
    if (check.clips())
        return QCoreApplication::translate("Engine",
                                           "Una ganancia de %1 dB saturaría el audio: el pico quedaría %2 dB por encima de 0 dBFS. "
                                           "La mayor ganancia sin pasar de %3 dBTP es %4 dB.")
            .arg(format_gain(gain_db), format_level(check.over_full_scale_db), format_level(ceiling_dbtp),
                 format_gain(check.largest_safe_gain_db));
    if (check.exceeds_ceiling())
        return QCoreApplication::translate("Engine",
                                           "Con una ganancia de %1 dB el pico quedaría %2 dB por encima de %3 dBTP. "
                                           "La mayor ganancia sin pasar de ese límite es %4 dB.")
            .arg(format_gain(gain_db), format_level(check.over_ceiling_db), format_level(ceiling_dbtp),
                 format_gain(check.largest_safe_gain_db));
    return {};
}

}  // namespace kelvanta
