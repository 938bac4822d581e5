#pragma once
// ProbeService reads what the engine needs to know about a media file through
// FFprobe (format, streams, tags, duration) and copies out a file's cover
// picture through FFmpeg. It only uses the FFmpegManager it is given, which
// the engine facade owns; it holds nothing else, so it is cheap to create.

#include "core/base/cancel_token.h"
#include "core/base/models.h"

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcProbe)  // "kelvanta.audio.probe"

namespace kelvanta {

class FFmpegManager;

// One audio stream of a probed file.
struct AudioStreamRecord {
    int index = 0;
    QString codec;
    QString codec_long;
    int sample_rate = 0;
    int channels = 0;
    QString language;
    QString title;
};

struct VideoProbeRecord {
    QString path;
    QString format_name;
    double duration = 0.0;
    qint64 size = 0;
    QList<AudioStreamRecord> audio_streams;
    bool has_audio = false;
};

// Raised when FFprobe reports a value that cannot be read as the number it
// should be (a bit rate of "N/A", a sample rate with a decimal point...).
class ProbeValueError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProbeService final {
public:
    explicit ProbeService(FFmpegManager &ffmpeg) : m_ffmpeg(ffmpeg) {}

    // Absent when the file is missing or FFprobe gives nothing; throws
    // ProbeValueError for a value that cannot be converted.
    // Every probe honours the token of the operation it belongs to: a
    // cancelled probe ends at once and gives nothing.
    std::optional<AudioFileInfo> probe_audio(const QString &file_path, const CancelTokenPtr &token = {}) const;
    std::optional<VideoProbeRecord> probe_video(const QString &file_path, const CancelTokenPtr &token = {}) const;
    // Empty on failure; throws ProbeValueError like probe_audio.
    QList<AudioStreamRecord> get_audio_streams(const QString &file_path, const CancelTokenPtr &token = {}) const;
    // Copies the first video stream of a file that carries an attached
    // picture to output_path. FFmpegCancelled passes through.
    bool extract_cover_image(const QString &file_path, const QString &output_path,
                             const CancelTokenPtr &token = {}) const;
    // Seconds, or 0.0 when the duration cannot be read. Never throws.
    double get_duration(const QString &file_path, const CancelTokenPtr &token = {}) const;

private:
    FFmpegManager &m_ffmpeg;
};

}  // namespace kelvanta
