/*
 * Wraps Qt's ready-made dialogs for choosing audio, video, a cover picture or a folder. Each one
 * blocks until the user answers and opens at the stored last folder, which the pages thus share.
 * Titles and filters are translated at each call, so a language switch shows the next time a
 * dialog opens. Audio and video go through one helper and differ only in its mode flag.
 */
#include "ui/dialogs/file_dialogs.h"

#include "ui/preferences.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace kelvanta {

namespace {

QStringList open_files(QWidget *parent, bool video_mode, bool multiple)
{
    const QString title = open_files_title(video_mode);
    const QString filter = open_files_filter(video_mode);
    // The single choice is wrapped in a list of one, so both modes share the steps below.
    const QStringList chosen = multiple ? QFileDialog::getOpenFileNames(parent, title, last_folder_setting(), filter)
                                        : QStringList{QFileDialog::getOpenFileName(parent, title, last_folder_setting(), filter)};
    // Cancelling gives an empty list in the multiple mode but a list holding one empty string in
    // the single mode. Both become an empty list, and the stored folder is left alone.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return {};
    save_last_folder_setting(chosen.first());
    return chosen;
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
        // Qt reads the patterns from between the parentheses, so a translation has to keep (%1).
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
    const QString chosen = QFileDialog::getOpenFileName(parent, open_image_title(), last_folder_setting(), open_image_filter());
    save_last_folder_setting(chosen);
    return chosen;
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

QString select_input_folder(QWidget *parent)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("FileDialogs", "Carpeta con audios"), last_folder_setting());
    save_last_folder_setting(chosen);
    return chosen;
}

QString select_output_folder(QWidget *parent)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("FileDialogs", "Carpeta de salida"), last_folder_setting());
    save_last_folder_setting(chosen);
    return chosen;
}

}  // namespace kelvanta
