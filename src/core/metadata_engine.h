#pragma once
// MetadataEngine writes tags and a cover picture into existing audio files
// without re-encoding their audio: FFmpeg copies the streams into a temporary
// file beside the target with the new tags, and that file, once checked to
// hold every stream and the whole length, replaces the target the way
// safe_output replaces files (mode, owner, links kept). It also says which tags each format can carry and reads a file's
// current tags. It keeps only a reference to the FFmpegManager it is given
// (the engine facade's shared one), so it is cheap and stateless.

#include "core/cancel_token.h"
#include "core/ffmpeg_manager.h"
#include "core/models.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvanta {

// The writable fields, in display order: "title", "artist", "album", "genre",
// "year", "track", "cover".
extern const QStringList METADATA_FIELDS;

// For each format, field name -> whether it can be written. WAV takes none;
// OGG, OPUS and AAC take every tag but no cover.
extern const QHash<AudioFormat, QMap<QString, bool>> FORMAT_TAG_SUPPORT;

// Lower-cased extension (with its dot) -> format; also accepts ".oga".
extern const QHash<QString, AudioFormat> EXT_TO_FORMAT;

class MetadataEngine final {
public:
    explicit MetadataEngine(FFmpegManager &manager) : m_ffmpeg(manager) {}
    Q_DISABLE_COPY_MOVE(MetadataEngine)

    // The format's row of FORMAT_TAG_SUPPORT; empty for a format outside it.
    static QMap<QString, bool> get_supported_fields(AudioFormat audio_format);

    // The file's current tags through probing, or nothing when the file is
    // missing or cannot be probed.
    std::optional<AudioFileInfo> read_metadata(const QString &file_path);

    // Writes metadata into input_path, in place when output_path is empty.
    // Writing elsewhere refuses an existing output_path unless overwrite.
    // FFmpeg is stopped when it stalls; reports (100, file name) once on
    // success when a callback is given.
    ProcessingResult write_metadata(const QString &input_path, const MetadataInfo &metadata,
                                    const QString &output_path = {}, bool overwrite = false,
                                    const ProgressCallback &progress_callback = {},
                                    const CancelTokenPtr &token = {});

    // The same tags into every listed file, in place; one report per file.
    ProcessingResult write_metadata_batch(const QStringList &files, const MetadataInfo &metadata,
                                          const ProgressCallback &progress_callback = {},
                                          const CancelTokenPtr &token = {});

    // The FFmpeg arguments (without the runner's leading ones) that write
    // metadata from input_path into temp_path; exposed for tests and the
    // benchmark, which run the very same command.
    static QStringList _build_args(const QString &input_path, const MetadataInfo &metadata,
                                   const QString &temp_path);

private:
    FFmpegManager &m_ffmpeg;
};

}  // namespace kelvanta
