#pragma once
// The outline of a file's sound for the trim page: FFmpeg decodes the first
// audio stream to mono 16-bit samples at a low rate, and the samples are
// reduced, as they arrive, to peak levels. The engine reads one on whichever
// thread calls it; the page draws it.

#include "core/base/cancel_token.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelvanta {

class FFmpegManager;

// Enough for the shape of speech and music; each second of audio costs 16 KB
// of pipe traffic and no more than 100 block peaks in memory.
inline constexpr int WAVEFORM_SAMPLE_RATE = 8000;
inline constexpr int WAVEFORM_BLOCK_SAMPLES = WAVEFORM_SAMPLE_RATE / 100;

struct Waveform {
    QList<float> peaks;     // one per bucket, in time order, from 0 (silence) to 1 (full scale)
    double duration = 0.0;  // seconds of audio decoded
    bool cancelled = false;
    QString error;          // why there is none (FFmpeg's words); empty otherwise

    bool ok() const { return !cancelled && error.isEmpty() && !peaks.isEmpty(); }
};

// Takes signed 16-bit little-endian mono samples in chunks of any size (a
// sample may be split between two chunks) and keeps the peak of each block
// of `block_samples`.
class PeakReducer final {
public:
    explicit PeakReducer(int block_samples = WAVEFORM_BLOCK_SAMPLES);

    void feed(const QByteArray &bytes);
    qint64 samples() const { return m_samples; }
    // The block peaks folded into `buckets` peaks of equal stretches of time
    // (each the highest block peak in its stretch). Fewer blocks than buckets
    // repeat blocks; no samples at all give an empty list.
    QList<float> peaks(int buckets) const;

private:
    void _take(qint16 sample);

    int m_block_samples;
    QList<float> m_blocks;
    int m_in_block = 0;
    float m_block_peak = 0.0F;
    qint64 m_samples = 0;
    bool m_has_low_byte = false;
    quint8 m_low_byte = 0;
};

// Decodes the first audio stream of `path` and reduces it to `buckets` peaks.
// A cancelled token ends the decode (cancelled set, no peaks).
Waveform read_waveform(FFmpegManager &ffmpeg, const QString &path, int buckets, const CancelTokenPtr &token = {});

}  // namespace kelvanta
