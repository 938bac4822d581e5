#pragma once
// The pattern shared by the convert, extract and volume pages: a list of
// files without duplicates, a settings card with the output format and its
// quality (or the whole encoder settings), and one action button.
// Subclasses add their own settings and build their request.

#include "ui/views/tool_page.h"

#include <QStringList>

class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kelvanta {

class AudioDropZone;
class EncoderSettingsWidget;
class FFmpegNotice;

// The texts a subclass gives its page, already in the shown language.
struct BatchViewTexts {
    QString title;
    QString subtitle;
    QString drop_heading;
    QString settings_title;
    QString action;
};

// How a subclass wants the shared parts.
struct BatchViewOptions {
    bool video_mode = false;    // the drop zone takes videos too
    bool full_encoder = false;  // rate, channels, MP3 quality levels, FLAC level
    // The drop zone stays above the list instead of giving way to it.
    bool drop_stays = false;
};

class BatchView : public ToolPage {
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
    EncoderSettingsWidget *encoder = nullptr;  // with full_encoder only
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;

    bool has_input() const override { return !files.isEmpty(); }
    void add_files(const QStringList &paths) override { _on_files(paths); }

public Q_SLOTS:
    void _on_files(const QStringList &paths);
    void _clear();

protected:
    BatchView(const BatchViewOptions &options, QWidget *parent);

    // Subclasses call it from their own retranslation.
    void set_page_texts(const BatchViewTexts &texts);
    void changeEvent(QEvent *event) override;

    // The settings card's column; position 1 is right under its title.
    QVBoxLayout *settings_layout = nullptr;

private:
    void _retranslate_ui();

    bool m_drop_stays = false;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_settings_title = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;
};

}  // namespace kelvanta
