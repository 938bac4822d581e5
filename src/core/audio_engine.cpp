/*
 * Hands each call from the user interface to the service that does the work: probing, conversion,
 * volume or metadata. The services are built over one FFmpegManager, so detection and the
 * engine-wide cancel go straight to that manager. Arguments, tokens and callbacks pass through as
 * given, and results come back as the service returned them. The two methods that do more than
 * forward one call are read_duration, which tries two sources, and set_batch_jobs, which tells
 * three engines.
 */
#include "core/audio/encoders.h"
#include "core/audio_engine.h"

#include "core/ffmpeg/probe_service.h"
#include "core/operations/conversion_engine.h"
#include "core/operations/library_job.h"
#include "core/operations/metadata_engine.h"
#include "core/operations/volume_engine.h"
#include "core/tags/tags.h"

namespace kelvanta {

// Members are initialised in the order the header declares them, whatever the order of this list.
// The manager must come first and the probe service before the conversion and volume engines,
// because their constructors receive the dereferenced pointers.
AudioEngine::AudioEngine()
    : m_ffmpeg(std::make_unique<FFmpegManager>()),
      m_probe(std::make_unique<ProbeService>(*m_ffmpeg)),
      m_conversion(std::make_unique<ConversionEngine>(*m_ffmpeg, *m_probe)),
      m_volume(std::make_unique<VolumeEngine>(*m_ffmpeg, *m_probe)),
      m_metadata(std::make_unique<MetadataEngine>(*m_ffmpeg))
{
}

// Defined here and not in the header, where the services are only forward declared: unique_ptr
// needs the complete types to delete them.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::available()
{
    return m_ffmpeg->available();
}

const FFmpegInfo &AudioEngine::ffmpeg_info()
{
    return m_ffmpeg->info();
}

// Nothing is cached here: the list is worked out from the manager's info at each call.
QList<AudioFormat> AudioEngine::get_available_formats()
{
    return available_audio_formats(m_ffmpeg->info());
}

bool AudioEngine::set_ffmpeg_info(const FFmpegInfo &info)
{
    return m_ffmpeg->set_detected(info);
}

// Takes no token and goes to the manager shared by all the services, so it is not limited to one
// operation. To stop a single one, cancel the token that was passed to it.
void AudioEngine::cancel()
{
    m_ffmpeg->cancel();
}

// Acts on the manager only. A CancelToken has no way back once cancelled, so repeating an
// operation that was given one needs a new token.
void AudioEngine::reset_cancel()
{
    m_ffmpeg->reset_cancel();
}

bool AudioEngine::is_cancelled() const
{
    return m_ffmpeg->is_cancelled();
}

// The default token is a null pointer and is handed on as such, here and in the other methods that
// take one.
std::optional<AudioFileInfo> AudioEngine::probe_file(const QString &file_path, const CancelTokenPtr &token)
{
    return m_probe->probe_audio(file_path, token);
}

std::optional<VideoProbeRecord> AudioEngine::probe_video(const QString &file_path, const CancelTokenPtr &token)
{
    return m_probe->probe_video(file_path, token);
}

QList<AudioStreamRecord> AudioEngine::get_audio_streams(const QString &file_path, const CancelTokenPtr &token)
{
    return m_probe->get_audio_streams(file_path, token);
}

double AudioEngine::get_duration(const QString &file_path, const CancelTokenPtr &token)
{
    return m_probe->get_duration(file_path, token);
}

// Tries the in-process read first, which saves starting a process for files the tags library
// understands. The token reaches only the fallback, so it cannot interrupt that first read.
double AudioEngine::read_duration(const QString &file_path, const CancelTokenPtr &token)
{
    // A length of 0 counts as unknown: a read that succeeds with 0.0 still goes on to the probe,
    // while 183.2 is returned at once.
    if (const std::optional<AudioProperties> read = read_audio_properties(file_path); read && read->duration > 0.0)
        return read->duration;
    return m_probe->get_duration(file_path, token);
}

Waveform AudioEngine::read_waveform(const QString &file_path, int buckets, const CancelTokenPtr &token)
{
    // The namespace is needed: inside the class the bare name finds this method, which hides the
    // free function.
    return kelvanta::read_waveform(*m_ffmpeg, file_path, buckets, token);
}

bool AudioEngine::extract_cover(const QString &file_path, const QString &output_path, const CancelTokenPtr &token)
{
    return m_probe->extract_cover_image(file_path, output_path, token);
}

ProcessingResult AudioEngine::convert(const QString &input_path, const ConversionSettings &settings,
                                      const ProgressCallback &progress_callback,
                             const CancelTokenPtr &token)
{
    return m_conversion->convert_file(input_path, settings, progress_callback, token);
}

ProcessingResult AudioEngine::convert_batch(const QStringList &input_files, const ConversionSettings &settings,
                                            const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                            const BatchEvents &events)
{
    return m_conversion->convert_batch(input_files, settings, progress_callback, token, events);
}

// Takes a finished plan where the other overload takes plain paths; the type of the first argument
// picks between them, here and in the engine.
ProcessingResult AudioEngine::convert_batch(const ConversionPlan &plan, const ConversionSettings &settings,
                                            const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                            const BatchEvents &events)
{
    return m_conversion->convert_batch(plan, settings, progress_callback, token, events);
}

// The job runs through a free function, but on the same ConversionEngine object that convert_batch
// uses.
LibraryOutcome AudioEngine::convert_library(const LibraryJob &job, const LibraryEvents &events,
                                            const CancelTokenPtr &token)
{
    return run_library_job(*m_conversion, job, events, token);
}

// Extraction has no service of its own: the conversion engine does it, for batches and for single
// files.
ProcessingResult AudioEngine::extract_batch(const QStringList &input_files, const ExtractSettings &settings,
                                            const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                            const BatchEvents &events)
{
    return m_conversion->extract_batch(input_files, settings, progress_callback, token, events);
}

TrackList AudioEngine::every_audio_track(const QStringList &inputs, const CancelTokenPtr &token)
{
    return m_conversion->every_audio_track(inputs, token);
}

ProcessingResult AudioEngine::volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                           const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                           const BatchEvents &events)
{
    return m_volume->volume_batch(input_files, settings, progress_callback, token, events);
}

// The rows of the result are what analysis_csv and analysis_json take. Curves add the short-term
// points to the rows, and neither of those two writes them out.
LoudnessAnalysis AudioEngine::analyze_loudness(const QStringList &input_files, AlbumGrouping grouping, bool curves,
                                              const ProgressCallback &progress_callback, const CancelTokenPtr &token)
{
    return m_volume->analyze(input_files, grouping, curves, progress_callback, token);
}

// Each engine is told separately, so one left out here would not learn of a new setting. An engine
// added later that runs batches needs its own line. The number is passed on unchecked, 0 included.
void AudioEngine::set_batch_jobs(int jobs)
{
    m_conversion->set_jobs(jobs);
    m_volume->set_jobs(jobs);
    m_metadata->set_jobs(jobs);
}

ProcessingResult AudioEngine::trim(const QString &input_path, const TrimSettings &settings,
                                   const ProgressCallback &progress_callback,
                             const CancelTokenPtr &token)
{
    return m_conversion->trim_audio(input_path, settings, progress_callback, token);
}

ProcessingResult AudioEngine::merge(const QStringList &input_files, const MergeSettings &settings,
                                    const ProgressCallback &progress_callback,
                             const CancelTokenPtr &token)
{
    return m_conversion->merge_audio(input_files, settings, progress_callback, token);
}

ProcessingResult AudioEngine::extract_audio(const QString &input_path, const ExtractSettings &settings,
                                            const ProgressCallback &progress_callback,
                             const CancelTokenPtr &token)
{
    return m_conversion->extract_audio(input_path, settings, progress_callback, token);
}

// Goes to the volume engine, unlike trim, merge and extract_audio, which the conversion engine
// handles.
ProcessingResult AudioEngine::adjust_volume(const QString &input_path, const VolumeSettings &settings,
                                            const ProgressCallback &progress_callback,
                             const CancelTokenPtr &token)
{
    return m_volume->adjust_volume(input_path, settings, progress_callback, token);
}

// Takes no token, and neither does read_tags, so a caller has none to cancel these reads with.
std::optional<AudioFileInfo> AudioEngine::read_metadata(const QString &file_path)
{
    return m_metadata->read_metadata(file_path);
}

QMap<QString, bool> AudioEngine::get_supported_metadata_fields(AudioFormat audio_format)
{
    return m_metadata->get_supported_fields(audio_format);
}

TagReadResult AudioEngine::read_tags(const QString &file_path)
{
    return m_metadata->read_tags(file_path);
}

// The header's defaults, an empty output path and no overwriting, reach the metadata engine as
// they are; what they mean is decided there.
ProcessingResult AudioEngine::write_tags(const QString &input_path, const TagEdit &edit, const QString &output_path,
                                         bool overwrite, const ProgressCallback &progress_callback,
                                         const CancelTokenPtr &token)
{
    return m_metadata->write_tags(input_path, edit, output_path, overwrite, progress_callback, token);
}

// Has no output path or overwrite flag, unlike write_tags: the files and the edit are all that a
// caller can choose.
ProcessingResult AudioEngine::write_tags_batch(const QStringList &files, const TagEdit &edit,
                                               const ProgressCallback &progress_callback, const CancelTokenPtr &token,
                                               const BatchEvents &events)
{
    return m_metadata->write_tags_batch(files, edit, progress_callback, token, events);
}

}  // namespace kelvanta
