#pragma once
// The page that converts one or many audio files. It collects files and
// output choices and emits one convert request; the main window owns it,
// forwards the request and decides whether `go` is enabled.

#include "ui/operation_controller.h"  // OperationRequest

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvanta {

class AudioDropZone;
class EncoderSettingsWidget;
class FFmpegNotice;

class ConvertView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConvertView)

public:
    explicit ConvertView(QWidget *parent = nullptr);

    QStringList files;  // arrival order, each path once
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *list_frame = nullptr;
    QListWidget *file_list = nullptr;
    QPushButton *clear_btn = nullptr;
    QLabel *count_label = nullptr;
    EncoderSettingsWidget *encoder = nullptr;  // format, quality, rate and channels
    // The encoder widget's own combos, named as the window and tests know them.
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QComboBox *sr = nullptr;
    QComboBox *ch = nullptr;
    QLineEdit *folder_edit = nullptr;
    QCheckBox *ow = nullptr;
    QPushButton *go = nullptr;

public Q_SLOTS:
    // Adds the paths not yet listed; also called by the window with the
    // files dropped on the home page.
    void _on_files(const QStringList &paths);
    void _clear();
    void _pick_folder();
    void _convert();

Q_SIGNALS:
    void filesSelected(const QStringList &paths);
    void conversionRequested(const kelvanta::OperationRequest &request);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_settings_title = nullptr;
    QLabel *m_folder_label = nullptr;
    QPushButton *m_pick_button = nullptr;
};

}  // namespace kelvanta
