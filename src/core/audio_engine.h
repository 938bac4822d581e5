#pragma once
// AudioEngine is the one door from the user interface into the processing
// engine. It owns one FFmpegManager and the three services built on it
// (probing, conversion, metadata), which all share that manager, and forwards
// each call unchanged: no checks, no locking, no translation of results. The
// operation controller creates one for the life of the application. Its
// operations run on whichever thread calls them. Each operation has its own
// cancel token: the caller may pass one (and cancel it), and cancel() here
// cancels every operation running at that moment.

#include "core/audio/loudness_report.h"
#include "core/audio/waveform.h"
#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/operations/batch.h"
#include "core/tags/tags.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kelvanta {

class ProbeService;
class ConversionEngine;
class VolumeEngine;
class MetadataEngine;
struct ConversionPlan;
struct LibraryJob;
struct LibraryEvents;
struct LibraryOutcome;
struct AudioStreamRecord;
struct VideoProbeRecord;

class AudioEngine final {
public:
    // Creates the manager, then the probe service, the conversion engine and
    // the metadata engine over it. Does not look for FFmpeg yet.
    AudioEngine();
    ~AudioEngine();
    Q_DISABLE_COPY_MOVE(AudioEngine)

    // The first call detects FFmpeg (blocking), unless a detection made
    // elsewhere was handed over first with set_ffmpeg_info.
    bool available();
    const FFmpegInfo &ffmpeg_info();
    QList<AudioFormat> get_available_formats();
    // Takes a detection made elsewhere (the window detects once, off its
    // thread, and hands the result here) so that this engine never runs the
    // detection itself; ignored when the engine has detected already.
    bool set_ffmpeg_info(const FFmpegInfo &info);

    void cancel();
    void reset_cancel();
    bool is_cancelled() const;

    std::optional<AudioFileInfo> probe_file(const QString &file_path, const CancelTokenPtr &token = {});
    std::optional<VideoProbeRecord> probe_video(const QString &file_path, const CancelTokenPtr &token = {});
    QList<AudioStreamRecord> get_audio_streams(const QString &file_path, const CancelTokenPtr &token = {});
    double get_duration(const QString &file_path, const CancelTokenPtr &token = {});
    // The length in seconds, read in-process where the tags library can,
    // else by FFprobe; 0 when neither can tell.
    double read_duration(const QString &file_path, const CancelTokenPtr &token = {});
    // The outline of the first audio stream as `buckets` peaks (see
    // waveform.h); the token ends the decode early.
    Waveform read_waveform(const QString &file_path, int buckets, const CancelTokenPtr &token = {});
    bool extract_cover(const QString &file_path, const QString &output_path, const CancelTokenPtr &token = {});

    ProcessingResult convert(const QString &input_path, const ConversionSettings &settings,
                             const ProgressCallback &progress_callback = {},
                             const CancelTokenPtr &token = {});
    // Batches run at most batch_jobs() files at once (see batch.h).
    ProcessingResult convert_batch(const QStringList &input_files, const ConversionSettings &settings,
                                   const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {},
                                   const BatchEvents &events = {});
    // A batch planned first (see plan_batch in conversion_planner.h): folders
    // walked, outputs mirrored or named from tags, up-to-date ones skipped.
    ProcessingResult convert_batch(const ConversionPlan &plan, const ConversionSettings &settings,
                                   const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {},
                                   const BatchEvents &events = {});
    // The files and folders of a library job walked, planned, converted and
    // their covers copied (see library_job.h).
    LibraryOutcome convert_library(const LibraryJob &job, const LibraryEvents &events,
                                   const CancelTokenPtr &token = {});
    ProcessingResult extract_batch(const QStringList &input_files, const ExtractSettings &settings,
                                   const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {},
                                   const BatchEvents &events = {});
    // See ConversionEngine::every_audio_track.
    TrackList every_audio_track(const QStringList &inputs, const CancelTokenPtr &token = {});
    ProcessingResult volume_batch(const QStringList &input_files, const VolumeSettings &settings,
                                  const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {},
                                  const BatchEvents &events = {});
    // See VolumeEngine::analyze.
    LoudnessAnalysis analyze_loudness(const QStringList &input_files, AlbumGrouping grouping, bool curves = false,
                                      const ProgressCallback &progress_callback = {}, const CancelTokenPtr &token = {});
    // How many files every batch works on at once; 0: one per processor core.
    void set_batch_jobs(int jobs);
    ProcessingResult trim(const QString &input_path, const TrimSettings &settings,
                          const ProgressCallback &progress_callback = {},
                             const CancelTokenPtr &token = {});
    ProcessingResult merge(const QStringList &input_files, const MergeSettings &settings,
                           const ProgressCallback &progress_callback = {},
                             const CancelTokenPtr &token = {});
    ProcessingResult extract_audio(const QString &input_path, const ExtractSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                             const CancelTokenPtr &token = {});
    ProcessingResult adjust_volume(const QString &input_path, const VolumeSettings &settings,
                                   const ProgressCallback &progress_callback = {},
                             const CancelTokenPtr &token = {});

    std::optional<AudioFileInfo> read_metadata(const QString &file_path);
    QMap<QString, bool> get_supported_metadata_fields(AudioFormat audio_format);

    // Every tag field and the cover, for showing and editing them all.
    TagReadResult read_tags(const QString &file_path);
    ProcessingResult write_tags(const QString &input_path, const TagEdit &edit, const QString &output_path = {},
                                bool overwrite = false, const ProgressCallback &progress_callback = {},
                                const CancelTokenPtr &token = {});
    ProcessingResult write_tags_batch(const QStringList &files, const TagEdit &edit,
                                      const ProgressCallback &progress_callback = {},
                                      const CancelTokenPtr &token = {}, const BatchEvents &events = {});

    FFmpegManager &ffmpeg() { return *m_ffmpeg; }
    ProbeService &probe() { return *m_probe; }
    ConversionEngine &conversion() { return *m_conversion; }
    MetadataEngine &metadata_engine() { return *m_metadata; }

private:
    // Declared in construction order; destroyed in reverse, so the manager
    // outlives the services that refer to it.
    std::unique_ptr<FFmpegManager> m_ffmpeg;
    std::unique_ptr<ProbeService> m_probe;
    std::unique_ptr<ConversionEngine> m_conversion;
    std::unique_ptr<VolumeEngine> m_volume;
    std::unique_ptr<MetadataEngine> m_metadata;
};

}  // namespace kelvanta
