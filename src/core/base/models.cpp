/*
 * Turns basic audio values into text and back: format names and extensions, the parts of a path,
 * and a probed file's length, size and bit rate as people read them. One switch of format texts
 * serves both directions of the name lookup, so the two cannot drift apart. The path functions
 * build on each other, from last component to extension to stem, and AudioFileInfo takes its name
 * and stem from them.
 */
#include "core/base/models.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace kelvanta {

namespace {

const char *format_value_text(AudioFormat format)
{
    // There is no default case, so a compiler that checks enum switches can report a member added
    // without a text; the return below catches values outside the enum.
    switch (format) {
    case AudioFormat::MP3: return "mp3";
    case AudioFormat::WAV: return "wav";
    case AudioFormat::FLAC: return "flac";
    case AudioFormat::AAC: return "aac";
    case AudioFormat::M4A: return "m4a";
    case AudioFormat::OGG: return "ogg";
    case AudioFormat::OPUS: return "opus";
    }
    return "mp3";
}

// Correctly rounded one-decimal text of a double (exact ties go to even),
// which QString::number does not promise.
QString one_decimal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace

QString audio_format_value(AudioFormat format)
{
    return QString::fromLatin1(format_value_text(format));
}

AudioFormat audio_format_from_value(const QString &value)
{
    // Compares against the text generated for each listed format, so a format left out of
    // ALL_AUDIO_FORMATS could be written but not read back.
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        if (value == QLatin1String(format_value_text(format)))
            return format;
    }
    throw std::invalid_argument("'" + value.toStdString() + "' is not a valid AudioFormat");
}

const QHash<AudioFormat, QString> FORMAT_EXTENSIONS{
    {AudioFormat::MP3, QStringLiteral(".mp3")},  {AudioFormat::WAV, QStringLiteral(".wav")},
    {AudioFormat::FLAC, QStringLiteral(".flac")}, {AudioFormat::AAC, QStringLiteral(".aac")},
    {AudioFormat::M4A, QStringLiteral(".m4a")},  {AudioFormat::OGG, QStringLiteral(".ogg")},
    {AudioFormat::OPUS, QStringLiteral(".opus")},
};

QString format_extension(AudioFormat format)
{
    return FORMAT_EXTENSIONS.value(format, QStringLiteral(".mp3"));
}

QString path_name(const QString &path)
{
#ifdef Q_OS_WIN
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
#else
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
#endif
    // Without a separator cut is -1 and the path is already the name; a path that ends in a
    // separator yields an empty name.
    return cut < 0 ? path : path.mid(cut + 1);
}

QString path_extension(const QString &path)
{
    const QString name = path_name(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    // One character other than a dot before the last dot is enough: "a.tar.gz" gives ".gz", while
    // "..mp3" gives nothing.
    for (qsizetype i = 0; i < dot; ++i) {
        if (name.at(i) != QLatin1Char('.'))
            return name.mid(dot);
    }
    return {};
}

QString path_stem(const QString &path)
{
    const QString name = path_name(path);
    return name.left(name.size() - path_extension(path).size());
}

QString AudioFileInfo::duration_str() const
{
    if (duration <= 0)
        return QStringLiteral("\u2014");
    // The fraction is dropped, not rounded: 3725.9 becomes 3725 and reads "1:02:05".
    const auto total = static_cast<qint64>(duration);
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 seconds = total % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString AudioFileInfo::size_str() const
{
    if (size <= 0)
        return QStringLiteral("\u2014");
    if (size < 1024)
        return QStringLiteral("%1 B").arg(size);
    double value = static_cast<double>(size);
    for (const char *unit : {"KB", "MB", "GB"}) {
        // Divided before the comparison, so 1536 bytes read "1.5 KB" and 1048576 bytes, exactly
        // 1024 KB, move on to "1.0 MB".
        value /= 1024.0;
        if (value < 1024.0)
            return one_decimal(value) + QLatin1Char(' ') + QLatin1String(unit);
    }
    // The value is still in GB here, hence one more division.
    return one_decimal(value / 1024.0) + QStringLiteral(" TB");
}

QString AudioFileInfo::bitrate_str() const
{
    if (bitrate <= 0)
        return QStringLiteral("\u2014");
    return QStringLiteral("%1 kbps").arg(bitrate / 1000);
}

QString AudioFileInfo::name() const
{
    return path_name(path);
}

QString AudioFileInfo::stem() const
{
    return path_stem(path);
}

}  // namespace kelvanta
