#pragma once
// The pattern shared by the convert, extract and volume pages: a list of
// files without duplicates, a settings card with the output format and its
// quality (or the whole encoder settings), and one action button.
// Subclasses add their own settings and build their request.

#include "core/files/folder_scan.h"
#include "ui/views/tool_page.h"

#include <QList>
#include <QStringList>

#include <functional>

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
class FolderWalk;
class WalkStatus;

// The texts a subclass gives its page, already in the shown language.
struct BatchViewTexts {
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
    // Folders are taken (dropped or through "Añadir carpeta…") and walked
    // off the GUI thread, the count found shown as it grows.
    bool folders = false;
    // A folder stays one entry of the list, standing for every audio file
    // below it (the operation walks it again and keeps the tree below its
    // output folder); otherwise its files take its place in the list.
    bool keep_folders = false;
};

class BatchView : public ToolPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchView)

public:
    // Files to work on, and no walk still looking for more.
    bool has_input() const override;
    void add_files(const QStringList &paths) override { _on_files(paths); }

Q_SIGNALS:
    // sources() changed (keep_folders only).
    void sourcesChanged();

protected:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    BatchView(const BatchViewOptions &options, QWidget *parent);

    // The shared parts, for the subclasses.
    QStringList files;  // arrival order, each path once
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *list_frame = nullptr;
    QListWidget *file_list = nullptr;
    QPushButton *add_btn = nullptr;     // "Añadir archivos…", under the list
    // What add_btn asks for the files with: the open-files dialog.
    std::function<QStringList()> choose_files;
    QPushButton *remove_btn = nullptr;  // the selected rows (the Delete key too)
    QPushButton *clear_btn = nullptr;
    QLabel *count_label = nullptr;
    EncoderSettingsWidget *encoder = nullptr;  // with full_encoder only
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;
    // With folders only: the button that adds one, its walk and what the
    // page says about it.
    QPushButton *add_folder_btn = nullptr;
    FolderWalk *walk = nullptr;
    WalkStatus *walk_status = nullptr;

    // Every input file as the operation will see it, once known: the plain
    // files and what the walk found below the folders (keep_folders only).
    const QList<SourceFile> &sources() const { return m_sources; }
    bool sources_known() const { return m_sources_known; }

    void _on_files(const QStringList &paths);
    void _clear();
    // Takes the given rows of the list (ascending) out of the page.
    void _remove_rows(const QList<int> &rows);
    // Rows left the list (not called for a clear): a subclass that keeps
    // something per file brings it in line.
    virtual void files_removed() {}
    void _add_folder();

    // Subclasses call it from their own retranslation.
    void set_page_texts(const BatchViewTexts &texts);
    // The labels of the format rows (the encoder's with full_encoder).
    QList<QLabel *> format_labels() const;
    // Lines up the settings card's labels (see align_label_column); a page
    // with rows of its own lines them up with these, and calls it after
    // its texts change.
    virtual void align_form();
    void changeEvent(QEvent *event) override;

    // The settings card's column; position 1 is right under its title.
    QVBoxLayout *settings_layout = nullptr;

    // Folders a walk leaves alone (keep_folders: the output folder).
    virtual QStringList walk_exclusions() const { return {}; }
    // Works out sources() again (keep_folders), walking where folders are listed.
    void update_sources();

private:
    void _retranslate_ui();
    void _walked(const ScanResult &result);
    void _files_changed();
    void _show_count();

    bool m_drop_stays = false;
    bool m_keep_folders = false;
    QStringList m_pending_folders;  // added, not yet walked (folders without keep_folders)
    QList<SourceFile> m_sources;
    bool m_sources_known = false;
    QLabel *m_subtitle = nullptr;
    QLabel *m_settings_title = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;
};

}  // namespace kelvanta
