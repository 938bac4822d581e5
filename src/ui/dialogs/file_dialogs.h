#pragma once
// The open-file and folder dialogs the pages open, with their titles and
// filter names in the installed language (Qt's own catalogue translates the
// dialog itself). The drop zone, the convert page and the metadata page (for
// its cover picture) are their callers.

#include <QString>
#include <QStringList>

class QWidget;

namespace kelvanta {

// Paths the user chose, empty when the dialog was cancelled.
QStringList select_audio_files(QWidget *parent, bool multiple = true);
QStringList select_video_files(QWidget *parent, bool multiple = true);

// The folder chosen for converted files; empty when cancelled.
QString select_output_folder(QWidget *parent);
// A folder whose audio files are wanted as inputs (empty when cancelled).
QString select_input_folder(QWidget *parent);

// One picture for a cover; empty when cancelled.
QString select_image_file(QWidget *parent);

// Title and filter of the two open-file dialogs, as they open.
QString open_files_title(bool video_mode);
QString open_files_filter(bool video_mode);

// Title and filter of the cover picture dialog.
QString open_image_title();
QString open_image_filter();

}  // namespace kelvanta
