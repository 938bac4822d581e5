#pragma once
// A loudness meter as ITU-R BS.1770-4 and EBU R128 (Tech 3341, 3342) define
// it, fed with decoded samples: K-weighting, 400 ms gating blocks every
// 100 ms for the integrated loudness, 3 s short-term windows every 100 ms for
// the loudness range and the curve over time, the true peak through 4×
// oversampling (2× from 96 kHz, none from 192 kHz) and the sample peak.
// The blocks are kept, so that an album is measured over all its tracks'
// blocks together, as one programme, rather than estimated from the tracks'
// figures. Pure computation: no FFmpeg, no Qt event loop; one meter per
// stream, not shared between threads.

#include <QList>

#include <cstdint>
#include <limits>
#include <vector>

namespace kelvanta {

inline constexpr double LOUDNESS_BLOCK_STEP_SECONDS = 0.1;
inline constexpr double SHORT_TERM_WINDOW_SECONDS = 3.0;

// What the gates and the curve need of one stream: mean squares of the
// K-weighted, channel-weighted signal, one value every 100 ms.
struct LoudnessBlocks {
    std::vector<double> momentary;   // 400 ms blocks; the first ends at 0.4 s
    std::vector<double> short_term;  // 3 s windows; the first ends at 3 s
};

// The figures of a stream or of several streams measured as one.
struct MeterFigures {
    double integrated_lufs = -std::numeric_limits<double>::infinity();  // −inf: no block passed the gates
    double relative_gate_lufs = -70.0;
    double loudness_range_lu = 0.0;
    double true_peak_dbtp = -std::numeric_limits<double>::infinity();
    double sample_peak_dbfs = -std::numeric_limits<double>::infinity();
    double duration = 0.0;  // seconds
};

class LoudnessMeter {
public:
    // weights: one per channel, in the order samples are interleaved
    // (channel_weights() gives BS.1770's); sample_rate in Hz.
    LoudnessMeter(int sample_rate, QList<double> weights);

    // Interleaved 32-bit float samples, full scale ±1.0; any number of frames.
    void feed(const float *interleaved, std::size_t frames);

    MeterFigures figures() const;
    const LoudnessBlocks &blocks() const { return m_blocks; }
    std::uint64_t frames() const { return m_frames; }
    int sample_rate() const { return m_rate; }

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
    };
    struct ChannelState {
        double z1[2] = {0.0, 0.0};  // the two stages' delay elements
        double z2[2] = {0.0, 0.0};
        std::vector<float> history;  // the last taps_per_phase samples, twice over
        std::size_t position = 0;
        double weight = 1.0;
        bool interpolate = true;  // the current span may hold a new true peak
    };
    void _close_sub_block();

    int m_rate;
    QList<double> m_weights;
    Biquad m_stages[2];
    int m_factor;                  // oversampling of the true-peak meter
    int m_taps;                    // taps per phase
    // The weights of the phases between two samples (phase 0 being the
    // samples themselves), tap by tap, four phases side by side.
    std::vector<float> m_lanes;
    float m_bound = 1.0F;          // the largest sum of a phase's weights' magnitudes
    std::vector<ChannelState> m_channels;
    float m_true_peak = 0.0F;
    float m_sample_peak = 0.0F;
    std::uint64_t m_frames = 0;
    // The 100 ms sub-block being filled, and the sums of those closed.
    double m_sum = 0.0;
    std::uint64_t m_sub_block_end = 0;  // frame count at which the current sub-block closes
    std::uint64_t m_sub_block_start = 0;
    std::vector<double> m_sub_sums;    // weighted sums of squares
    std::vector<std::uint32_t> m_sub_frames;
    LoudnessBlocks m_blocks;
};

// BS.1770's channel weights for a WAVE channel mask (0: the usual layout
// for the count): 1.0 for front channels, 1.41 for surround and back ones,
// 0 for the LFE.
QList<double> channel_weights(int channels, std::uint32_t channel_mask = 0);

// LUFS of a weighted mean square; −inf for zero.
double power_to_lufs(double power);

// The integrated loudness of any number of blocks (one stream's, or an
// album's laid together): the absolute gate at −70 LUFS, the relative one
// 10 LU under the loudness of the blocks that pass it.
double gated_loudness(const std::vector<double> &momentary, double *relative_gate = nullptr);
// Tech 3342's loudness range over short-term windows: the absolute gate,
// the relative one 20 LU under, the spread between the 10th and 95th
// percentiles; 0 when no window passes.
double loudness_range(const std::vector<double> &short_term);
// The windows the range is taken over: one a second (3 s windows, 2 s of
// overlap), as the common scanners take them, so that ranges agree.
std::vector<double> range_windows(const LoudnessBlocks &blocks);

// The short-term curve in LUFS, one point every 100 ms; point i ends at
// 3 s + i × 0.1 s.
QList<double> short_term_curve(const LoudnessBlocks &blocks);

}  // namespace kelvanta
