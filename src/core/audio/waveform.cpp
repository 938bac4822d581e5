/*
 * Streams raw samples from FFmpeg into a PeakReducer, which joins bytes into samples, keeps one
 * peak per block and finally folds the blocks into the requested buckets. Only block peaks are
 * stored, so the decoded audio is never held whole. The result is a cancelled mark, an error, or
 * peaks with a duration.
 */
#include "core/audio/waveform.h"

#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/safe_output.h"

#include <algorithm>
#include <cstdlib>

namespace kelvanta {

// At least 1: with 0, the equality test in _take would never match and no block would close.
PeakReducer::PeakReducer(int block_samples) : m_block_samples(std::max(1, block_samples)) {}

void PeakReducer::feed(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        const auto value = static_cast<quint8>(byte);
        // The pending low byte outlives the call, so the next chunk can complete a split sample.
        // Bytes 0x34, 0x12 give 0x1234, or 4660.
        if (!m_has_low_byte) {
            m_low_byte = value;
            m_has_low_byte = true;
            continue;
        }
        m_has_low_byte = false;
        _take(static_cast<qint16>(static_cast<quint16>(m_low_byte | (quint16(value) << 8))));
    }
}

void PeakReducer::_take(qint16 sample)
{
    // -32768 would be 1.00003: full scale is as loud as it gets.
    const float level = std::min(1.0F, float(std::abs(int(sample))) / 32767.0F);
    m_block_peak = std::max(m_block_peak, level);
    ++m_samples;
    if (++m_in_block == m_block_samples) {
        m_blocks.append(m_block_peak);
        m_block_peak = 0.0F;
        m_in_block = 0;
    }
}

QList<float> PeakReducer::peaks(int buckets) const
{
    // A copy, so the unfinished last block can be counted without closing it; feeding may go on
    // afterwards.
    QList<float> blocks = m_blocks;
    if (m_in_block > 0)
        blocks.append(m_block_peak);
    QList<float> result;
    if (blocks.isEmpty() || buckets <= 0)
        return result;
    result.reserve(buckets);
    const qsizetype count = blocks.size();
    for (int bucket = 0; bucket < buckets; ++bucket) {
        // Five blocks in two buckets: the first takes blocks 0 and 1, the second 2 to 4. The
        // product is 64-bit so that it cannot overflow an int.
        const qsizetype first = qsizetype(qint64(bucket) * count / buckets);
        // With more buckets than blocks a stretch could be empty; at least one block is taken, so
        // two blocks in four buckets give 0, 0, 1, 1.
        const qsizetype last = std::max(first + 1, qsizetype(qint64(bucket + 1) * count / buckets));
        float peak = 0.0F;
        for (qsizetype i = first; i < last && i < count; ++i)
            peak = std::max(peak, blocks.at(i));
        result.append(peak);
    }
    return result;
}

Waveform read_waveform(FFmpegManager &ffmpeg, const QString &path, int buckets, const CancelTokenPtr &token)
{
    PeakReducer reducer;
    // The output is headerless, so channel count, rate and sample format must match what
    // PeakReducer and the duration below assume.
    const QStringList args{QStringLiteral("-i"),   safe_output::tool_path(path),
                           QStringLiteral("-map"), QStringLiteral("0:a:0"),
                           QStringLiteral("-vn"),  QStringLiteral("-sn"),
                           QStringLiteral("-ac"),  QStringLiteral("1"),
                           QStringLiteral("-ar"),  QString::number(WAVEFORM_SAMPLE_RATE),
                           QStringLiteral("-f"),   QStringLiteral("s16le"),
                           QStringLiteral("pipe:1")};
    CommandResult run;
    try {
        run = ffmpeg.run_ffmpeg_output(args, [&reducer](const QByteArray &bytes) { reducer.feed(bytes); }, -1.0,
                                       token);
    } catch (const FFmpegCancelled &) {
        return Waveform{.cancelled = true};
    }
    // Checked before the sample count, so a decode that failed halfway is reported as an error and
    // not as a shorter outline.
    if (run.returncode != 0)
        return Waveform{.error = run.stderr_text.isEmpty() ? QStringLiteral("FFmpeg failed") : run.stderr_text};
    if (reducer.samples() == 0)
        return Waveform{.error = QStringLiteral("No audio samples decoded")};
    return Waveform{.peaks = reducer.peaks(buckets),
                    .duration = double(reducer.samples()) / WAVEFORM_SAMPLE_RATE};
}

}  // namespace kelvanta
