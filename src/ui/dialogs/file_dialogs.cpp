#include "ui/dialogs/file_dialogs.h"

#include "ui/i18n.h"

#include <QFileDialog>

namespace kelvanta {

namespace {

QStringList open_files(QWidget *parent, const QString &title, const QString &filter, bool multiple)
{
    if (multiple)
        return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

}  // namespace

QStringList select_audio_files(QWidget *parent, bool multiple)
{
    return open_files(parent, tr(QStringLiteral("Seleccionar archivo de audio")),
                      tr(QStringLiteral("Archivos de audio")) +
                          QStringLiteral(" (*.mp3 *.wav *.flac *.aac *.m4a *.ogg *.opus)"),
                      multiple);
}

QStringList select_video_files(QWidget *parent, bool multiple)
{
    return open_files(parent, tr(QStringLiteral("Seleccionar archivo de video")),
                      tr(QStringLiteral("Archivos de video")) +
                          QStringLiteral(" (*.mp4 *.mkv *.avi *.mov *.wmv *.flv *.webm)"),
                      multiple);
}

}  // namespace kelvanta
