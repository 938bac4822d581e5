#include "ui/dialogs/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace kelvanta {

namespace {

QStringList open_files(QWidget *parent, bool video_mode, bool multiple)
{
    const QString title = open_files_title(video_mode);
    const QString filter = open_files_filter(video_mode);
    if (multiple)
        return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

}  // namespace

QString open_files_title(bool video_mode)
{
    return video_mode ? QCoreApplication::translate("FileDialogs", "Seleccionar archivo de video")
                      : QCoreApplication::translate("FileDialogs", "Seleccionar archivo de audio");
}

QString open_files_filter(bool video_mode)
{
    // The patterns stay out of the translation: only the name is words.
    if (video_mode) {
        return QCoreApplication::translate("FileDialogs", "Archivos de video (%1)")
            .arg(QStringLiteral("*.mp4 *.mkv *.avi *.mov *.wmv *.flv *.webm"));
    }
    return QCoreApplication::translate("FileDialogs", "Archivos de audio (%1)")
        .arg(QStringLiteral("*.mp3 *.wav *.flac *.aac *.m4a *.ogg *.opus"));
}

QStringList select_audio_files(QWidget *parent, bool multiple)
{
    return open_files(parent, false, multiple);
}

QStringList select_video_files(QWidget *parent, bool multiple)
{
    return open_files(parent, true, multiple);
}

QString select_image_file(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, open_image_title(), QString(), open_image_filter());
}

QString open_image_title()
{
    return QCoreApplication::translate("FileDialogs", "Seleccionar imagen de carátula");
}

QString open_image_filter()
{
    // JPEG and PNG are the two kinds every tag format's picture frame is read back as.
    return QCoreApplication::translate("FileDialogs", "Imágenes (%1)")
        .arg(QStringLiteral("*.jpg *.jpeg *.png"));
}

QString select_output_folder(QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, QCoreApplication::translate("FileDialogs", "Carpeta de salida"),
                                             QString());
}

}  // namespace kelvanta
