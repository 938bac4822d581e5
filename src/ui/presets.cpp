/*
 * Combines a fixed list of presets with those kept in the user's settings, where each saved one is
 * a subgroup of "presets" keyed by its encoded name. Reading walks the subgroups, drops entries
 * that cannot be understood and sorts the rest. Lookups go through the combined list, while saving
 * and removing work on the subgroups directly. Nothing is cached, so a save or removal shows in
 * the next listing.
 */
#include "ui/presets.h"

#include "ui/preferences.h"

#include <QSettings>

#include <algorithm>

namespace kelvanta {

namespace {

const QString kGroup = QStringLiteral("presets");

// Settings keys hold no slashes; the name is kept as a value of its own.
QString entry_key(const QString &name)
{
    // "A/B" becomes "412f42". Names that differ only in case get different keys, even where the
    // settings store ignores case in keys.
    return QString::fromLatin1(name.toUtf8().toHex());
}

// Expects `settings` to be inside the entry's own group already, and leaves it there for the
// caller to close.
std::optional<Preset> read_entry(QSettings &settings)
{
    const QString name = settings.value(QStringLiteral("name")).toString();
    AudioFormat format = AudioFormat::MP3;
    try {
        format = audio_format_from_value(settings.value(QStringLiteral("format")).toString());
    } catch (const std::exception &) {
        return std::nullopt;  // written by something else: not offered
    }
    if (name.trimmed().isEmpty())
        return std::nullopt;
    Preset preset{.name = name, .format = format};
    preset.encoder.sample_rate = settings.value(QStringLiteral("sample_rate"), 0).toInt();
    preset.encoder.channels = settings.value(QStringLiteral("channels"), 0).toInt();
    preset.encoder.bitrate = settings.value(QStringLiteral("bitrate"), 0).toInt();
    // Presence is tested because 0 is a real quality (MP3 V0 uses it) and must not be confused
    // with no choice.
    if (settings.contains(QStringLiteral("vbr_quality")))
        preset.encoder.vbr_quality = settings.value(QStringLiteral("vbr_quality")).toInt();
    if (settings.contains(QStringLiteral("compression_level")))
        preset.encoder.compression_level = settings.value(QStringLiteral("compression_level")).toInt();
    preset.options = PresetOptions{
        .pattern = settings.value(QStringLiteral("pattern")).toString(),
        .skip_existing = settings.value(QStringLiteral("skip_existing"), false).toBool(),
        .copy_covers = settings.value(QStringLiteral("copy_covers"), false).toBool(),
    };
    return preset;
}

QList<Preset> saved_presets()
{
    QSettings settings = user_settings();
    settings.beginGroup(kGroup);
    QList<Preset> saved;
    for (const QString &key : settings.childGroups()) {
        settings.beginGroup(key);
        if (std::optional<Preset> preset = read_entry(settings))
            saved.append(*preset);
        // Closed for rejected entries too; otherwise the next beginGroup() would nest inside this
        // one.
        settings.endGroup();
    }
    // The groups come ordered by their keys, not as a reader of the names would sort them.
    std::sort(saved.begin(), saved.end(),
              [](const Preset &a, const Preset &b) { return a.name.localeAwareCompare(b.name) < 0; });
    return saved;
}

}  // namespace

QList<Preset> ready_presets()
{
    // Bitrates are in bits per second: 128000 is 128 kbps.
    return {
        Preset{.name = QStringLiteral("MP3 V0"), .format = AudioFormat::MP3, .encoder = {.vbr_quality = 0}, .ready = true},
        Preset{.name = QStringLiteral("Opus 128 kbps"), .format = AudioFormat::OPUS, .encoder = {.bitrate = 128000},
               .ready = true},
        Preset{.name = QStringLiteral("FLAC"), .format = AudioFormat::FLAC, .ready = true},
    };
}

QList<Preset> all_presets()
{
    return ready_presets() + saved_presets();
}

std::optional<Preset> find_preset(const QString &name)
{
    // The match is exact, case included. Ready presets come first, so one of them wins over a
    // saved entry with the same name.
    for (const Preset &preset : all_presets()) {
        if (preset.name == name)
            return preset;
    }
    return std::nullopt;
}

bool save_preset(const Preset &preset)
{
    // " Rock " is saved as "Rock", and has to be looked up or removed by that trimmed name.
    const QString name = preset.name.trimmed();
    if (name.isEmpty())
        return false;
    // Case is ignored here, so "mp3 v0" is refused as well.
    for (const Preset &ready : ready_presets()) {
        if (ready.name.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    }
    QSettings settings = user_settings();
    settings.beginGroup(kGroup);
    // Clears the old entry first: the optional values below are written only when set, so a
    // previous vbr_quality would otherwise survive the replacement.
    settings.remove(entry_key(name));
    settings.beginGroup(entry_key(name));
    settings.setValue(QStringLiteral("name"), name);
    settings.setValue(QStringLiteral("format"), audio_format_value(preset.format));
    settings.setValue(QStringLiteral("sample_rate"), preset.encoder.sample_rate);
    settings.setValue(QStringLiteral("channels"), preset.encoder.channels);
    settings.setValue(QStringLiteral("bitrate"), preset.encoder.bitrate);
    if (preset.encoder.vbr_quality)
        settings.setValue(QStringLiteral("vbr_quality"), *preset.encoder.vbr_quality);
    if (preset.encoder.compression_level)
        settings.setValue(QStringLiteral("compression_level"), *preset.encoder.compression_level);
    // A preset without options is stored with the defaults, so it reads back with options present
    // and applying it sets those choices.
    const PresetOptions options = preset.options.value_or(PresetOptions{});
    settings.setValue(QStringLiteral("pattern"), options.pattern);
    settings.setValue(QStringLiteral("skip_existing"), options.skip_existing);
    settings.setValue(QStringLiteral("copy_covers"), options.copy_covers);
    settings.endGroup();
    settings.endGroup();
    // Writes now instead of at some later moment, so that status() can report a failed write to
    // the caller.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool remove_preset(const QString &name)
{
    QSettings settings = user_settings();
    settings.beginGroup(kGroup);
    // remove() does not tell whether anything was there, so the key is checked first. A ready
    // preset's name normally has no entry and gives false.
    if (!settings.childGroups().contains(entry_key(name)))
        return false;
    settings.remove(entry_key(name));
    return true;
}

}  // namespace kelvanta
