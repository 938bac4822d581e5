#pragma once
// Settings of the program other than the language (see i18n.h), stored in
// the user's settings. Read on every call, so a change applies to the next
// operation. GUI thread.

#include "core/base/models.h"

#include <QRect>
#include <QSettings>
#include <QString>

#include <optional>

namespace kelvanta {

// The program's own settings file in the user's settings.
QSettings user_settings();

// How many files a batch works on at once, from 1 to 16; by default one per
// processor core.
int batch_jobs_setting();
void save_batch_jobs_setting(int jobs);

// The folder the user last chose a file or folder in, where the next file
// dialog opens; the home folder until then, or when it is gone.
QString last_folder_setting();
// Remembers `folder` (or the folder of a file path given instead).
void save_last_folder_setting(const QString &folder);

// Where the main window was, its frame excluded, when it last closed
// unmaximized; nothing before the first close.
std::optional<QRect> window_geometry_setting();
void save_window_geometry_setting(const QRect &geometry);

// The volume page's loudness choices, as the user last left them; the
// defaults of VolumeSettings until then.
struct VolumeChoices {
    double ceiling_dbtp = VolumeSettings{}.ceiling_dbtp;
    bool limiter = VolumeSettings{}.limiter;
    bool force = VolumeSettings{}.force;
    AlbumGrouping grouping = VolumeSettings{}.grouping;
};
VolumeChoices volume_choices_setting();
void save_volume_choices_setting(const VolumeChoices &choices);

}  // namespace kelvanta
