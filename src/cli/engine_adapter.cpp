/*
 * Passes each command's request to the one AudioEngine it holds and ties the run's cancel token to
 * it. Single operations such as convert or trim go through _run, which refuses to start once the
 * token is cancelled and turns a std::exception into a result with a message. Batches, the library
 * job and the loudness analysis receive the token and return their outcome unchanged. Where there
 * is a progress callback, _guard wraps it, so that a progress report also repeats a cancel to the
 * engine. set_jobs has to run before the batches that should use its count.
 */
#include "cli/engine_adapter.h"

#include "core/audio/loudness.h"
#include "core/ffmpeg/probe_service.h"

#include <QCoreApplication>

namespace kelvanta::cli {

namespace {

// The accepted values are written out in the text, so a change in supports_loudness_target needs a
// new text here and a new key in the English table. The number goes in after the lookup, because
// the text with %1 is the key.
QString unsupported_target_message(int lufs)
{
    return QCoreApplication::translate("Cli", "Objetivo no válido: %1 (-14, -16 o -23)").arg(lufs);
}

ProcessingResult cancelled_result()
{
    return {.message = QCoreApplication::translate("Cli", "Operación cancelada")};
}

}  // namespace

// The token must not be null: _run, _guard and cancelled() dereference it unchecked.
EngineAdapter::EngineAdapter(CancelTokenPtr token) : m_token(std::move(token)) {}

bool EngineAdapter::available()
{
    return m_engine.available();
}

// Leaves m_token alone. The token has to be cancelled as well, or _run reports the stopped
// operation as an ordinary failure.
void EngineAdapter::relay_cancel()
{
    m_engine.cancel();
}

bool EngineAdapter::supports_loudness_target(int lufs)
{
    return lufs == int(TARGET_STREAMING_LUFS) || lufs == int(TARGET_PODCAST_LUFS) || lufs == int(TARGET_BROADCAST_LUFS);
}

ProgressCallback EngineAdapter::_guard(const ProgressCallback &progress)
{
    // The callback is copied, since the caller's reference may end before the lambda does. The
    // adapter itself is held by pointer and must outlive it.
    return [this, progress](int percent, const QString &message) {
        if (m_token->is_cancelled())
            m_engine.cancel();
        // An empty std::function would throw when called. The engine still gets a callable here,
        // so the cancel check works without a progress display.
        if (progress)
            progress(percent, message);
    };
}

ProcessingResult EngineAdapter::_run(const std::function<ProcessingResult(const ProgressCallback &)> &operation,
                                     const ProgressCallback &progress)
{
    // Needed because an engine run clears its own cancel flag as it starts; only the token
    // remembers an earlier cancel.
    if (m_token->is_cancelled())
        return cancelled_result();
    ProcessingResult result;
    // Only std::exception and its subclasses become a result; anything else passes to the caller.
    try {
        result = operation(_guard(progress));
    } catch (const std::exception &error) {
        // Folder creation and temporary-file removal report through exceptions.
        result = {.message = QCoreApplication::translate("Cli", "No se pudo completar la operación: %1")
                                 .arg(QString::fromLocal8Bit(error.what()))};
    }
    // A run that the engine finished before it saw the cancel still counts
    // as done; one that stopped is the cancelled one.
    if (m_token->is_cancelled() && !result.success)
        result.message = cancelled_result().message;
    return result;
}

void EngineAdapter::set_jobs(int jobs)
{
    // The count is kept twice: m_jobs feeds the BatchJob of run_each, the engine's copy feeds its
    // own batches. Setting one alone would make them differ.
    m_jobs = jobs;
    m_engine.set_batch_jobs(jobs);
}

LibraryOutcome EngineAdapter::convert_library(const LibraryJob &job, const LibraryEvents &events)
{
    LibraryEvents guarded = events;
    guarded.progress = _guard(events.progress);
    return m_engine.convert_library(job, guarded, m_token);
}

ProcessingResult EngineAdapter::extract_batch(const QStringList &inputs, const ExtractSettings &settings,
                                              const ProgressCallback &progress, const BatchEvents &events)
{
    return m_engine.extract_batch(inputs, settings, _guard(progress), m_token, events);
}

TrackList EngineAdapter::every_audio_track(const QStringList &inputs)
{
    return m_engine.every_audio_track(inputs, m_token);
}

ProcessingResult EngineAdapter::volume_batch(const QStringList &inputs, const VolumeSettings &settings,
                                             int target_lufs, const ProgressCallback &progress,
                                             const BatchEvents &events)
{
    // Refusing through run_each sends the message through the batch once per input, so three files
    // give three failed steps. The refusal is captured by reference, which relies on run_each
    // returning after the last step.
    if (settings.normalize && !supports_loudness_target(target_lufs)) {
        const QString refusal = unsupported_target_message(target_lufs);
        return run_each(
            inputs, [&](int, const ProgressCallback &) { return ProcessingResult{.message = refusal}; }, progress,
            events);
    }
    VolumeSettings targeted = settings;
    targeted.target_lufs = target_lufs;
    return m_engine.volume_batch(inputs, targeted, _guard(progress), m_token, events);
}

LoudnessAnalysis EngineAdapter::analyze_loudness(const QStringList &inputs, AlbumGrouping grouping,
                                                 const ProgressCallback &progress)
{
    return m_engine.analyze_loudness(inputs, grouping, false, _guard(progress), m_token);
}

ProcessingResult EngineAdapter::run_each(
    const QStringList &inputs, const std::function<ProcessingResult(int index, const ProgressCallback &progress)> &step,
    const ProgressCallback &progress, const BatchEvents &events)
{
    // A named local, so that the scope lasts until run_batch has returned; a temporary would end
    // on this line.
    const CancelScope scope(m_engine.ffmpeg(), m_token);
    const BatchJob job{.inputs = inputs,
                       .jobs = m_jobs,
                       .step = [&](int index, const ProgressCallback &file_progress, const CancelTokenPtr &) {
                           return step(index, file_progress);
                       }};
    return run_batch(job, _guard(progress), events, scope.token());
}

ProcessingResult EngineAdapter::convert(const QString &input, const ConversionSettings &settings,
                                        const ProgressCallback &progress)
{
    // The engine must get guarded, not progress, or a cancel would not be repeated during the run.
    return _run([&](const ProgressCallback &guarded) { return m_engine.convert(input, settings, guarded); }, progress);
}

ProcessingResult EngineAdapter::trim(const QString &input, const TrimSettings &settings, const ProgressCallback &progress)
{
    return _run([&](const ProgressCallback &guarded) { return m_engine.trim(input, settings, guarded); }, progress);
}

ProcessingResult EngineAdapter::merge(const QStringList &inputs, const MergeSettings &settings,
                                      const ProgressCallback &progress)
{
    return _run([&](const ProgressCallback &guarded) { return m_engine.merge(inputs, settings, guarded); }, progress);
}

ProcessingResult EngineAdapter::extract(const QString &input, const ExtractSettings &settings,
                                        const ProgressCallback &progress)
{
    return _run([&](const ProgressCallback &guarded) { return m_engine.extract_audio(input, settings, guarded); },
                progress);
}

ProcessingResult EngineAdapter::volume(const QString &input, const VolumeSettings &settings, int target_lufs,
                                       const ProgressCallback &progress)
{
    // The target is checked only when normalizing; with a plain gain any number passes.
    if (settings.normalize && !supports_loudness_target(target_lufs))
        return {.message = unsupported_target_message(target_lufs)};
    VolumeSettings targeted = settings;
    targeted.target_lufs = target_lufs;
    return _run([&](const ProgressCallback &guarded) { return m_engine.adjust_volume(input, targeted, guarded); },
                progress);
}

ProcessingResult EngineAdapter::write_tags(const QString &input, const TagEdit &edit, const QString &output,
                                           bool overwrite, const ProgressCallback &progress)
{
    return _run(
        [&](const ProgressCallback &guarded) {
            return m_engine.write_tags(input, edit, output, overwrite, guarded, m_token);
        },
        progress);
}

TagReadResult EngineAdapter::read_tags(const QString &input)
{
    return m_engine.read_tags(input);
}

std::optional<AudioFileInfo> EngineAdapter::probe(const QString &input)
{
    // Only ProbeValueError becomes an empty optional; other exceptions reach the caller.
    try {
        return m_engine.probe_file(input);
    } catch (const ProbeValueError &) {
        return std::nullopt;
    }
}

}  // namespace kelvanta::cli
