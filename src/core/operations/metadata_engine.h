#pragma once
// MetadataEngine changes the tags and cover picture of existing audio files
// without touching their audio: TagLib writes a clone of the file beside the
// target, the clone is read back, and only then does it replace the target
// the way safe_output replaces files (mode, owner, links kept). See
// tag_writer.h. It also says which tags each format can carry and reads a
// file's current tags. It keeps only a reference to the FFmpegManager it is
// given (the engine facade's shared one, for probing and for the facade's
// cancel), so it is cheap and stateless.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/operations/batch.h"
#include "core/tags/tags.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

#include <optional>

namespace kelvanta {

// The writable fields, in display order: "title", "artist", "album",
// "album_artist", "genre", "year", "track", "comment", "cover".
extern const QStringList METADATA_FIELDS;

// For each format, field name -> whether it can be written. Every format
// takes every text field; WAV and AAC take no cover.
extern const QHash<AudioFormat, QMap<QString, bool>> FORMAT_TAG_SUPPORT;

// Lower-cased extension (with its dot) -> format; also accepts ".oga".
extern const QHash<QString, AudioFormat> EXT_TO_FORMAT;

class MetadataEngine final {
public:
    explicit MetadataEngine(FFmpegManager &manager) : m_ffmpeg(manager) {}
    Q_DISABLE_COPY_MOVE(MetadataEngine)

    // The format's row of FORMAT_TAG_SUPPORT; empty for a format outside it.
    static QMap<QString, bool> get_supported_fields(AudioFormat audio_format);

    // The file's stream description through probing, with the tag fields
    // taken from the tags themselves wherever TagLib reads the format;
    // nothing when the file is missing or cannot be probed.
    std::optional<AudioFileInfo> read_metadata(const QString &file_path);

    // Every field and the cover, as TagLib reads them.
    TagReadResult read_tags(const QString &path) const;

    // Applies `edit` to input_path's tags, in place when output_path is
    // empty. Writing elsewhere refuses an existing output_path unless
    // overwrite. A cover for a format that cannot hold one refuses the whole
    // write. Reports (100, file name) once on success when a callback is given.
    ProcessingResult write_tags(const QString &input_path, const TagEdit &edit, const QString &output_path = {},
                                bool overwrite = false, const ProgressCallback &progress_callback = {},
                                const CancelTokenPtr &token = {});

    // The same edit on every listed file, in place, through the batch pool;
    // one report per file. Stops starting files once cancelled.
    ProcessingResult write_tags_batch(const QStringList &files, const TagEdit &edit,
                                      const ProgressCallback &progress_callback = {},
                                      const CancelTokenPtr &token = {}, const BatchEvents &events = {});

    // How many files a batch writes at once; 0: one per processor core.
    void set_jobs(int jobs) { m_jobs.store(jobs); }

private:
    ProcessingResult _write_one(const QString &input_path, const TagEdit &edit, const QString &output_path,
                                bool overwrite, const ProgressCallback &progress_callback,
                                const CancelTokenPtr &token);

    FFmpegManager &m_ffmpeg;
    std::atomic<int> m_jobs{0};
};

}  // namespace kelvanta
