#pragma once
// The vocabulary that the engine, the controller and the views pass around:
// output formats, one settings record per operation, tags, results, the
// detected FFmpeg build and a probed audio file.

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace kelvanta {

// Declaration order matters: format choice lists and the writable-format
// query follow it.
enum class AudioFormat { MP3, WAV, FLAC, AAC, M4A, OGG, OPUS };

inline constexpr std::array<AudioFormat, 7> ALL_AUDIO_FORMATS{
    AudioFormat::MP3, AudioFormat::WAV, AudioFormat::FLAC, AudioFormat::AAC,
    AudioFormat::M4A, AudioFormat::OGG, AudioFormat::OPUS};

// The lower-case value text of a format ("mp3", "wav", ...).
QString audio_format_value(AudioFormat format);

// The format whose value text equals `value` exactly (case-sensitive).
// Throws std::invalid_argument for any other text.
AudioFormat audio_format_from_value(const QString &value);

// Output file extension of each format, with the leading dot.
extern const QHash<AudioFormat, QString> FORMAT_EXTENSIONS;

// FORMAT_EXTENSIONS lookup that yields ".mp3" for a value outside the seven members.
QString format_extension(AudioFormat format);

inline size_t qHash(AudioFormat format, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(format), seed);
}

// What a conversion does with an output whose name an existing file has
// (skip_existing off): the file fails and the existing one stays (Refuse),
// the existing one is replaced (Replace, as `overwrite`), the output takes
// the first free "name (2)" (KeepBoth), or the input is left out and
// reported skipped (Skip).
enum class ExistingOutputs { Refuse, Replace, KeepBoth, Skip };

struct ConversionSettings {
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    int sample_rate = 0;  // 0: no sample-rate option
    int channels = 0;     // 0: no channel option
    std::optional<int> vbr_quality;        // MP3 by quality level instead of bit rate (0 best .. 9)
    std::optional<int> compression_level;  // FLAC; absent: the encoder's default
    QString output_folder;  // empty: the folder of each input
    QString name_pattern = QStringLiteral("{stem}");
    // Names made from tags ("{albumartist}/{album}/{track:02} - {title}",
    // see name_pattern.h) in place of name_pattern; empty: not used.
    QString output_pattern;
    bool overwrite = false;
    ExistingOutputs existing = ExistingOutputs::Refuse;
    // Keep a batch in step with its inputs: an output newer than its input
    // is left alone and its file reported as skipped; an older one is
    // converted again and replaced, overwrite or not.
    bool skip_existing = false;
};

// What a batch does with an output whose name a file already has, all
// settings taken together: skip_existing decides first (None: newer outputs
// kept, older ones replaced), then overwrite (Replace), then `existing`.
inline std::optional<ExistingOutputs> existing_rule(const ConversionSettings &settings)
{
    if (settings.skip_existing)
        return std::nullopt;
    return settings.overwrite ? ExistingOutputs::Replace : settings.existing;
}

struct TrimSettings {
    double start_time = 0.0;
    double end_time = 0.0;
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    QString output_path;  // empty: derived from the input
    bool overwrite = false;
};

struct MergeSettings {
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    int sample_rate = 0;
    int channels = 0;
    QString output_path;  // empty: derived from the first input
    bool overwrite = false;
};

struct ExtractSettings {
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    int audio_stream_index = -1;  // among the audio streams; negative: the first
    // When given, one per input: the audio track (from 0) taken from that
    // input, in place of audio_stream_index, written as "name_audio_N"
    // (N from 1); a negative entry keeps the usual name and index. See
    // ConversionEngine::every_audio_track.
    QList<int> tracks;
    QString output_folder;        // empty: the input's folder
    bool overwrite = false;
};

// Inputs listed once per audio track, with the track (from 0, or -1 for an
// input taken whole) of each entry.
struct TrackList {
    QStringList inputs;
    QList<int> tracks;
};

// How files are put together into albums, each measured as one programme.
enum class AlbumGrouping {
    Folder,    // the files of one folder
    AlbumTag,  // the files whose album (and album artist) tags agree; untagged files stand alone
    All,       // every file given
};

struct VolumeSettings {
    double gain_db = 0.0;  // 0: no gain filter; finite and within ±60 dB
    bool normalize = false;
    // Normalization: the integrated loudness to reach (LUFS) under a true
    // peak ceiling. The offered targets are −14, −16 and −23.
    double target_lufs = -16.0;
    // The highest true peak a normalization or a ReplayGain gain may lead
    // to, in dBTP (−9 to 0).
    double ceiling_dbtp = -1.0;
    // Where the gain that reaches the target would pass the ceiling: limit
    // those peaks (true) or hold the gain at the ceiling and say by how much
    // the target was missed (false).
    bool limiter = false;
    // Normalization of several files as one album: one gain for all, so
    // that the album reaches the target and the files keep their loudness
    // relative to each other.
    bool album = false;
    // How the files of an album are found when `album` is set.
    AlbumGrouping grouping = AlbumGrouping::All;
    // Instead of writing new files: measure, and write ReplayGain 2.0 tags
    // (track values, and album values with `album`) into each input, its
    // audio untouched. The output settings are then unused.
    bool replaygain = false;
    // ReplayGain: write files whose tags already hold values for the same
    // reference too, instead of skipping them.
    bool force = false;
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    QString output_path;  // empty: derived from the input
    bool overwrite = false;
};

// What a loudness-aware operation measured and did to one file. Levels are
// LUFS and dBTP; minus infinity stands for "nothing measurable" (silence).
struct LoudnessOutcome {
    QString mode;  // "linear", "limited", "peak_limited", "unchanged", "album", "gain", "replaygain"
    double before_lufs = -std::numeric_limits<double>::infinity();
    double before_true_peak_dbtp = -std::numeric_limits<double>::infinity();
    double after_lufs = -std::numeric_limits<double>::infinity();
    double true_peak_dbtp = -std::numeric_limits<double>::infinity();  // after
    double gain_db = 0.0;  // the linear gain applied
    bool after_measured = false;  // after figures measured on the output, not computed from the gain
    QString explanation;  // one sentence: what was done and, for a fallback, why
};

// How one file of a batch ended. A cancelled file is neither done nor
// failed: it was stopped, or never started, because the batch was cancelled.
// A skipped one had an output already up to date: nothing was started for it.
enum class FileStatus { Completed, Failed, Cancelled, Skipped };

// One input of a batch and what became of it, in the batch's input order.
struct FileReport {
    QString input;
    QString output;   // the file written (for a skipped file, the one up to date); empty when none was
    FileStatus status = FileStatus::Failed;
    QString message;  // the file's own result text or error
    std::optional<LoudnessOutcome> loudness;
    bool warned = false;  // completed, with a warning in its message (damaged input, tags not carried)
};

struct ProcessingResult {
    bool success = false;
    QString output_path;
    QString message;
    int files_completed = 0;
    int files_failed = 0;
    int files_cancelled = 0;
    int files_skipped = 0;   // outputs already up to date
    int files_warned = 0;    // of files_completed: done, with a warning to read
    bool warned = false;     // single files: done, with a warning in the message
    QStringList errors;  // "name: message" per failed file of a batch
    QList<FileReport> files;  // batches only: every input, in order
    std::optional<LoudnessOutcome> loudness;  // single files: what the loudness step did
};

struct CapabilityEntry {
    QString name;
    QString description;
};

struct FFmpegInfo {
    bool available = false;
    QString ffmpeg_path;
    QString ffprobe_path;
    QString version;
    QString build_config;
    QList<CapabilityEntry> codecs;
    QList<CapabilityEntry> formats;
    bool is_gpl = false;
    bool is_version3 = false;
    bool is_nonfree = false;
    QStringList libraries;
};

struct AudioFileInfo {
    QString path;
    QString format_name;
    QString format_long;
    double duration = 0.0;
    qint64 size = 0;
    qint64 bitrate = 0;
    int sample_rate = 0;
    int channels = 0;
    QString codec;
    QString codec_long;
    QString title;
    QString artist;
    QString album;
    QString genre;
    QString year;
    QString track;
    bool has_cover = false;
    QList<QVariantMap> audio_streams;  // FFprobe's description of each audio stream

    QString duration_str() const;
    QString size_str() const;
    QString bitrate_str() const;
    QString name() const;
    QString stem() const;
};

// Last component of a path; on Windows both separators count.
QString path_name(const QString &path);
// Extension of a path's last component from its last dot, or empty when
// that dot has only dots before it (".hidden", "..").
QString path_extension(const QString &path);
// Last component without its extension.
QString path_stem(const QString &path);

}  // namespace kelvanta

Q_DECLARE_METATYPE(kelvanta::AudioFormat)
