#include "core/audio/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelvanta {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateLu = 10.0;
constexpr double kRangeRelativeGateLu = 20.0;
constexpr std::size_t kSubBlocksPerMomentary = 4;   // 400 ms
constexpr std::size_t kSubBlocksPerShortTerm = 30;  // 3 s
constexpr std::size_t kRangeWindowStep = 10;       // one short-term window a second
constexpr int kTapsPerPhase = 16;
constexpr std::size_t kLanes = 4;  // the most phases between two samples (4× oversampling: 3), rounded up
constexpr double kKaiserBeta = 7.0;

double power_of(double lufs)
{
    return std::pow(10.0, (lufs + 0.691) / 10.0);
}

// Modified Bessel function of the first kind, order 0, by its series.
double bessel_i0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-12)
            break;
    }
    return sum;
}

// The interpolating kernel: a sinc cut off at the input's Nyquist frequency
// under a Kaiser window `half_width` samples to each side.
double kernel(double t, double half_width)
{
    const double ratio = t / half_width;
    if (std::abs(ratio) >= 1.0)
        return 0.0;
    const double sinc = t == 0.0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
    return sinc * bessel_i0(kKaiserBeta * std::sqrt(1.0 - ratio * ratio)) / bessel_i0(kKaiserBeta);
}

}  // namespace

LoudnessMeter::LoudnessMeter(int sample_rate, QList<double> weights)
    : m_rate(std::max(1, sample_rate)), m_weights(std::move(weights))
{
    // The K-weighting's two stages from their analogue prototypes, so that
    // any sample rate gets the response BS.1770 gives for 48 kHz.
    {
        const double f0 = 1681.974450955533;
        const double gain_db = 3.999843853973347;
        const double q = 0.7071752369554196;
        const double k = std::tan(kPi * f0 / m_rate);
        const double vh = std::pow(10.0, gain_db / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        m_stages[0] = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                       2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444;
        const double q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / m_rate);
        const double a0 = 1.0 + k / q + k * k;
        m_stages[1] = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }

    m_factor = m_rate < 96000 ? 4 : m_rate < 192000 ? 2 : 1;
    m_taps = kTapsPerPhase;
    // Phase p interpolates p/factor of a sample after the sample half the
    // window back; history is oldest first. Each phase sums to one, so a
    // constant passes at its level.
    const double half = m_taps / 2.0;
    m_lanes.assign(std::size_t(m_taps) * kLanes, 0.0F);
    for (int phase = 1; phase < m_factor; ++phase) {
        std::vector<double> taps(static_cast<std::size_t>(m_taps));
        for (int j = 0; j < m_taps; ++j)
            taps[std::size_t(j)] = kernel(double(m_taps - 1 - j) - half + double(phase) / m_factor, half);
        const double sum = std::accumulate(taps.begin(), taps.end(), 0.0);
        double magnitude = 0.0;
        for (int k = 0; k < m_taps; ++k) {
            const double weight = taps[std::size_t(k)] / sum;
            m_lanes[std::size_t(k) * kLanes + std::size_t(phase - 1)] = float(weight);
            magnitude += std::abs(weight);
        }
        // With a little room for the rounding of float sums.
        m_bound = std::max(m_bound, float(magnitude * 1.001));
    }
    m_channels.resize(std::size_t(std::max<qsizetype>(1, m_weights.size())));
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        m_channels[c].history.assign(std::size_t(2 * m_taps), 0.0F);
        m_channels[c].weight = m_weights.value(qsizetype(c), 1.0);
    }
    m_sub_block_end = std::uint64_t(std::llround(m_rate * LOUDNESS_BLOCK_STEP_SECONDS));
}

void LoudnessMeter::feed(const float *interleaved, std::size_t frames)
{
    const std::size_t channels = m_channels.size();
    const std::size_t taps = std::size_t(m_taps);
    const int phases = m_factor - 1;
    // Samples are taken a span at a time. A value between samples is a
    // weighted sum of the window, so it cannot pass the loudest sample of
    // that window times the largest sum of a phase's weights: where that
    // bound is under the peak found so far, the span needs no
    // interpolating (most of a programme, once its loudest part has passed).
    constexpr std::size_t kSpan = 1024;
    for (std::size_t start = 0; start < frames; start += kSpan) {
        const std::size_t end = std::min(frames, start + kSpan);
        for (std::size_t c = 0; c < channels; ++c) {
            float loudest = 0.0F;
            for (const float sample : m_channels[c].history)
                loudest = std::max(loudest, std::abs(sample));
            for (std::size_t frame = start; frame < end; ++frame)
                loudest = std::max(loudest, std::abs(interleaved[frame * channels + c]));
            m_channels[c].interpolate = phases > 0 && loudest * m_bound > m_true_peak;
        }
        for (std::size_t frame = start; frame < end; ++frame) {
            const float *samples = interleaved + frame * channels;
            for (std::size_t c = 0; c < channels; ++c) {
                const float sample = samples[c];
                ChannelState &state = m_channels[c];
                m_sample_peak = std::max(m_sample_peak, std::abs(sample));

                // K-weighting, transposed direct form II, both stages.
                double value = sample;
                for (int s = 0; s < 2; ++s) {
                    const Biquad &b = m_stages[s];
                    const double out = b.b0 * value + state.z1[s];
                    state.z1[s] = b.b1 * value - b.a1 * out + state.z2[s];
                    state.z2[s] = b.b2 * value - b.a2 * out;
                    value = out;
                }
                m_sum += state.weight * value * value;

                // True peak: the values between this sample's predecessors.
                float *history = state.history.data();
                history[state.position] = sample;
                history[state.position + taps] = sample;
                state.position = state.position + 1 == taps ? 0 : state.position + 1;
                if (!state.interpolate)
                    continue;
                // All phases at once: four lanes, one a phase (unused lanes
                // hold zero weights), each summed in tap order.
                const float *window = history + state.position;
                const float *weights = m_lanes.data();
                float lane[kLanes] = {};
                for (std::size_t k = 0; k < taps; ++k) {
                    for (std::size_t p = 0; p < kLanes; ++p)
                        lane[p] += weights[k * kLanes + p] * window[k];
                }
                for (std::size_t p = 0; p < kLanes; ++p)
                    m_true_peak = std::max(m_true_peak, std::abs(lane[p]));
            }
            ++m_frames;
            if (m_frames == m_sub_block_end)
                _close_sub_block();
        }
    }
}

void LoudnessMeter::_close_sub_block()
{
    m_sub_sums.push_back(m_sum);
    m_sub_frames.push_back(std::uint32_t(m_frames - m_sub_block_start));
    m_sum = 0.0;
    m_sub_block_start = m_frames;
    m_sub_block_end = std::uint64_t(std::llround(double(m_sub_sums.size() + 1) * m_rate * LOUDNESS_BLOCK_STEP_SECONDS));

    const auto mean_of_last = [this](std::size_t count) {
        double sum = 0.0;
        std::uint64_t frames = 0;
        for (std::size_t i = m_sub_sums.size() - count; i < m_sub_sums.size(); ++i) {
            sum += m_sub_sums[i];
            frames += m_sub_frames[i];
        }
        return frames > 0 ? sum / double(frames) : 0.0;
    };
    if (m_sub_sums.size() >= kSubBlocksPerMomentary)
        m_blocks.momentary.push_back(mean_of_last(kSubBlocksPerMomentary));
    if (m_sub_sums.size() >= kSubBlocksPerShortTerm)
        m_blocks.short_term.push_back(mean_of_last(kSubBlocksPerShortTerm));
}

MeterFigures LoudnessMeter::figures() const
{
    MeterFigures figures;
    figures.integrated_lufs = gated_loudness(m_blocks.momentary, &figures.relative_gate_lufs);
    figures.loudness_range_lu = loudness_range(range_windows(m_blocks));
    figures.duration = double(m_frames) / m_rate;

    // The last half window is not interpolated: after the end there is no
    // signal to interpolate towards (a cut mid-wave is not a peak of the audio).
    const float peak = std::max(m_true_peak, m_sample_peak);
    if (m_frames > 0) {
        figures.true_peak_dbtp = peak > 0.0F ? 20.0 * std::log10(double(peak)) : -std::numeric_limits<double>::infinity();
        figures.sample_peak_dbfs =
            m_sample_peak > 0.0F ? 20.0 * std::log10(double(m_sample_peak)) : -std::numeric_limits<double>::infinity();
    }
    return figures;
}

QList<double> channel_weights(int channels, std::uint32_t channel_mask)
{
    constexpr std::uint32_t kLfe = 0x8;
    constexpr std::uint32_t kSurround = 0x10 | 0x20 | 0x200 | 0x400;  // back and side pairs
    if (channel_mask == 0) {
        // The layouts FFmpeg gives those counts: 5.1 is FL FR FC LFE BL BR.
        switch (channels) {
        case 4: channel_mask = 0x1 | 0x2 | 0x10 | 0x20; break;
        case 5: channel_mask = 0x1 | 0x2 | 0x4 | 0x10 | 0x20; break;
        case 6: channel_mask = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20; break;
        case 8: channel_mask = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x200 | 0x400; break;
        default: break;
        }
    }
    QList<double> weights;
    std::uint32_t rest = channel_mask;
    for (int c = 0; c < channels; ++c) {
        double weight = 1.0;
        if (rest != 0) {
            const std::uint32_t bit = rest & (~rest + 1);  // lowest set bit: the next channel's position
            rest &= rest - 1;
            if (bit & kLfe)
                weight = 0.0;
            else if (bit & kSurround)
                weight = 1.41;
        }
        weights.append(weight);
    }
    return weights;
}

double power_to_lufs(double power)
{
    return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

double gated_loudness(const std::vector<double> &momentary, double *relative_gate)
{
    const double absolute = power_of(kAbsoluteGateLufs);
    double sum = 0.0;
    std::size_t count = 0;
    for (const double block : momentary) {
        if (block > absolute) {
            sum += block;
            ++count;
        }
    }
    if (relative_gate)
        *relative_gate = kAbsoluteGateLufs;
    if (count == 0)
        return -std::numeric_limits<double>::infinity();
    const double gate = power_to_lufs(sum / double(count)) - kRelativeGateLu;
    if (relative_gate)
        *relative_gate = gate;
    const double relative = std::max(absolute, power_of(gate));
    sum = 0.0;
    count = 0;
    for (const double block : momentary) {
        if (block > relative) {
            sum += block;
            ++count;
        }
    }
    return count > 0 ? power_to_lufs(sum / double(count)) : -std::numeric_limits<double>::infinity();
}

double loudness_range(const std::vector<double> &short_term)
{
    const double absolute = power_of(kAbsoluteGateLufs);
    double sum = 0.0;
    std::size_t count = 0;
    for (const double window : short_term) {
        if (window > absolute) {
            sum += window;
            ++count;
        }
    }
    if (count == 0)
        return 0.0;
    const double relative = std::max(absolute, power_of(power_to_lufs(sum / double(count)) - kRangeRelativeGateLu));
    std::vector<double> kept;
    kept.reserve(count);
    for (const double window : short_term) {
        if (window > relative)
            kept.push_back(window);
    }
    if (kept.empty())
        return 0.0;
    std::sort(kept.begin(), kept.end());
    const auto at = [&](double fraction) {
        return kept[std::size_t(double(kept.size() - 1) * fraction + 0.5)];
    };
    return std::max(0.0, power_to_lufs(at(0.95)) - power_to_lufs(at(0.10)));
}

std::vector<double> range_windows(const LoudnessBlocks &blocks)
{
    std::vector<double> windows;
    for (std::size_t i = 0; i < blocks.short_term.size(); i += kRangeWindowStep)
        windows.push_back(blocks.short_term[i]);
    return windows;
}

QList<double> short_term_curve(const LoudnessBlocks &blocks)
{
    QList<double> curve;
    curve.reserve(qsizetype(blocks.short_term.size()));
    for (const double window : blocks.short_term)
        curve.append(power_to_lufs(window));
    return curve;
}

}  // namespace kelvanta
