#pragma once
// The open-file and folder dialogs the pages open, with their titles and
// filter names in the installed language (Qt's own catalogue translates the
// dialog itself). The drop zone and the convert page are their callers.

#include <QString>
#include <QStringList>

class QWidget;

namespace kelvanta {

// Paths the user chose, empty when the dialog was cancelled.
QStringList select_audio_files(QWidget *parent, bool multiple = true);
QStringList select_video_files(QWidget *parent, bool multiple = true);

// The folder chosen for converted files; empty when cancelled.
QString select_output_folder(QWidget *parent);

// Title and filter of the two open-file dialogs, as they open.
QString open_files_title(bool video_mode);
QString open_files_filter(bool video_mode);

}  // namespace kelvanta
