/*
 * Keeps an ordered list of audio paths and turns it, with a format and a bit rate, into one join
 * request. Paths from the drop zone, the file dialog or add_files all reach _on_files, which fills
 * the list widget and asks for lengths it does not know through durationsWanted; set_durations
 * brings the answers back for the total. The rows and `files` hold the same paths in the same
 * order, because the model's row signals rebuild `files` after an insertion, a removal or a drag.
 * build_request reads `files` and the two combos at the moment it is called.
 */
#include "ui/views/merge.h"

#include "core/base/models.h"
#include "core/base/progress_text.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/widget_parts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace kelvanta {

MergeView::MergeView(QWidget *parent) : ToolPage(parent)
{
    auto *layout = make_page_layout(this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    m_subtitle->setWordWrap(true);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    // Both texts stay empty until retranslate_ui sets them at the end of the constructor; the same
    // method serves a later language change.
    drop = new AudioDropZone(QString(), QString(), false, this);
    layout->addWidget(drop);

    const FileListCard card = make_file_list_card(this, 250);
    list_frame = card.frame;
    file_list = card.list;
    QVBoxLayout *list_layout = card.layout;
    // Rows can be dragged into the order of the join.
    file_list->setDragDropMode(QAbstractItemView::InternalMove);
    file_list->setDefaultDropAction(Qt::MoveAction);
    auto *buttons = new QHBoxLayout;
    add_btn = new QPushButton(list_frame);
    up_btn = new QPushButton(list_frame);
    down_btn = new QPushButton(list_frame);
    remove_btn = new QPushButton(list_frame);
    clear_btn = new QPushButton(list_frame);
    // Two rows, so that long words in some languages never widen the page:
    // what changes the list, then what changes its order.
    buttons->addWidget(add_btn);
    buttons->addWidget(remove_btn);
    buttons->addStretch();
    buttons->addWidget(clear_btn);
    list_layout->addLayout(buttons);
    auto *order = new QHBoxLayout;
    order->addWidget(up_btn);
    order->addWidget(down_btn);
    order->addStretch();
    list_layout->addLayout(order);
    total_label = make_label(QString(), QStringLiteral("muted"), list_frame);
    list_layout->addWidget(total_label);
    layout->addWidget(list_frame);

    auto *options = make_card(this);
    auto *options_layout = new QVBoxLayout(options);
    options_layout->setContentsMargins(18, 16, 18, 16);
    options_layout->setSpacing(12);
    auto *row = new QHBoxLayout;
    format_combo = new QComboBox(options);
    fill_format_combo(format_combo);
    bitrate_combo = new QComboBox(options);
    m_format_label = new QLabel(options);
    row->addWidget(m_format_label);
    row->addWidget(format_combo);
    row->addSpacing(20);
    m_quality_label = new QLabel(options);
    row->addWidget(m_quality_label);
    row->addWidget(bitrate_combo);
    row->addStretch();
    options_layout->addLayout(row);
    // Only the bit rates the chosen encoder takes; none for WAV and FLAC.
    follow_format_with_bitrates(format_combo, bitrate_combo, m_quality_label);
    layout->addWidget(options);

    merge_btn = new QPushButton(this);
    merge_btn->setProperty("primary", true);
    // Comes into view with the first files in _on_files and goes again in _clear.
    merge_btn->hide();
    add_primary_row(layout, merge_btn);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &MergeView::_on_files);
    connect(add_btn, &QPushButton::clicked, this, &MergeView::_add_files);
    // Whichever way the view carries out a drag (a move, or an insert and
    // a removal), the files follow the rows.
    QAbstractItemModel *const rows = file_list->model();
    connect(rows, &QAbstractItemModel::rowsMoved, this, [this] { _sync_files_from_list(); });
    connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { _sync_files_from_list(); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { _sync_files_from_list(); });
    // The row buttons act on the current row: enabled only where they can.
    connect(file_list, &QListWidget::currentRowChanged, this, [this] { _update_row_buttons(); });
    connect(up_btn, &QPushButton::clicked, this, &MergeView::_move_up);
    connect(down_btn, &QPushButton::clicked, this, &MergeView::_move_down);
    connect(remove_btn, &QPushButton::clicked, this, &MergeView::_remove_selected);
    connect(clear_btn, &QPushButton::clicked, this, &MergeView::_clear);
    connect(merge_btn, &QPushButton::clicked, this, &MergeView::request_now);
    set_common_parts(merge_btn, ffmpeg_notice, format_combo);
    // Must come after all widgets exist: it writes into the labels, the buttons and the total
    // without null checks.
    retranslate_ui();
    // The empty list has sent no signal yet, so the three row buttons get their disabled state
    // here.
    _update_row_buttons();
}

void MergeView::retranslate_ui()
{
    m_subtitle->setText(tr("Combina varios audios en uno solo."));
    drop->set_texts(tr("Arrastra archivos de audio aquí"), tr("Agrega al menos dos archivos de audio"));
    add_btn->setText(tr("Añadir archivos"));
    up_btn->setText(tr("Subir"));
    down_btn->setText(tr("Bajar"));
    remove_btn->setText(tr("Eliminar"));
    clear_btn->setText(tr("Limpiar lista"));
    _update_total();
    m_format_label->setText(tr("Formato:"));
    m_quality_label->setText(tr("Calidad:"));
    merge_btn->setText(tr("Unir archivos"));
}

void MergeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    ToolPage::changeEvent(event);
}

// Appends the paths, repeats included, and switches the page from the drop zone to the list. An
// empty `paths` would show an empty card, which is why _add_files tests for a cancelled dialog
// first.
void MergeView::_on_files(const QStringList &paths)
{
    drop->hide();
    list_frame->show();
    merge_btn->show();
    for (const QString &path : paths) {
        files.append(path);
        auto *item = new QListWidgetItem(path_name(path));
        // The path has to be in the item before addItem: the insertion runs _sync_files_from_list
        // at once, which would otherwise read an empty path from this row into `files`.
        item->setData(Qt::UserRole, path);
        file_list->addItem(item);
    }
    _update_total();
    // Each missing length is asked for once, however often the file is listed. With paths a, b, a
    // and b already known, only a is asked for.
    QStringList unknown;
    for (const QString &path : paths) {
        if (!m_durations.contains(path) && !unknown.contains(path))
            unknown.append(path);
    }
    if (!unknown.isEmpty())
        Q_EMIT durationsWanted(unknown);
    Q_EMIT filesSelected(paths);
}

void MergeView::_add_files()
{
    const QStringList chosen = select_audio_files(this);
    if (!chosen.isEmpty())
        _on_files(chosen);
}

// Pairs the two lists by index and stops at the shorter one. Lengths are stored by path, not by
// row, so an answer still fits after rows were moved or removed in the meantime.
void MergeView::set_durations(const QStringList &paths, const QList<double> &seconds)
{
    for (qsizetype i = 0; i < paths.size() && i < seconds.size(); ++i)
        m_durations.insert(paths.at(i), seconds.at(i));
    _update_total();
}

void MergeView::_sync_files_from_list()
{
    // After a drag the list's order is the join's order.
    QStringList ordered;
    for (int row = 0; row < file_list->count(); ++row)
        ordered.append(file_list->item(row)->data(Qt::UserRole).toString());
    files = ordered;
    _update_total();
    _update_row_buttons();
}

// With three rows, row 0 can only go down or be removed, row 2 can only go up or be removed, and
// with no current row (-1) all three buttons are off.
void MergeView::_update_row_buttons()
{
    const int row = file_list->currentRow();
    const int count = file_list->count();
    up_btn->setEnabled(row > 0 && row < count);
    down_btn->setEnabled(row >= 0 && row + 1 < count);
    remove_btn->setEnabled(row >= 0 && row < count);
}

// Moves one file in both lists; from 2 to 1 turns a, b, c into a, c, b. takeItem hands the item
// over and insertItem gives it back to the list. Each of the two steps also rebuilds `files`,
// which is one entry short in between. The current row is set last, so that another click moves
// the same file again.
void MergeView::_move(int from, int to)
{
    files.move(from, to);
    QListWidgetItem *item = file_list->takeItem(from);
    file_list->insertItem(to, item);
    file_list->setCurrentRow(to);
}

void MergeView::_move_up()
{
    const int row = file_list->currentRow();
    if (row > 0 && row < files.size())
        _move(row, row - 1);
}

void MergeView::_move_down()
{
    const int row = file_list->currentRow();
    if (row >= 0 && row + 1 < files.size())
        _move(row, row + 1);
}

void MergeView::_remove_selected()
{
    const int row = file_list->currentRow();
    if (row >= 0 && row < files.size()) {
        files.removeAt(row);
        // An item taken from the list belongs to the caller, so it is deleted here.
        delete file_list->takeItem(row);
    }
    if (files.isEmpty())
        _clear();
}

// Clearing a list widget resets its model and sends no rowsRemoved, so `files` has to be emptied
// by hand. Total and row buttons are hidden with the card and are refreshed by the next insertion.
// m_durations stays, so known files are not asked for again.
void MergeView::_clear()
{
    files.clear();
    file_list->clear();
    list_frame->hide();
    merge_btn->hide();
    drop->show();
}

// A path missing from m_durations is still awaited; one stored with 0 or less could not be read.
// Lengths 60, 60 and 0 give a sum of 120 and one unknown file. The awaited files decide the text
// first, so the unreadable ones are mentioned only once all answers are in.
void MergeView::_update_total()
{
    // A file listed twice is joined twice, and counts twice.
    double sum = 0.0;
    int pending = 0;
    int unknown = 0;
    for (const QString &path : std::as_const(files)) {
        const auto found = m_durations.constFind(path);
        if (found == m_durations.constEnd())
            ++pending;
        else if (*found > 0.0)
            sum += *found;
        else
            ++unknown;
    }
    const QString total = clock_text(sum);
    if (pending > 0)
        total_label->setText(tr("Duración total estimada: %1 (calculando…)").arg(total));
    else if (unknown > 0)
        total_label->setText(
            tr("Duración total estimada: %1, sin contar %n archivo(s) cuya duración no se pudo leer", nullptr, unknown)
                .arg(total));
    else
        total_label->setText(tr("Duración total estimada: %1").arg(total));
}

// Gives nothing for fewer than two entries or without a chosen format. An empty bit rate combo has
// no current data, and toInt then yields 0.
std::optional<OperationRequest> MergeView::build_request()
{
    if (files.size() < 2 || format_combo->currentIndex() < 0)
        return std::nullopt;
    return MergeRequest{
        .files = files,
        .output_format = format_combo->currentData().value<AudioFormat>(),
        .bitrate = bitrate_combo->currentData().toInt(),
    };
}

}  // namespace kelvanta
