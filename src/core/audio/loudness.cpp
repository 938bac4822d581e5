/*
 * Measures the loudness of audio files by piping FFmpeg's decoded samples through a LoudnessMeter,
 * then turns the figures into gains, FFmpeg volume and limiter filters, ReplayGain values and
 * Spanish messages. WaveStream sits between the pipe and the meter: it strips the WAVE header and
 * hands on whole frames. A measurement keeps its blocks beside its figures, so that several files
 * can be pooled and gated again as one album. The decision functions work on numbers alone and
 * share one ceiling rule, gain_to_ceiling(), and one test for measurable loudness,
 * has_integrated(). A GainDecision is then passed on to gain_filter() for the filter text and to
 * describe_gain_decision() for the user's text.
 */
#include "core/audio/loudness.h"

#include "core/base/messages.h"
#include "core/ffmpeg/probe_service.h"
#include "core/ffmpeg/run_failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>

#include <functional>
#include <memory>

#include <algorithm>
#include <cmath>

namespace kelvanta {

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// The meter reports −70 LUFS (its absolute gate) when no block was loud
// enough to count: that is "nothing measurable", not a level.
constexpr double kAbsoluteGateLufs = -70.0;

// Gains chosen to land a peak on the ceiling keep this much under it, so
// that measuring the result again, after the rounding of the samples written,
// never shows the peak over the ceiling.
constexpr double kPeakUncertaintyDb = 0.05;
// The limiter holds the oversampled peaks a little under the ceiling: going
// back to the input's rate lets a few peaks rise by about that much.
constexpr double kLimiterMarginDb = 0.3;
// FFmpeg's limiter takes limits from −24 dBFS to full scale.
constexpr double kLimiterLowestDb = -24.0;

// The largest gain, in steps of `step` dB, that keeps the peak at or under the ceiling.
double gain_to_ceiling(double true_peak_dbtp, double ceiling_dbtp, double step)
{
    // Rounding goes down, also for negative results, so the step never lifts the peak over the
    // ceiling. With a peak of −3, a ceiling of −1 and a step of 0.01 there is 1.95 dB of room, or
    // 195 steps; the 1e-9 keeps a quotient such as 194.99999999999997 from losing a step. A step
    // of 0.1 gives 1.9 dB. A peak of minus infinity gives an infinite gain, which callers that
    // compare against it read as no limit.
    return std::floor((ceiling_dbtp - true_peak_dbtp - kPeakUncertaintyDb) / step + 1e-9) * step;
}

// A null token means the work cannot be cancelled. The exception carries a cancellation past the
// ordinary error results, so it is not mistaken for a failed measurement.
void throw_if_cancelled(const CancelTokenPtr &cancel)
{
    if (cancel && cancel->is_cancelled())
        throw FFmpegCancelled();
}

// Decoded samples as FFmpeg writes them to a pipe: a WAVE header (IEEE
// float, 32 bits; its channel mask tells the layout), then the samples up to
// the end of the stream. The header's sizes are not trusted: a pipe cannot
// go back to fill them in.
class WaveStream {
public:
    // The callback gets the whole pending buffer and a count of frames. It must read only that
    // many, since the buffer may end in part of another frame.
    explicit WaveStream(std::function<void(LoudnessMeter &, const QByteArray &, qsizetype)> feed)
        : m_feed(std::move(feed)) {}

    void take(const QByteArray &bytes)
    {
        if (m_failed)
            return;
        // Pipe chunks end anywhere, even inside the header or a sample, so bytes gather here until
        // they can be used.
        m_pending += bytes;
        // A false result means either that the header is still incomplete or that it was refused;
        // m_failed tells which. When it succeeds, control goes on, so samples that came in the
        // same chunk as the header are not left waiting.
        if (!m_meter && !_read_header())
            return;
        // The header check has refused a channel count of zero before a meter exists, so the
        // division below has a divisor above zero.
        const qsizetype frame_bytes = qsizetype(m_channels) * qsizetype(sizeof(float));
        // Stereo frames take 8 bytes: of 1003 pending bytes, 1000 are fed as 125 frames and 3 wait
        // for the next chunk.
        const qsizetype whole = m_pending.size() / frame_bytes * frame_bytes;
        if (whole > 0) {
            m_feed(*m_meter, m_pending, whole / frame_bytes);
            m_pending.remove(0, whole);
        }
    }
    // Null until the header has been read as far as the data chunk, so callers must test it even
    // when failed() is false. The stream keeps ownership.
    LoudnessMeter *meter() const { return m_meter.get(); }
    bool failed() const { return m_failed; }

private:
    // WAVE fields are little-endian and may lie at any offset in the buffer; these helpers read
    // them whatever the host's byte order or alignment rules.
    static quint32 le32(const char *at) { return qFromLittleEndian<quint32>(at); }
    static quint16 le16(const char *at) { return qFromLittleEndian<quint16>(at); }

    // Walks the chunks from the start on each call and removes nothing until the data chunk is
    // found, so a call that ran out of bytes can simply be repeated with more. On success the
    // buffer begins at the first sample.
    bool _read_header()
    {
        // The first chunk starts after 12 bytes: the RIFF identifier, a 4-byte size and the form
        // type. RF64 is the variant for files too large for 32-bit sizes.
        if (m_pending.size() < 12)
            return false;
        if (!m_pending.startsWith("RIFF") && !m_pending.startsWith("RF64")) {
            m_failed = true;
            return false;
        }
        qsizetype at = 12;
        while (at + 8 <= m_pending.size()) {
            const QByteArray id = m_pending.mid(at, 4);
            const quint32 size = le32(m_pending.constData() + at + 4);
            // This comes before the test for a complete chunk because the data size written to a
            // pipe is no real length; waiting for that many bytes could hold the samples back to
            // the end.
            if (id == "data") {
                // The fields are still zero if no fmt chunk came first, which is refused here. The
                // width must be 32 bits because the samples are later read as floats.
                if (m_channels <= 0 || m_rate <= 0 || m_bits != 32) {
                    m_failed = true;
                    return false;
                }
                m_meter = std::make_unique<LoudnessMeter>(m_rate, channel_weights(m_channels, m_mask));
                m_pending.remove(0, at + 8);
                return true;
            }
            if (at + 8 + qsizetype(size) > m_pending.size())
                return false;  // the rest of this chunk has not come yet
            // Within the fmt chunk the format tag is at byte 0, the channels at 2, the rate at 4
            // and the bits per sample at 14. Only the extensible form, tag 0xFFFE, has a channel
            // mask, at byte 20, hence the need for 24 bytes; otherwise the mask stays 0.
            if (id == "fmt " && size >= 16) {
                const char *fmt = m_pending.constData() + at + 8;
                m_channels = le16(fmt + 2);
                m_rate = int(le32(fmt + 4));
                m_bits = le16(fmt + 14);
                if (le16(fmt) == 0xFFFE && size >= 24)
                    m_mask = le32(fmt + 20);
            }
            // Chunks are padded to an even length and the size leaves the padding out: a chunk of
            // size 5 takes 8 + 5 + 1 = 14 bytes.
            at += 8 + qsizetype(size) + qsizetype(size & 1U);
        }
        return false;
    }

    std::function<void(LoudnessMeter &, const QByteArray &, qsizetype)> m_feed;
    QByteArray m_pending;
    std::unique_ptr<LoudnessMeter> m_meter;
    int m_channels = 0;
    int m_rate = 0;
    int m_bits = 0;
    quint32 m_mask = 0;
    bool m_failed = false;
};

// Searches from the end and skips lines holding only whitespace, returning an empty string when
// nothing is left.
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

// Writes numbers for FFmpeg filters: QString::number uses a decimal point whatever the user's
// locale. Rounding comes first so that −0.004 with two decimals becomes zero and loses its sign in
// the test below.
QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;  // no "-0.00"
    return QString::number(rounded, 'f', decimals);
}

// Amplitude ratio, hence the divisor 20: −6 dB gives about 0.501, and 0 dB gives 1.
double db_to_ratio(double db)
{
    return std::pow(10.0, db / 20.0);
}

}  // namespace

// The comparison is strict, so a level of exactly −70 counts as nothing measurable; infinities and
// NaN are refused too. The gain and ReplayGain functions below rely on this before they subtract
// the level from a target.
bool LoudnessMeasurement::has_integrated() const
{
    return std::isfinite(integrated_lufs) && integrated_lufs > kAbsoluteGateLufs;
}

// The "file:" prefix makes FFmpeg take the rest as a local path, even when a name contains a colon
// that would otherwise look like a protocol. Options after the input apply to the output, so their
// place in the list matters.
QStringList loudness_measurement_args(const QString &path)
{
    // The first audio stream, decoded to 32-bit float at its own rate and
    // channels, as a WAVE stream whose header tells both. Nothing but the
    // samples: no metadata chunk to skip.
    return {QStringLiteral("-i"),
            QStringLiteral("file:") + QFileInfo(path).absoluteFilePath(),
            QStringLiteral("-map"),
            QStringLiteral("0:a:0"),
            QStringLiteral("-map_metadata"),
            QStringLiteral("-1"),
            QStringLiteral("-fflags"),
            QStringLiteral("+bitexact"),
            QStringLiteral("-c:a"),
            QStringLiteral("pcm_f32le"),
            QStringLiteral("-f"),
            QStringLiteral("wav"),
            QStringLiteral("pipe:1")};
}

// Pools the momentary blocks and gates them afresh, since the integrated loudness of several files
// is not the mean of their own values: the relative gate depends on the whole set. The range
// windows are taken from each part separately, so none spans the joint between two files. Peaks
// take the maximum and durations add up. Null and failed parts are skipped.
LoudnessMeasurement measure_together(const QList<const MeasurementResult *> &parts)
{
    LoudnessBlocks joined;
    LoudnessMeasurement together;
    for (const MeasurementResult *part : parts) {
        if (!part || !part->success)
            continue;
        joined.momentary.insert(joined.momentary.end(), part->blocks.momentary.cbegin(), part->blocks.momentary.cend());
        const std::vector<double> windows = range_windows(part->blocks);
        joined.short_term.insert(joined.short_term.end(), windows.cbegin(), windows.cend());
        together.true_peak_dbtp = std::max(together.true_peak_dbtp, part->measurement.true_peak_dbtp);
        together.sample_peak_dbfs = std::max(together.sample_peak_dbfs, part->measurement.sample_peak_dbfs);
        together.duration += part->measurement.duration;
    }
    together.integrated_lufs = gated_loudness(joined.momentary, &together.threshold_lufs);
    together.loudness_range_lu = loudness_range(joined.short_term);
    return together;
}

// Maps a step's own percentage into a part of a longer job: with 20 to 60, 50 percent becomes 20 +
// 50 * 40 / 100 = 40. Since the input is held to 99, the highest value here is 59, and reaching 60
// is left to the caller. An empty callback stays empty, so that tests such as the one in
// measure_loudness() still skip the reporting. If to is below from, the result stays at from.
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

// Runs FFmpeg, feeds the samples to the meter as they arrive, and copies its figures once the
// child has ended. The failures handled here return a result with only a message, while
// cancellation leaves as an exception.
MeasurementResult measure_loudness(FFmpegManager &ffmpeg, const QString &path, const ProgressCallback &progress,
                                   const CancelTokenPtr &cancel, double known_duration)
{
    throw_if_cancelled(cancel);
    if (!QFileInfo(path).isFile())
        return {.message = QCoreApplication::translate("Engine", "El archivo no existe.")};

    // The duration serves only to scale the progress. A positive known_duration spares the probe,
    // and without a usable duration the measurement runs with no progress reports.
    const double probed = known_duration > 0.0 ? known_duration : ProbeService(ffmpeg).get_duration(path, cancel);
    throw_if_cancelled(cancel);

    // Progress as FFmpeg's own lines would give it, from the samples read,
    // once a percent.
    int told = -1;
    WaveStream stream([&](LoudnessMeter &meter, const QByteArray &bytes, qsizetype frames) {
        meter.feed(reinterpret_cast<const float *>(bytes.constData()), std::size_t(frames));
        if (progress && probed > 0.0) {
            const double seconds = double(meter.frames()) / meter.sample_rate();
            // The count of frames metered gives the position: 30 seconds read of 120 is 25
            // percent. The clamp keeps a duration that was too short from showing more than 99
            // before FFmpeg has finished.
            const int percent = std::clamp(int(seconds / probed * 100.0), 0, 99);
            if (percent != told) {
                told = percent;
                progress(percent, QStringLiteral("out_time_us=%1").arg(qint64(seconds * 1e6)));
            }
        }
    });
    // The manager's stall limit, as for every other child: a long recording
    // takes as long as it takes to decode, but it keeps writing samples all
    // along, and a child that stops has hung.
    const CommandResult run = ffmpeg.run_ffmpeg_output(
        loudness_measurement_args(path), [&stream](const QByteArray &bytes) { stream.take(bytes); }, -1.0, cancel);
    // This must come before the return code is looked at, or a child stopped by cancellation would
    // be reported as a failed measurement.
    throw_if_cancelled(cancel);

    if (run.returncode != 0) {
        // A signal, a stall or a full disk say more than FFmpeg's last line,
        // which may be any line it printed before it died.
        if (const QString reason = run_failure_message(run, path, ffmpeg.stall_limit()); !reason.isEmpty())
            return {.message = QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1").arg(reason)};
        // The more specific reasons are tried first; the last line FFmpeg printed serves only when
        // neither explains the failure.
        if (found_no_audio_stream(run))
            return {.message = QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1")
                                   .arg(no_audio_stream_message())};
        const QString detail = last_line(run.stderr_text);
        return {.message = detail.isEmpty()
                               ? QCoreApplication::translate("Engine", "No se pudo medir la sonoridad.")
                               : QCoreApplication::translate("Engine", "No se pudo medir la sonoridad: %1").arg(detail)};
    }
    const LoudnessMeter *meter = stream.meter();
    // An exit code of 0 does not prove that samples came: the header may have been refused or
    // never completed, and then there is no meter to read.
    if (stream.failed() || !meter)
        return {.message = QCoreApplication::translate("Engine", "FFmpeg no entregó muestras que medir.")};

    const MeterFigures figures = meter->figures();
    // The blocks travel with the result because measure_together() needs them; the figures alone
    // could not be gated again for an album.
    MeasurementResult result{.success = true, .blocks = meter->blocks()};
    LoudnessMeasurement &measured = result.measurement;
    measured.integrated_lufs = figures.integrated_lufs;
    measured.threshold_lufs = figures.relative_gate_lufs;
    measured.loudness_range_lu = figures.loudness_range_lu;
    measured.true_peak_dbtp = figures.true_peak_dbtp;
    measured.sample_peak_dbfs = figures.sample_peak_dbfs;
    measured.duration = figures.duration;
    return result;
}

// Takes the plain gain if the peak has room for it, else the limiter if allowed, else a smaller
// gain. For −23 LUFS with a peak of −5 dBTP, a target of −14 and a ceiling of −1, the gain is 9 dB
// and the peak would reach +4. With the limiter the 9 dB stay and the limit is −1.3 dBTP; without
// it the gain falls to 3.95 dB, leaving −19.05 LUFS and a peak of −1.05.
GainDecision decide_gain(const LoudnessMeasurement &measured, const LoudnessTarget &target)
{
    if (!measured.has_integrated())
        return {};
    const double gain = target.integrated_lufs - measured.integrated_lufs;
    const double peak_after = measured.true_peak_dbtp + gain;
    // The ceiling is lowered by the same margin as in gain_to_ceiling(), so both branches judge
    // the room alike. A peak of minus infinity passes as linear, and so does NaN, because the
    // comparison is negated.
    if (!(peak_after > target.true_peak_ceiling_dbtp - kPeakUncertaintyDb)) {
        return {.mode = GainMode::Linear,
                .gain_db = gain,
                .expected_integrated_lufs = target.integrated_lufs,
                .expected_true_peak_dbtp = peak_after};
    }
    if (target.limiter) {
        return {.mode = GainMode::Limited,
                .gain_db = gain,
                .expected_integrated_lufs = target.integrated_lufs,
                .expected_true_peak_dbtp = target.true_peak_ceiling_dbtp,
                .limit_dbtp = std::max(kLimiterLowestDb, target.true_peak_ceiling_dbtp - kLimiterMarginDb)};
    }
    // This can be negative even when the target asks for more volume: a peak of +0.5 under a
    // ceiling of −1 gives −1.55 dB.
    const double limited = gain_to_ceiling(measured.true_peak_dbtp, target.true_peak_ceiling_dbtp, 0.01);
    return {.mode = GainMode::PeakLimited,
            .gain_db = limited,
            .expected_integrated_lufs = measured.integrated_lufs + limited,
            .expected_true_peak_dbtp = measured.true_peak_dbtp + limited};
}

// Two decimals match the 0.01 dB step used for gains held to the ceiling, so writing them out does
// not round them back up over it.
QString volume_filter(double gain_db)
{
    return QStringLiteral("volume=%1dB").arg(fixed(gain_db, 2));
}

// The gain comes first so that the limiter sees the raised peaks. It works on samples, so the
// audio is resampled to four times the rate, 44100 to 176400, to bring out peaks that lie between
// the original samples, and then back. The limit is written as an amplitude: −1.3 dB becomes
// 0.860994. With an unknown rate 48000 is assumed, and the filter's output then has that rate.
QString limited_gain_filter(double gain_db, double limit_dbtp, int sample_rate)
{
    // The limiter's delay is taken back out (latency), so the result lines
    // up with the input; its own make-up gain (level) stays off.
    const int rate = sample_rate > 0 ? sample_rate : 48000;
    return volume_filter(gain_db) +
           QStringLiteral(",aresample=%1,alimiter=limit=%2:attack=1:release=50:level=false:latency=true,aresample=%3")
               .arg(rate * 4)
               .arg(fixed(db_to_ratio(std::max(kLimiterLowestDb, limit_dbtp)), 6))
               .arg(rate);
}

// An empty string stands for no filter at all, so callers must leave the filter option out in that
// case.
QString gain_filter(const GainDecision &decision, int sample_rate)
{
    switch (decision.mode) {
    case GainMode::Linear:
    case GainMode::PeakLimited: return volume_filter(decision.gain_db);
    case GainMode::Limited: return limited_gain_filter(decision.gain_db, decision.limit_dbtp, sample_rate);
    case GainMode::Unchanged: break;
    }
    return {};
}

AlbumGain decide_album_gain(const LoudnessMeasurement &album_measured, const LoudnessTarget &target)
{
    AlbumGain album;
    album.album_integrated_lufs = album_measured.integrated_lufs;
    album.loudest_true_peak_dbtp = album_measured.true_peak_dbtp;
    if (!album_measured.has_integrated())
        return album;

    album.valid = true;
    const double wanted = target.integrated_lufs - album.album_integrated_lufs;
    const double allowed = gain_to_ceiling(album.loudest_true_peak_dbtp, target.true_peak_ceiling_dbtp, 0.01);
    const bool over = wanted > allowed;
    album.limiter = over && target.limiter;
    album.limited_by_peak = over && !target.limiter;
    album.gain_db = album.limited_by_peak ? allowed : wanted;
    album.expected_album_lufs = album.album_integrated_lufs + album.gain_db;
    return album;
}

// Full scale and the ceiling are judged apart. A peak of −1 dBTP raised by 3 dB reaches +2: 2 dB
// over full scale and 3 dB over a ceiling of −1. The largest gain is then −0.1 dB, because the
// 0.05 dB margin is rounded down to a whole tenth.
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

// The gain is the distance to the reference, lowered if the peak would pass the ceiling. With a
// reference of −18, a track at −24 LUFS with a peak of −3 and a ceiling of −1 asks for 6 dB, gets
// 1.95 and records 4.05 as lowered. The peak is stored as an amplitude ratio before any gain, here
// about 0.708. A silent track gives no values.
std::optional<ReplayGainValues> replaygain_track(const LoudnessMeasurement &track, double ceiling_dbtp,
                                                 double reference_lufs)
{
    if (!track.has_integrated())
        return std::nullopt;
    ReplayGainValues values{.track_gain_db = reference_lufs - track.integrated_lufs,
                            .track_peak = std::isfinite(track.true_peak_dbtp) ? db_to_ratio(track.true_peak_dbtp) : 0.0};
    const double allowed = gain_to_ceiling(track.true_peak_dbtp, ceiling_dbtp, 0.01);
    if (values.track_gain_db > allowed) {
        values.track_lowered_db = values.track_gain_db - allowed;
        values.track_gain_db = allowed;
    }
    return values;
}

// Returns one entry per track in the same order, empty for a track with no measurable loudness, so
// callers can match them by index. The album's gain is held to the ceiling by its own peak, apart
// from the tracks' gains.
QList<std::optional<ReplayGainValues>> replaygain_album(const QList<LoudnessMeasurement> &tracks,
                                                        const LoudnessMeasurement &album, double ceiling_dbtp,
                                                        double reference_lufs)
{
    QList<std::optional<ReplayGainValues>> values;
    values.reserve(tracks.size());
    const double album_peak = std::isfinite(album.true_peak_dbtp) ? db_to_ratio(album.true_peak_dbtp) : 0.0;
    double album_gain = reference_lufs - album.integrated_lufs;
    double album_lowered = 0.0;
    if (const double allowed = gain_to_ceiling(album.true_peak_dbtp, ceiling_dbtp, 0.01); album_gain > allowed) {
        album_lowered = album_gain - allowed;
        album_gain = allowed;
    }
    for (const LoudnessMeasurement &track : tracks) {
        std::optional<ReplayGainValues> value = replaygain_track(track, ceiling_dbtp, reference_lufs);
        // Without a measurable album the gain worked out above has no meaning, so the album fields
        // are left as they were and the track's own values still stand.
        if (value && album.has_integrated()) {
            value->album_gain_db = album_gain;
            value->album_peak = album_peak;
            value->album_lowered_db = album_lowered;
        }
        values.append(value);
    }
    return values;
}

// Text for people, not for FFmpeg: it uses the typographic minus and infinity signs. The sign is
// taken after rounding, so −0.04 shows as "0.0" without a minus.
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

// The plus sign also depends on the rounded value: 0.04 shows as "0.0", and 0.06 as "+0.1".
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
    case GainMode::Limited:
        return QCoreApplication::translate("Engine",
                                           "Una ganancia lineal de %1 dB llevaría el pico verdadero por encima de %2 dBTP; "
                                           "se aplica con un limitador de picos verdaderos que baja solo esos picos.")
            .arg(format_gain(decision.gain_db), format_level(target.true_peak_ceiling_dbtp));
    case GainMode::PeakLimited:
        // The decision does not hold the gain first wanted, so it is rebuilt: target minus
        // expected loudness plus the applied gain. For −14, −19.05 and 3.95 that is 9 dB, with a
        // shortfall of 5.05 LU.
        return QCoreApplication::translate("Engine",
                                           "Una ganancia de %1 dB llevaría el pico verdadero por encima de %2 dBTP y el "
                                           "limitador está desactivado: se aplica %3 dB y el resultado queda %4 LU por "
                                           "debajo del objetivo de %5 LUFS.")
            .arg(format_gain(target.integrated_lufs - decision.expected_integrated_lufs + decision.gain_db),
                 format_level(target.true_peak_ceiling_dbtp), format_gain(decision.gain_db),
                 format_level(target.integrated_lufs - decision.expected_integrated_lufs),
                 format_level(target.integrated_lufs));
    case GainMode::Unchanged:
        break;
    }
    return QCoreApplication::translate("Engine",
                                       "No hay sonoridad medible (silencio o menos de 0,4 s de audio); el volumen no cambia.");
}

// The order of tests follows decide_album_gain(), which sets at most one of limiter and
// limited_by_peak; what passes both tests is a plain gain that fits under the ceiling.
QString describe_album_gain(const AlbumGain &album, const LoudnessTarget &target)
{
    if (!album.valid)
        return QCoreApplication::translate("Engine",
                                           "Ningún archivo del álbum tiene sonoridad medible; el volumen no cambia.");
    if (album.limiter)
        return QCoreApplication::translate("Engine",
                                           "Ganancia de álbum de %1 dB: de %2 a %3 LUFS; los picos verdaderos que pasarían "
                                           "de %4 dBTP se limitan.")
            .arg(format_gain(album.gain_db), format_level(album.album_integrated_lufs),
                 format_level(album.expected_album_lufs), format_level(target.true_peak_ceiling_dbtp));
    if (album.limited_by_peak)
        return QCoreApplication::translate("Engine",
                                           "Ganancia de álbum de %1 dB, limitada para que ningún pico verdadero supere %2 dBTP: "
                                           "el álbum queda en %3 LUFS en lugar de %4 LUFS.")
            .arg(format_gain(album.gain_db), format_level(target.true_peak_ceiling_dbtp),
                 format_level(album.expected_album_lufs), format_level(target.integrated_lufs));
    return QCoreApplication::translate("Engine", "Ganancia de álbum de %1 dB: de %2 a %3 LUFS.")
        .arg(format_gain(album.gain_db), format_level(album.album_integrated_lufs), format_level(album.expected_album_lufs));
}

// Clipping is tested first so that the more serious message wins when the ceiling is exceeded as
// well. An empty string means there is nothing to warn about. The largest gain is already in whole
// tenths, so formatting does not round it up.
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
