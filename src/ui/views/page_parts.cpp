/*
 * Builds the groups of widgets that tool pages are put together from, and keeps a page's file
 * paths in step with the rows that show them. The builders hand back plain structs of pointers and
 * leave most texts empty, so that a page can fill them in again when the language changes. The
 * list functions rest on one rule: index i in the path list is row i in the widget. add_new_files
 * appends to both and remove_rows takes from both, while make_rows_removable only reports which
 * rows the user wants gone and leaves the removal to its callback.
 */
#include "ui/views/page_parts.h"

#include "core/base/models.h"
#include "ui/folder_walk.h"
#include "ui/widgets/widget_parts.h"
#include "ui/widgets/walk_status.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvanta {

QVBoxLayout *make_page_layout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(30, 26, 30, 30);
    layout->setSpacing(15);
    return layout;
}

QFrame *make_card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setProperty("card", true);
    return frame;
}

FileListCard make_file_list_card(QWidget *parent, int max_height)
{
    FileListCard card;
    card.frame = make_card(parent);
    card.layout = new QVBoxLayout(card.frame);
    card.layout->setContentsMargins(16, 16, 16, 16);
    card.list = new QListWidget(card.frame);
    card.list->setMaximumHeight(max_height);
    card.list->setMinimumHeight(150);
    card.layout->addWidget(card.list);
    card.frame->hide();
    return card;
}

FolderIntake add_folder_intake(QWidget *page, QVBoxLayout *layout)
{
    FolderIntake intake;
    intake.button = new QPushButton(page);
    // Without the alignment the vertical layout would stretch the button across the whole page.
    layout->addWidget(intake.button, 0, Qt::AlignLeft);
    intake.status = new WalkStatus(page);
    layout->addWidget(intake.status);
    intake.walk = new FolderWalk(page);
    QObject::connect(intake.walk, &FolderWalk::counted, intake.status, &WalkStatus::show_count);
    return intake;
}

ListButtons add_list_buttons_row(const FileListCard &card)
{
    ListButtons buttons;
    // The row needs no parent here: addLayout hands it to the card's layout at the end.
    auto *row = new QHBoxLayout;
    buttons.add = new QPushButton(card.frame);
    buttons.remove = new QPushButton(card.frame);
    buttons.clear = new QPushButton(card.frame);
    buttons.count = make_label(QString(), QStringLiteral("muted"), card.frame);
    row->addWidget(buttons.add);
    row->addWidget(buttons.remove);
    row->addWidget(buttons.clear);
    row->addStretch();
    row->addWidget(buttons.count);
    card.layout->addLayout(row);
    return buttons;
}

void make_rows_removable(QListWidget *list, QPushButton *remove,
                         const std::function<void(const QList<int> &rows)> &remove_rows)
{
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    remove->setEnabled(false);
    // Both captured pointers are ends of this connection, list as sender and remove as context, so
    // the lambda cannot run once either is destroyed.
    QObject::connect(list, &QListWidget::itemSelectionChanged, remove,
                     [list, remove] { remove->setEnabled(!list->selectedItems().isEmpty()); });
    // The callback is captured by value because the reference parameter may be gone by the time a
    // row is removed. Row numbers are copied out first, since removing items changes the selection
    // being read.
    const auto take_selected = [list, remove_rows] {
        QList<int> rows;
        for (const QModelIndex &index : list->selectionModel()->selectedRows())
            rows.append(index.row());
        // The button is disabled without a selection, but the Delete key still gets here.
        if (rows.isEmpty())
            return;
        // Selection order need not be row order: rows picked as 4, then 1, are passed on as 1, 4.
        std::sort(rows.begin(), rows.end());
        remove_rows(rows);
    };
    QObject::connect(remove, &QPushButton::clicked, list, take_selected);
    // With WidgetShortcut the key acts only while the list itself has the focus, so Delete keeps
    // its usual meaning in a text field.
    auto *shortcut = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, list, take_selected);
}

void remove_rows(QStringList &files, QListWidget *list, const QList<int> &rows)
{
    // Goes from the last row to the first, so that a removal does not shift the rows still to
    // come. With rows 1 and 3, taking 1 first would turn the old row 4 into row 3.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (*row < 0 || *row >= files.size())
            continue;
        files.removeAt(*row);
        // takeItem gives up ownership of the item, so it has to be deleted here.
        delete list->takeItem(*row);
    }
}

namespace {

// Lists `path` unless it already is; `known` holds what files holds.
void add_new_file(QStringList &files, QSet<QString> &known, QListWidget *list, const QString &path,
                  const QString &shown)
{
    // Compares the path text exactly: two spellings of the same location count as two files.
    if (known.contains(path))
        return;
    known.insert(path);
    files.append(path);
    auto *item = new QListWidgetItem(shown, list);
    item->setToolTip(QDir::toNativeSeparators(path));
}

}  // namespace

qsizetype add_new_files(QStringList &files, QListWidget *list, const QStringList &paths)
{
    // The set makes each lookup cheap on long lists, and since it grows with every addition it
    // also drops duplicates within `paths`.
    QSet<QString> known(files.cbegin(), files.cend());
    for (const QString &path : paths) {
        // A folder stands for every audio file below it.
        add_new_file(files, known, list, path,
                     QFileInfo(path).isDir()
                         ? QCoreApplication::translate("PageParts", "%1 (carpeta y subcarpetas)").arg(path_name(path))
                         : path_name(path));
    }
    return files.size();
}

qsizetype add_new_files(QStringList &files, QListWidget *list, const QList<SourceFile> &found)
{
    QSet<QString> known(files.cbegin(), files.cend());
    for (const SourceFile &file : found)
        add_new_file(files, known, list, file.path,
                     file.walked ? QDir::toNativeSeparators(file.relative_path()) : path_name(file.path));
    return files.size();
}

QPushButton *make_primary_button(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("primary", true);
    button->setMinimumHeight(44);
    button->setEnabled(false);
    return button;
}

void add_primary_row(QVBoxLayout *layout, QPushButton *button)
{
    // Set here too, so that a button not made by make_primary_button gets the same height.
    button->setMinimumHeight(44);
    button->setMinimumWidth(200);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
}

QLabel *add_labelled_row(QBoxLayout *into, QWidget *field)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(field->parentWidget());
    row->addWidget(label);
    row->addWidget(field);
    row->addStretch();
    into->addLayout(row);
    return label;
}

void align_label_column(const QList<QLabel *> &labels)
{
    int widest = 0;
    for (QLabel *label : labels) {
        // Clears the width an earlier call set, so that measuring starts from the text alone.
        // Hints of 60, 85 and 70 then give three labels of 85.
        label->setMinimumWidth(0);
        widest = std::max(widest, label->sizeHint().width());
    }
    for (QLabel *label : labels)
        label->setMinimumWidth(widest);
}

void repolish(QWidget *widget)
{
    // Style sheet rules that test a property or an object name are applied when a widget is
    // polished; changing either one alone would leave the old look.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QString file_count_text(qsizetype count)
{
    const int n = int(count);
    return QCoreApplication::translate("PageParts", "%n archivo(s)", nullptr, n);
}

QString section_icon_path(const QString &key)
{
    // Starts from the executable's folder, not the working directory, so the icons are found
    // wherever the program is launched from.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("resources/icons/%1.svg").arg(key));
}

}  // namespace kelvanta
