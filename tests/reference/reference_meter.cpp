/*
 * Measures loudness and peaks with libebur128, as figures to hold other measurements against. Each
 * file's first audio stream is decoded by FFmpeg to 32-bit float samples and fed to a libebur128
 * state of its own. The states are then evaluated together, so several files give one set of
 * figures. If a file cannot be measured, the result is a default ReferenceFigures; ok is set only
 * at the very end.
 */
#include "reference/reference_meter.h"

#include "support/media.h"

#include <QProcess>
#include <QStringList>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kelvanta::test {

namespace {

struct StateDeleter {
    // ebur128_destroy() wants the address of the pointer and clears it; here that is the
    // parameter's own copy.
    void operator()(ebur128_state *state) const { ebur128_destroy(&state); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

State measured_state(const QString &path)
{
    const int rate = audio_stream_value(path, QStringLiteral("sample_rate")).toInt();
    const int channels = audio_stream_value(path, QStringLiteral("channels")).toInt();
    if (rate <= 0 || channels <= 0)
        return {};
    QProcess ffmpeg;
    ffmpeg.start(real_tool(QStringLiteral("ffmpeg")),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-map"),
                  QStringLiteral("0:a:0"), QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), QStringLiteral("-f"),
                  QStringLiteral("f32le"), QStringLiteral("-")});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    const QByteArray samples = ffmpeg.readAllStandardOutput();
    State state(ebur128_init(unsigned(channels), unsigned(rate),
                             EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK));
    if (!state)
        return {};
    if (channels == 6) {
        // FFmpeg's 5.1: FL FR FC LFE BL BR.
        const int map[6] = {EBUR128_LEFT, EBUR128_RIGHT, EBUR128_CENTER, EBUR128_UNUSED, EBUR128_LEFT_SURROUND,
                            EBUR128_RIGHT_SURROUND};
        for (int c = 0; c < 6; ++c)
            ebur128_set_channel(state.get(), unsigned(c), map[c]);
    }
    // The length is counted in frames, one sample per channel: 48000 bytes of stereo are 12000
    // floats and 6000 frames.
    ebur128_add_frames_float(state.get(), reinterpret_cast<const float *>(samples.constData()),
                             std::size_t(samples.size()) / sizeof(float) / std::size_t(channels));
    return state;
}

}  // namespace

ReferenceFigures reference_figures(const QString &path)
{
    return reference_figures(QStringList{path});
}

ReferenceFigures reference_figures(const QStringList &paths)
{
    std::vector<State> states;
    // Borrows the pointers owned by states, which must outlive it. Growth of that vector moves the
    // owners, not the states they point to.
    std::vector<ebur128_state *> raw;
    for (const QString &path : paths) {
        states.push_back(measured_state(path));
        if (!states.back())
            return {};
        raw.push_back(states.back().get());
    }
    ReferenceFigures figures;
    // Works on the measured blocks of all files together, which is not the same as averaging the
    // figures of each file.
    if (ebur128_loudness_global_multiple(raw.data(), raw.size(), &figures.integrated) != EBUR128_SUCCESS ||
        ebur128_loudness_range_multiple(raw.data(), raw.size(), &figures.range) != EBUR128_SUCCESS)
        return {};
    double true_peak = 0.0;
    double sample_peak = 0.0;
    for (ebur128_state *state : raw) {
        for (unsigned c = 0; c < state->channels; ++c) {
            double value = 0.0;
            ebur128_true_peak(state, c, &value);
            true_peak = std::max(true_peak, value);
            ebur128_sample_peak(state, c, &value);
            sample_peak = std::max(sample_peak, value);
        }
    }
    // Turns the highest linear peak of all channels and files into decibels: 1.0 gives 0, 0.5
    // about -6.02, and pure silence minus infinity.
    figures.true_peak = 20.0 * std::log10(true_peak);
    figures.sample_peak = 20.0 * std::log10(sample_peak);
    figures.ok = true;
    return figures;
}

}  // namespace kelvanta::test
