/*
 * Keeps one FFmpeg detection result on disk as JSON, so that it can be used again while both tools
 * stay the same. A key holds the path, size and modification time of each tool; key_for reads them
 * from the file system, load returns the stored record only for an equal key, and store writes
 * record and key together. There is a single file, so storing for another pair of tools replaces
 * the earlier record. No state is held in memory between calls. Whatever fails along the way ends
 * as an empty result or false, which a caller can treat as a cache miss.
 */
#include "core/ffmpeg/ffmpeg_cache.h"

#include "core/ffmpeg/ffmpeg_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace kelvanta::ffmpeg_cache {

namespace {

// Raised whenever what is stored changes shape or meaning (a parser that now
// reads the tools' listings differently counts): older files are then simply
// not recognised and get replaced.
constexpr int kFormat = 1;

// A cached record of the real FFmpeg is some tens of kilobytes; anything far
// larger is not ours.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

// The file's identity is taken from its metadata alone; its contents are not read. The error_code
// overloads turn a missing or unreadable file into an empty result where the plain ones would
// throw.
std::optional<ToolStamp> stamp_of(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(native, error);
    if (error)
        return std::nullopt;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(native, error);
    if (error)
        return std::nullopt;
    // The epoch of file_time_type is left to the implementation, so this count serves to be
    // compared with another one taken the same way, not to be shown as a date.
    const auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch());
    return ToolStamp{.path = path, .size = qint64(size), .modified_ns = qint64(since_epoch.count())};
}

// 64-bit values travel as decimal text: a JSON number is a double, which
// would round nanoseconds.
QJsonObject stamp_to_json(const ToolStamp &stamp)
{
    // A double holds every whole number only up to 2^53, about 9.0e15, and that many nanoseconds
    // are just 104 days.
    return {{QStringLiteral("path"), stamp.path},
            {QStringLiteral("size"), QString::number(stamp.size)},
            {QStringLiteral("modified_ns"), QString::number(stamp.modified_ns)}};
}

// Reads back what stamp_to_json writes: only text that is a whole decimal number within 64 bits. A
// JSON number, "12x" or an overflowing value gives nothing, never a silent 0.
std::optional<qint64> integer_of(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<ToolStamp> stamp_from_json(const QJsonValue &value)
{
    // A value that is not an object becomes an empty one here, so its fields come out undefined
    // and fail the check below.
    const QJsonObject object = value.toObject();
    const QJsonValue path = object.value(QStringLiteral("path"));
    const std::optional<qint64> size = integer_of(object.value(QStringLiteral("size")));
    const std::optional<qint64> modified = integer_of(object.value(QStringLiteral("modified_ns")));
    if (!path.isString() || !size || !modified)
        return std::nullopt;
    return ToolStamp{.path = path.toString(), .size = *size, .modified_ns = *modified};
}

QJsonArray entries_to_json(const QList<CapabilityEntry> &entries)
{
    QJsonArray array;
    // The pair is told apart by position, name first; entries_from_json reads it in that same
    // order.
    for (const CapabilityEntry &entry : entries)
        array.append(QJsonArray{entry.name, entry.description});
    return array;
}

// Every entry a pair of texts, or nothing at all.
std::optional<QList<CapabilityEntry>> entries_from_json(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<CapabilityEntry> entries;
    const QJsonArray array = value.toArray();
    entries.reserve(array.size());
    for (const QJsonValue &item : array) {
        const QJsonArray pair = item.toArray();
        if (!item.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return std::nullopt;
        entries.append({.name = pair.at(0).toString(), .description = pair.at(1).toString()});
    }
    return entries;
}

// One item that is not text rejects the whole list. An empty array is valid and gives an empty
// list, which is not the same as no result.
std::optional<QStringList> texts_from_json(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        texts.append(item.toString());
    }
    return texts;
}

// The keys must match those info_from_json asks for. A field written here but not read there is
// lost on the way back, and one read there but not written here makes every record unreadable.
QJsonObject info_to_json(const FFmpegInfo &info)
{
    return {{QStringLiteral("available"), info.available},
            {QStringLiteral("ffmpeg_path"), info.ffmpeg_path},
            {QStringLiteral("ffprobe_path"), info.ffprobe_path},
            {QStringLiteral("version"), info.version},
            {QStringLiteral("build_config"), info.build_config},
            {QStringLiteral("is_gpl"), info.is_gpl},
            {QStringLiteral("is_version3"), info.is_version3},
            {QStringLiteral("is_nonfree"), info.is_nonfree},
            {QStringLiteral("libraries"), QJsonArray::fromStringList(info.libraries)},
            {QStringLiteral("codecs"), entries_to_json(info.codecs)},
            {QStringLiteral("formats"), entries_to_json(info.formats)}};
}

// Every key is required with its exact JSON type, so a record is restored whole or not at all: a
// flag stored as 1 or "true" is refused, not converted.
std::optional<FFmpegInfo> info_from_json(const QJsonObject &object)
{
    const auto text = [&object](const char *key) -> std::optional<QString> {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    const auto flag = [&object](const char *key) -> std::optional<bool> {
        const QJsonValue value = object.value(QLatin1String(key));
        return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
    };
    const std::optional<bool> available = flag("available");
    const std::optional<QString> ffmpeg_path = text("ffmpeg_path");
    const std::optional<QString> ffprobe_path = text("ffprobe_path");
    const std::optional<QString> version = text("version");
    const std::optional<QString> build_config = text("build_config");
    const std::optional<bool> is_gpl = flag("is_gpl");
    const std::optional<bool> is_version3 = flag("is_version3");
    const std::optional<bool> is_nonfree = flag("is_nonfree");
    const std::optional<QStringList> libraries = texts_from_json(object.value(QStringLiteral("libraries")));
    const std::optional<QList<CapabilityEntry>> codecs = entries_from_json(object.value(QStringLiteral("codecs")));
    const std::optional<QList<CapabilityEntry>> formats = entries_from_json(object.value(QStringLiteral("formats")));
    if (!available || !ffmpeg_path || !ffprobe_path || !version || !build_config || !is_gpl || !is_version3 ||
        !is_nonfree || !libraries || !codecs || !formats)
        return std::nullopt;
    // Designated initialisers have to follow the order in which the struct declares its fields,
    // which is why this order differs from the one of the keys above.
    return FFmpegInfo{.available = *available,
                      .ffmpeg_path = *ffmpeg_path,
                      .ffprobe_path = *ffprobe_path,
                      .version = *version,
                      .build_config = *build_config,
                      .codecs = *codecs,
                      .formats = *formats,
                      .is_gpl = *is_gpl,
                      .is_version3 = *is_version3,
                      .is_nonfree = *is_nonfree,
                      .libraries = *libraries};
}

}  // namespace

// Both tools must be stamped, since replacing either one can change the result. Take the key
// before running the detection: if a tool is replaced meanwhile, the record then carries the old
// stamp and no longer matches.
std::optional<FFmpegCacheKey> key_for(const QString &ffmpeg_path, const QString &ffprobe_path)
{
    const std::optional<ToolStamp> ffmpeg = stamp_of(ffmpeg_path);
    const std::optional<ToolStamp> ffprobe = stamp_of(ffprobe_path);
    if (!ffmpeg || !ffprobe)
        return std::nullopt;
    return FFmpegCacheKey{.ffmpeg = *ffmpeg, .ffprobe = *ffprobe};
}

// The generic cache folder is shared between applications, hence the subfolder. An empty result
// means there is no such location, and both load and store then give up.
QString file_path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/kelvanta-audio/ffmpeg-detection.json");
}

std::optional<FFmpegInfo> load(const FFmpegCacheKey &key)
{
    const QString path = file_path();
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    // The size is checked before anything is read, which bounds the memory used; a file of exactly
    // 8388608 bytes still passes.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // A missing or non-numeric format turns into -1, which can't equal kFormat.
    if (root.value(QStringLiteral("format")).toInt(-1) != kFormat)
        return std::nullopt;

    const std::optional<ToolStamp> ffmpeg = stamp_from_json(root.value(QStringLiteral("ffmpeg")));
    const std::optional<ToolStamp> ffprobe = stamp_from_json(root.value(QStringLiteral("ffprobe")));
    if (!ffmpeg || !ffprobe || FFmpegCacheKey{.ffmpeg = *ffmpeg, .ffprobe = *ffprobe} != key)
        return std::nullopt;

    std::optional<FFmpegInfo> info = info_from_json(root.value(QStringLiteral("info")).toObject());
    // The record must describe the very binaries of the key, and a usable
    // FFmpeg: an unavailable one is detected again every time.
    if (!info || !info->available || info->ffmpeg_path != key.ffmpeg.path || info->ffprobe_path != key.ffprobe.path)
        return std::nullopt;
    return info;
}

// The paths inside info have to equal those of the key, because load refuses a record where they
// differ.
bool store(const FFmpegCacheKey &key, const FFmpegInfo &info)
{
    const QString path = file_path();
    if (path.isEmpty() || !info.available)
        return false;
    // QSaveFile does not create folders; mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcFfmpeg).noquote() << QStringLiteral("Cannot create the cache folder for ") + path;
        return false;
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("ffmpeg"), stamp_to_json(key.ffmpeg)},
                           {QStringLiteral("ffprobe"), stamp_to_json(key.ffprobe)},
                           {QStringLiteral("info"), info_to_json(info)}};
    // The bytes go to a temporary file that replaces the real one only at commit, so a failure
    // before that leaves the previous record in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcFfmpeg).noquote() << QStringLiteral("Cannot write the FFmpeg cache: ") + file.errorString();
        return false;
    }
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // After a short write commit is not reached, and the temporary file is discarded when the
    // object goes.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFfmpeg).noquote() << QStringLiteral("Cannot write the FFmpeg cache: ") + file.errorString();
        return false;
    }
    return true;
}

}  // namespace kelvanta::ffmpeg_cache
