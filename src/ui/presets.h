#pragma once
// Named output settings for the convert page: three ready ones and those the
// user saved, stored in the user's settings (group "presets", one entry per
// name). A saved one also keeps how outputs are named and which files are
// left alone; the ready ones only choose an encoding and leave those as the
// page has them. GUI thread.

#include "core/audio/encoders.h"
#include "core/base/models.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvanta {

// The convert page's choices beside the encoding.
struct PresetOptions {
    QString pattern;  // output names from tags; empty: each keeps its input's name
    bool skip_existing = false;
    bool copy_covers = false;

    bool operator==(const PresetOptions &) const = default;
};

struct Preset {
    QString name;
    AudioFormat format = AudioFormat::MP3;
    EncoderSettings encoder;
    bool ready = false;  // one of the program's own; cannot be replaced or removed
    // Absent for the ready presets: applying one leaves these choices alone.
    // A saved entry from before they were stored reads as the defaults.
    std::optional<PresetOptions> options;

    bool operator==(const Preset &) const = default;
};

// "MP3 V0", "Opus 128 kbps" and "FLAC".
QList<Preset> ready_presets();
// The ready presets, then the saved ones in name order.
QList<Preset> all_presets();
// The preset named `name` (ready or saved), if there is one.
std::optional<Preset> find_preset(const QString &name);
// Stores `preset` under its name, replacing a saved one of that name. A
// blank name or the name of a ready preset is refused (false).
bool save_preset(const Preset &preset);
// Forgets a saved preset; false when there was none of that name.
bool remove_preset(const QString &name);

}  // namespace kelvanta
