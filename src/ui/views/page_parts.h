#pragma once
// Building blocks shared by the tool pages: the page column, labelled rows,
// the format and bit-rate selectors and the file count text. Every widget
// made here is owned by the parent it is given.

#include "core/base/models.h"
#include "core/files/folder_scan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kelvanta {

class FolderWalk;
class WalkStatus;

// The vertical column every page is laid out in (margins 30/26/30/30, spacing 15).
QVBoxLayout *make_page_layout(QWidget *page);

// A frame drawn as a white card (dynamic property `card`).
QFrame *make_card(QWidget *parent);

// The hidden card that lists a page's files: a list at most max_height tall
// and tall enough to keep about three entries in sight when the page is
// taller than the window and its layout shrinks everything to the minimum.
struct FileListCard {
    QFrame *frame = nullptr;
    QVBoxLayout *layout = nullptr;
    QListWidget *list = nullptr;
};
FileListCard make_file_list_card(QWidget *parent, int max_height);

// The row under a batch page's list: add, remove and clear on the left, the
// file count on the right, all without text (the page sets them).
struct ListButtons {
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;  // enabled while rows are selected
    QPushButton *clear = nullptr;
    QLabel *count = nullptr;
};
ListButtons add_list_buttons_row(const FileListCard &card);

// Lets the rows of `list` be removed: several can be selected, `remove`
// follows the selection, and it and the Delete key call `remove_rows` with
// the selected rows (ascending).
void make_rows_removable(QListWidget *list, QPushButton *remove,
                         const std::function<void(const QList<int> &rows)> &remove_rows);
// Takes `rows` (ascending) out of both `files` and `list`, which run parallel.
void remove_rows(QStringList &files, QListWidget *list, const QList<int> &rows);

// Adds each path not listed yet to files and its file name to list, in
// arrival order (the full path as the row's tooltip); returns the new number
// of files.
qsizetype add_new_files(QStringList &files, QListWidget *list, const QStringList &paths);
// The same for files found by walking folders: each row shows the file's
// path below the folder named, so that "01.flac" of two albums can be told
// apart.
qsizetype add_new_files(QStringList &files, QListWidget *list, const QList<SourceFile> &found);

// What takes folders on a page, added to its column under the drop zone:
// the button that picks a folder (without text: the page sets it), the line
// that says what a walk found, and the walk, whose growing count that line
// shows. The page connects the button and the walk's end.
struct FolderIntake {
    QPushButton *button = nullptr;
    WalkStatus *status = nullptr;
    FolderWalk *walk = nullptr;
};
FolderIntake add_folder_intake(QWidget *page, QVBoxLayout *layout);

// The page's main action: a primary button, disabled until the page has input.
QPushButton *make_primary_button(const QString &text, QWidget *parent);
// Puts a page's main action where every page has it: at the end of the
// page, on the right.
void add_primary_row(QVBoxLayout *layout, QPushButton *button);

// One row of a settings card: a label, the field and a stretch. Returns the
// label, whose text the page sets (and resets on a language change).
QLabel *add_labelled_row(QBoxLayout *into, QWidget *field);
// Lines up the fields of a card's rows: every label as wide as the widest
// one's text. Called again after the labels' texts change.
void align_label_column(const QList<QLabel *> &labels);

// Applies the style sheet again after an object name or a style property
// changed.
void repolish(QWidget *widget);

// "1 archivo", "3 archivos" in the installed language.
QString file_count_text(qsizetype count);

// Where the section icon of `key` lies: resources/icons/<key>.svg beside the executable.
QString section_icon_path(const QString &key);

}  // namespace kelvanta
