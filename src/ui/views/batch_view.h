#pragma once
// The pattern shared by the extract and volume pages: a list of files
// without duplicates that replaces the drop zone once filled, a settings card
// ending in format and bit rate, and one action button. Subclasses add their
// own settings and their request.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kelvanta {

class AudioDropZone;
class FFmpegNotice;

// The texts a subclass gives its page, already in the shown language.
struct BatchViewTexts {
    QString title;
    QString subtitle;
    QString drop_heading;
    QString settings_title;
    QString action;
};

class BatchView : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchView)

public:
    QStringList files;  // arrival order, each path once
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *list_frame = nullptr;
    QListWidget *file_list = nullptr;
    QPushButton *clear_btn = nullptr;
    QLabel *count_label = nullptr;
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;

public Q_SLOTS:
    void _on_files(const QStringList &paths);
    void _clear();

Q_SIGNALS:
    void filesSelected(const QStringList &paths);

protected:
    BatchView(bool video_mode, QWidget *parent);

    // Subclasses call it from their own retranslation.
    void set_page_texts(const BatchViewTexts &texts);
    void changeEvent(QEvent *event) override;

    // The settings card's column; position 1 is right under its title.
    QVBoxLayout *settings_layout = nullptr;

private:
    void _retranslate_ui();

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_settings_title = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;
};

}  // namespace kelvanta
