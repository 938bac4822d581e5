#pragma once
// The open-file dialogs of the application, with their translated titles and
// their one filter each. The drop zone is their caller.

#include <QString>
#include <QStringList>

class QWidget;

namespace kelvanta {

// Paths the user chose, empty when the dialog was cancelled.
QStringList select_audio_files(QWidget *parent, bool multiple = true);
QStringList select_video_files(QWidget *parent, bool multiple = true);

}  // namespace kelvanta
