#pragma once
// The page that edits the tags of one or several audio files, or of every
// audio file below a folder (walked off the GUI thread, the count shown as
// it grows; its files then stand as a drop of them would). It shows what
// the files hold (the controller reads them and hands the result to
// show_tags) and sends back only what the user changed, so that fields left
// alone keep each file's own value. The main window owns it, forwards its
// requests and decides whether `save_btn` is enabled.

#include "core/files/folder_scan.h"
#include "core/tags/tags.h"
#include "ui/views/tool_page.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelvanta {

class AudioDropZone;
class FolderWalk;
class WalkStatus;

class MetadataView final : public ToolPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetadataView)

public:
    // Opens the picture dialog and returns the chosen path (empty when cancelled).
    using ImageChooser = std::function<QString(QWidget *parent)>;

    explicit MetadataView(QWidget *parent = nullptr);

    // Something to edit: the tags of the files have arrived, and no folder
    // is being walked for other files.
    bool has_input() const override;
    std::optional<OperationRequest> build_request() override;
    void add_files(const QStringList &paths) override { _on_files(paths); }
    // Tags are read and written without FFmpeg.
    bool needs_ffmpeg() const override { return false; }

    // Replaces the dialog "change cover" opens; tests stand in for the platform dialog.
    void set_image_chooser(ImageChooser chooser);

    // Whether the tags of `files` have arrived, so that there is something to edit.
    bool is_loaded() const { return m_loaded; }

public Q_SLOTS:
    // What reading `paths` gave, one result per path. Ignored unless the page
    // still shows exactly those files.
    void show_tags(const QStringList &paths, const QList<kelvanta::TagReadResult> &results);

Q_SIGNALS:
    // The tags of the files are on screen (filesSelected, from the base,
    // announces new files whose tags are wanted).
    void tagsShown();

protected:
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    // The files being edited, in arrival order, and the same files as they
    // came (a walked file keeps the folder it was found below, for its row).
    QStringList files;
    QList<SourceFile> m_sources;
    AudioDropZone *drop = nullptr;
    QPushButton *add_folder_btn = nullptr;
    FolderWalk *walk = nullptr;
    WalkStatus *walk_status = nullptr;
    QFrame *info_frame = nullptr;
    QLabel *file_label = nullptr;       // the file's name, or the count of several
    QListWidget *file_list = nullptr;   // shown for several files
    QPushButton *add_files_btn = nullptr;  // adds to the files shown
    // What add_files_btn asks for the files with: the open-files dialog.
    std::function<QStringList()> choose_files;
    QPushButton *remove_btn = nullptr;  // the selected rows (the Delete key too), with several files
    QLabel *status_label = nullptr;     // reading, or files whose tags could not be read
    QPushButton *other_files_btn = nullptr;
    QLineEdit *title_edit = nullptr;
    QLineEdit *artist_edit = nullptr;
    QLineEdit *album_edit = nullptr;
    QLineEdit *album_artist_edit = nullptr;
    QLineEdit *year_edit = nullptr;
    QLineEdit *track_edit = nullptr;
    QLineEdit *genre_edit = nullptr;
    QLineEdit *comment_edit = nullptr;
    QLabel *cover_label = nullptr;  // the picture, or a text in its place
    QLabel *cover_note = nullptr;   // why the cover cannot be changed
    QPushButton *cover_change_btn = nullptr;
    QPushButton *cover_remove_btn = nullptr;
    QPushButton *save_btn = nullptr;

    // The picture "change cover" chose, until the next save or load.
    QString pending_cover_path() const { return m_cover_path; }

    // Files are shown at once; with a folder among them, once it has been walked.
    void _on_files(const QStringList &paths);
    void _add_chosen_files();
    // Takes the given rows of the list (ascending) out of the files edited.
    void _remove_rows(const QList<int> &rows);
    void _clear();
    void _add_folder();
    void _choose_cover();
    void _remove_cover();
    void _save() { request_now(); }

    struct Field {
        QString key;  // the field as TagSet and TagEdit name it
        const char *name;  // Spanish source of its label
        QLineEdit *edit = nullptr;
        QLabel *label = nullptr;
        QString loaded;      // what the edit showed once the tags arrived
        bool varied = false; // the files disagree: empty means "leave each one"
        // What the user had typed when files were added or removed, put back
        // once the tags of the new set arrive.
        std::optional<QString> typed;
    };
    enum class CoverSupport { All, None, Some };
    enum class LoadedCover { None, One, Varied };

    void retranslate_ui();
    void _set_files(const QList<SourceFile> &sources);
    // Reads the tags of the files again after some were added or removed,
    // keeping what the user changed.
    void _reload();
    // Empties the fields and waits for the tags of `files`.
    void _start_loading();
    void _show_file_rows();
    void _walked(const ScanResult &result);
    void _refresh_cover();
    void _refresh_status();
    void _refresh_placeholders();
    void _set_editable(bool editable);
    bool _changed(const Field &field) const;

    QLabel *m_subtitle = nullptr;
    QLabel *m_cover_title = nullptr;
    QList<Field> m_fields;
    ImageChooser m_image_chooser;

    bool m_loaded = false;
    int m_unreadable = 0;
    QString m_read_errors;
    CoverSupport m_cover_support = CoverSupport::All;
    bool m_single_format = true;
    LoadedCover m_loaded_cover = LoadedCover::None;
    QPixmap m_loaded_picture;
    CoverEdit m_cover_edit = CoverEdit::Leave;
    QString m_cover_path;
    QPixmap m_chosen_picture;
    // The next tags shown are those of a set the user added to or took from:
    // the values typed and the cover chosen stay.
    bool m_keep_edits = false;
};

}  // namespace kelvanta
