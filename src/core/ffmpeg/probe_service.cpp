/*
 * Turns FFprobe's JSON into the engine's records and has FFmpeg copy out a cover picture. A probe
 * passes the path and cancel token to the manager, takes an empty object as failure, and picks its
 * fields through small readers that settle how absent, textual and malformed values are treated.
 * An absent number becomes 0, while one that is present but unreadable throws ProbeValueError,
 * which the probes let through to their caller. get_duration goes round the throwing readers and
 * falls back on a second, plain-text run. The cover copy first runs probe_audio to learn whether
 * there is a picture.
 */
#include "core/ffmpeg/probe_service.h"

#include "core/ffmpeg/ffmpeg_manager.h"
#include "core/files/safe_output.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QVariant>

#include <limits>

Q_LOGGING_CATEGORY(lcProbe, "kelvanta.audio.probe")

namespace kelvanta {

namespace {

// FFprobe prints most numbers as texts ("44100", "3.024000") and some as JSON
// numbers; both forms are read, anything else is an error.
std::optional<double> real_from(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        // The text "3.024000" gives 3.024, while "N/A" leaves ok false and ends as no value.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// Reads a whole number without passing through double, so large values keep every digit. The
// caller decides whether no value is an error: integer_field throws, is_true falls back on another
// test.
std::optional<qint64> integer_from(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Qt keeps a JSON number written without fraction or exponent as a
        // 64-bit integer; "44100.0" is a real number and is refused.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return variant.toLongLong();
        return std::nullopt;
    }
    if (value.isString()) {
        // The pattern is anchored at both ends, so "44100" and " 44100 " pass but "44100.0" and
        // "N/A" do not.
        static const QRegularExpression digits(QStringLiteral("\\A\\s*[+-]?[0-9]+\\s*\\z"));
        const QString text = value.toString();
        if (digits.match(text).hasMatch()) {
            bool ok = false;
            const qint64 number = text.trimmed().toLongLong(&ok);
            // Enough digits can still overflow 64 bits; ok is then false and the text counts as
            // unreadable instead of giving a wrong number.
            if (ok)
                return number;
        }
    }
    return std::nullopt;
}

// Being marked as not returning lets the field readers end on this call without a return value of
// their own.
[[noreturn]] void conversion_failed(const QString &key, const QJsonValue &value, const char *kind)
{
    // Null, arrays and objects have no text form here, so they show up as "(empty)" in the
    // message, just like an empty string.
    const QString shown = value.toVariant().toString();
    throw ProbeValueError(QStringLiteral("FFprobe value of \"%1\" is not %2: %3")
                              .arg(key, QLatin1String(kind), shown.isEmpty() ? QStringLiteral("(empty)") : shown)
                              .toStdString());
}

double real_field(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Only a missing key counts as 0.0. A key that is there with null or an unreadable text goes
    // on to the throw below.
    if (value.isUndefined())
        return 0.0;
    if (const auto number = real_from(value))
        return *number;
    conversion_failed(key, value, "a number");
}

qint64 integer_field(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return 0;
    if (const auto number = integer_from(value))
        return *number;
    conversion_failed(key, value, "an integer");
}

// Narrows to int with a check, because a plain cast would silently change the value: 3000000000
// fits qint64 but not int, so it throws.
int int_field(const QJsonObject &object, const QString &key)
{
    const qint64 number = integer_field(object, key);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        conversion_failed(key, object.value(key), "an integer in range");
    return static_cast<int>(number);
}

// Does not throw: a missing key and a null both give an empty text, so callers cannot tell the two
// apart. A JSON number is written out as text, so a track of 3 becomes "3".
QString text_field(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    if (value.isUndefined() || value.isNull())
        return {};
    return value.toVariant().toString();
}

// Reads a flag in whichever form it arrives. Null, a missing key, arrays and objects are false.
bool is_true(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    if (value.isString()) {
        const auto number = integer_from(value);
        // Text holding a whole number is judged by its value, so "0" is false and "1" is true;
        // other text is true unless it is empty.
        return number ? *number != 0 : !value.toString().isEmpty();
    }
    return false;
}

// The index comes from the caller, since probe_video and get_audio_streams number streams from
// differently filtered lists. A bad sample rate or channel count throws from int_field and so ends
// the whole listing, not just this record.
AudioStreamRecord stream_record(const QJsonObject &stream, int index)
{
    // A stream without tags gives an empty object here, which leaves language and title empty.
    const QJsonObject tags = stream.value(QLatin1String("tags")).toObject();
    return AudioStreamRecord{
        .index = index,
        .codec = text_field(stream, QStringLiteral("codec_name")),
        .codec_long = text_field(stream, QStringLiteral("codec_long_name")),
        .sample_rate = int_field(stream, QStringLiteral("sample_rate")),
        .channels = int_field(stream, QStringLiteral("channels")),
        .language = text_field(tags, QStringLiteral("language")),
        .title = text_field(tags, QStringLiteral("title")),
    };
}

qint64 file_size(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

}  // namespace

// Fills the record in layers: the container's values first, then those of the first audio stream,
// which replace title and artist where it has its own. A malformed number anywhere on the way
// throws, so no half-filled record is returned.
std::optional<AudioFileInfo> ProbeService::probe_audio(const QString &file_path, const CancelTokenPtr &token) const
{
    if (!safe_output::is_regular_file(file_path)) {
        qCCritical(lcProbe).noquote() << "File not found:" << file_path;
        return std::nullopt;
    }
    // Format and streams are asked for in one run, so both halves of the record describe the file
    // at the same moment.
    const QJsonObject data =
        m_ffmpeg.run_ffprobe_json({QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                                   safe_output::tool_path(file_path)},
                                  30.0, token);
    if (data.isEmpty()) {
        qCCritical(lcProbe).noquote() << "Failed to probe file:" << file_path;
        return std::nullopt;
    }

    AudioFileInfo info{.path = file_path};
    info.size = file_size(file_path);

    const QJsonObject format = data.value(QLatin1String("format")).toObject();
    info.format_name = text_field(format, QStringLiteral("format_name"));
    info.format_long = text_field(format, QStringLiteral("format_long_name"));
    info.duration = real_field(format, QStringLiteral("duration"));
    info.bitrate = integer_field(format, QStringLiteral("bit_rate"));

    const QJsonObject tags = format.value(QLatin1String("tags")).toObject();
    info.title = text_field(tags, QStringLiteral("title"));
    info.artist = text_field(tags, QStringLiteral("artist"));
    info.album = text_field(tags, QStringLiteral("album"));
    info.genre = text_field(tags, QStringLiteral("genre"));
    info.track = text_field(tags, QStringLiteral("track"));
    // "date" wins whenever it is present, even empty.
    info.year = tags.contains(QLatin1String("date")) ? text_field(tags, QStringLiteral("date"))
                                                     : text_field(tags, QStringLiteral("year"));

    const QJsonArray streams = data.value(QLatin1String("streams")).toArray();
    // The audio streams are gathered in two shapes: JSON objects for the readers below, and
    // variant maps that go out with the record.
    QList<QJsonObject> audio;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("codec_type")).toString() == QLatin1String("audio")) {
            audio.append(stream);
            info.audio_streams.append(stream.toVariantMap());
        }
    }
    // Without an audio stream the codec fields keep their defaults, and the call still succeeds
    // with what the container gave.
    if (!audio.isEmpty()) {
        const QJsonObject &first = audio.first();
        info.codec = text_field(first, QStringLiteral("codec_name"));
        info.codec_long = text_field(first, QStringLiteral("codec_long_name"));
        info.sample_rate = int_field(first, QStringLiteral("sample_rate"));
        info.channels = int_field(first, QStringLiteral("channels"));
        const QJsonObject stream_tags = first.value(QLatin1String("tags")).toObject();
        const QString stream_title = text_field(stream_tags, QStringLiteral("title"));
        const QString stream_artist = text_field(stream_tags, QStringLiteral("artist"));
        // Some containers, Ogg among them, carry their tags on the stream instead of the
        // container. Only a non-empty text replaces the container's, so a stream with an empty
        // title does not wipe out a good one.
        if (!stream_title.isEmpty())
            info.title = stream_title;
        if (!stream_artist.isEmpty())
            info.artist = stream_artist;
    }

    // A cover is a video stream flagged attached_pic. The flag has to be tested, because an
    // ordinary film track is a video stream too and must not count as a cover.
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("codec_type")).toString() != QLatin1String("video"))
            continue;
        const QJsonObject disposition = stream.value(QLatin1String("disposition")).toObject();
        if (is_true(disposition.value(QLatin1String("attached_pic")))) {
            info.has_cover = true;
            break;
        }
    }
    return info;
}

// A file without audio still gives a record, with has_audio false; no value means that the file or
// the probe failed.
std::optional<VideoProbeRecord> ProbeService::probe_video(const QString &file_path, const CancelTokenPtr &token) const
{
    if (!safe_output::is_regular_file(file_path)) {
        qCCritical(lcProbe).noquote() << "File not found:" << file_path;
        return std::nullopt;
    }
    const QJsonObject data =
        m_ffmpeg.run_ffprobe_json({QStringLiteral("-show_format"), QStringLiteral("-show_streams"),
                                   safe_output::tool_path(file_path)},
                                  30.0, token);
    if (data.isEmpty())
        return std::nullopt;

    VideoProbeRecord record{.path = file_path};
    const QJsonObject format = data.value(QLatin1String("format")).toObject();
    record.format_name = text_field(format, QStringLiteral("format_name"));
    record.duration = real_field(format, QStringLiteral("duration"));
    record.size = file_size(file_path);

    const QJsonArray streams = data.value(QLatin1String("streams")).toArray();
    // The position counts streams of every type, because this probe does not filter them: with
    // video first and audio second, the audio record gets index 1.
    for (qsizetype position = 0; position < streams.size(); ++position) {
        const QJsonObject stream = streams.at(position).toObject();
        if (stream.value(QLatin1String("codec_type")).toString() == QLatin1String("audio"))
            record.audio_streams.append(stream_record(stream, static_cast<int>(position)));
    }
    record.has_audio = !record.audio_streams.isEmpty();
    return record;
}

// FFprobe filters the streams itself here, so the array holds audio only. No file check comes
// first; a path that cannot be probed ends as an empty list.
QList<AudioStreamRecord> ProbeService::get_audio_streams(const QString &file_path, const CancelTokenPtr &token) const
{
    const QJsonObject data = m_ffmpeg.run_ffprobe_json({QStringLiteral("-show_streams"), QStringLiteral("-select_streams"),
                                                        QStringLiteral("a"), safe_output::tool_path(file_path)},
                                                       30.0, token);
    QList<AudioStreamRecord> records;
    if (data.isEmpty())
        return records;
    const QJsonArray streams = data.value(QLatin1String("streams")).toArray();
    for (qsizetype position = 0; position < streams.size(); ++position) {
        const QJsonObject stream = streams.at(position).toObject();
        // FFprobe's own index refers to the whole file. In a file with video at 0 and audio at 1,
        // the audio sits at position 0 of this filtered array but has index 1. The position serves
        // only when the key is missing.
        const int index = stream.contains(QLatin1String("index")) ? int_field(stream, QStringLiteral("index"))
                                                                   : static_cast<int>(position);
        records.append(stream_record(stream, index));
    }
    return records;
}

// May throw ProbeValueError, since probe_audio reads all its fields on the way to has_cover.
bool ProbeService::extract_cover_image(const QString &file_path, const QString &output_path,
                                       const CancelTokenPtr &token) const
{
    if (!safe_output::is_regular_file(file_path))
        return false;
    const auto info = probe_audio(file_path, token);
    if (!info || !info->has_cover)
        return false;
    // Stream copy writes the picture's bytes as they are stored, without encoding them again.
    const CommandResult result = m_ffmpeg.run_ffmpeg(
        {QStringLiteral("-i"), safe_output::tool_path(file_path), QStringLiteral("-map"), QStringLiteral("0:v:0"),
         QStringLiteral("-c"), QStringLiteral("copy"), safe_output::tool_path(output_path)},
        {}, 0.0, 30.0, token);
    return result.returncode == 0;
}

// Tries JSON first and plain output second. A well-formed answer that simply lacks a duration
// settles the matter at 0.0; an empty document or an unreadable value leads to the second run.
double ProbeService::get_duration(const QString &file_path, const CancelTokenPtr &token) const
{
    const QJsonObject data =
        m_ffmpeg.run_ffprobe_json({QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
                                   safe_output::tool_path(file_path)},
                                  30.0, token);
    if (!data.isEmpty()) {
        const QJsonValue format = data.value(QLatin1String("format"));
        if (format.isUndefined())
            return 0.0;
        if (format.isObject()) {
            const QJsonValue duration = format.toObject().value(QLatin1String("duration"));
            if (duration.isUndefined())
                return 0.0;
            // Uses real_from directly, not real_field, so that a duration of "N/A" falls through
            // to the plain run instead of throwing.
            if (const auto seconds = real_from(duration))
                return *seconds;
        }
    }

    const CommandResult plain = m_ffmpeg.run_ffprobe({QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
                                                      QStringLiteral("-of"),
                                                      QStringLiteral("default=noprint_wrappers=1:nokey=1"),
                                                      safe_output::tool_path(file_path)},
                                                     30.0, token);
    if (plain.returncode != 0)
        return 0.0;
    bool ok = false;
    // The output is the bare value and a line end: "3.024000" and a newline give 3.024, and "N/A"
    // gives 0.0.
    const double seconds = plain.stdout_text.trimmed().toDouble(&ok);
    return ok ? seconds : 0.0;
}

}  // namespace kelvanta
