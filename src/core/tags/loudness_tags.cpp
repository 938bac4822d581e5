#include "core/tags/loudness_tags.h"

#include "core/base/models.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kelvanta {

namespace {

const QString kTrackGain = QStringLiteral("REPLAYGAIN_TRACK_GAIN");
const QString kTrackPeak = QStringLiteral("REPLAYGAIN_TRACK_PEAK");
const QString kAlbumGain = QStringLiteral("REPLAYGAIN_ALBUM_GAIN");
const QString kAlbumPeak = QStringLiteral("REPLAYGAIN_ALBUM_PEAK");
const QString kR128TrackGain = QStringLiteral("R128_TRACK_GAIN");
const QString kR128AlbumGain = QStringLiteral("R128_ALBUM_GAIN");

// Players read these exact forms: a dot, ASCII minus, "dB" after a space.
// The gain is rounded before it is written, so that one that rounds to
// nothing does not read "-0.00 dB".
QString replaygain_gain(double lufs)
{
    const double gain = std::round((REPLAYGAIN_REFERENCE_LUFS - lufs) * 100.0) / 100.0;
    return QString::number(gain == 0.0 ? 0.0 : gain, 'f', 2) + QStringLiteral(" dB");
}

QString replaygain_peak(double peak)
{
    return QString::number(peak, 'f', 6);
}

// Q7.8 fixed point: 256ths of a dB, in the range of a signed 16-bit number.
QString r128_gain(double lufs)
{
    const double steps = std::round((OPUS_R128_REFERENCE_LUFS - lufs) * 256.0);
    return QString::number(static_cast<int>(std::clamp(steps, -32768.0, 32767.0)));
}

bool is_level(double lufs)
{
    return std::isfinite(lufs);
}

bool is_peak(double peak)
{
    return std::isfinite(peak) && peak >= 0.0;
}

bool writable(const LoudnessTagValues &values)
{
    return is_level(values.track_lufs) && is_peak(values.track_peak) &&
           (!values.album_lufs || is_level(*values.album_lufs)) && (!values.album_peak || is_peak(*values.album_peak));
}

LoudnessTagScheme scheme_of(AudioFormat format)
{
    return format == AudioFormat::OPUS ? LoudnessTagScheme::OpusR128 : LoudnessTagScheme::ReplayGain;
}

// The tag edit that leaves the file with `values` in `scheme` and nothing
// that contradicts them; `stale` names tags of the other scheme the file
// holds beyond the usual ones.
QMap<QString, QString> loudness_fields(LoudnessTagScheme scheme, const LoudnessTagValues &values,
                                       const QStringList &stale)
{
    QMap<QString, QString> fields;
    for (const QString &name : stale)
        fields.insert(name, QString());
    if (scheme == LoudnessTagScheme::OpusR128) {
        for (const QString &name : REPLAYGAIN_TAG_NAMES)
            fields.insert(name, QString());
        fields.insert(kR128TrackGain, r128_gain(values.track_lufs));
        fields.insert(kR128AlbumGain, values.album_lufs ? r128_gain(*values.album_lufs) : QString());
        return fields;
    }
    fields.insert(kR128TrackGain, QString());
    fields.insert(kR128AlbumGain, QString());
    // The reference loudness, when a scanner wrote one, is that of the gains replaced here.
    for (const QString &name : REPLAYGAIN_TAG_NAMES)
        fields.insert(name, QString());
    fields.insert(kTrackGain, replaygain_gain(values.track_lufs));
    fields.insert(kTrackPeak, replaygain_peak(values.track_peak));
    if (values.album_lufs) {
        fields.insert(kAlbumGain, replaygain_gain(*values.album_lufs));
        if (values.album_peak)
            fields.insert(kAlbumPeak, replaygain_peak(*values.album_peak));
    }
    return fields;
}

// Whether a stored text reads as a gain of the scheme: what players accept.
bool is_gain(LoudnessTagScheme scheme, const QString &text)
{
    if (scheme == LoudnessTagScheme::OpusR128) {
        static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
        if (!integer.match(text).hasMatch())
            return false;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok && value >= -32768 && value <= 32767;
    }
    static const QRegularExpression decibels(QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*(dB)?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return decibels.match(text).hasMatch();
}

}  // namespace

std::optional<LoudnessTagScheme> loudness_tag_scheme(const QString &path)
{
    const TagFormatResult read = read_tag_format(path);
    if (!read.format)
        return std::nullopt;
    return scheme_of(*read.format);
}

TagWriteResult write_loudness_tags(const QString &path, const LoudnessTagValues &values)
{
    if (!writable(values)) {
        return {.message = QCoreApplication::translate(
                    "Engine", "No hay una sonoridad medible que escribir en %1; el archivo no se modificó.")
                               .arg(path_name(path))};
    }
    const TagFormatResult read = read_tag_format(path);
    if (!read.format) {
        return {.message = QCoreApplication::translate("Engine", "No se pudieron escribir las etiquetas de %1: %2")
                               .arg(path_name(path), read.error)};
    }
    const LoudnessTagScheme scheme = scheme_of(*read.format);
    // Beyond the names every writer uses, the other scheme has a few that
    // some write ("REPLAYGAIN_TRACK_RANGE"): all of them go.
    const QString other_prefix =
        scheme == LoudnessTagScheme::OpusR128 ? QStringLiteral("REPLAYGAIN_") : QStringLiteral("R128_");
    const QStringList stale = read_other_field_names(path, other_prefix).value_or(QStringList());
    return write_tags_safely(path, TagEdit{.other_fields = loudness_fields(scheme, values, stale)});
}

bool holds_loudness_tags(const QString &path, bool with_album)
{
    const std::optional<LoudnessTagScheme> scheme = loudness_tag_scheme(path);
    if (!scheme)
        return false;
    const bool opus = *scheme == LoudnessTagScheme::OpusR128;
    QStringList names{opus ? kR128TrackGain : kTrackGain};
    if (with_album)
        names << (opus ? kR128AlbumGain : kAlbumGain);
    const std::optional<QMap<QString, QString>> stored = read_other_fields_as_written(path, names);
    return stored && std::all_of(names.cbegin(), names.cend(), [&](const QString &name) {
               return stored->contains(name) && is_gain(*scheme, stored->value(name));
           });
}

}  // namespace kelvanta
