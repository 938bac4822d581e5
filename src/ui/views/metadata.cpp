/*
 * Shows the tags and the cover a set of audio files share, takes edits, and builds a request with
 * the changed values. Plain files go straight to _set_files, folders first through the walk and
 * _walked; then _start_loading blanks the form and emits filesSelected. The form stays disabled,
 * with m_loaded false, until show_tags receives results for exactly the current list. `files`,
 * m_sources and the rows of file_list are kept aligned by index. Adding or removing files goes
 * through _reload, which carries typed values over, while a new selection drops them.
 */
#include "ui/views/metadata.h"

#include "core/base/models.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/folder_walk.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/walk_status.h"
#include "ui/widgets/widget_parts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvanta {

namespace {

constexpr int COVER_SIZE = 140;

QPixmap cover_thumbnail(const QPixmap &picture)
{
    // Small pictures stay at their size: enlarged they only look blurred.
    if (picture.isNull() || (picture.width() <= COVER_SIZE && picture.height() <= COVER_SIZE))
        return picture;
    return picture.scaled(COVER_SIZE, COVER_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A line edit never narrower than the placeholders it may show, measured in
// the font and style it has when laid out (the style sheet's padding
// included), so that "(varios valores)" is never cut in any language. A
// narrow one is just that wide.
class FieldEdit final : public QLineEdit {
public:
    // A narrow edit gets a fixed horizontal policy, so the layout gives it exactly the width of
    // sizeHint and never stretches it.
    FieldEdit(bool narrow, QWidget *parent) : QLineEdit(parent), m_narrow(narrow)
    {
        if (narrow)
            setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    }

    void set_placeholders(const QStringList &texts)
    {
        m_placeholders = texts;
        // The size hints depend on these texts, so the layout has to be told to ask for them
        // again.
        updateGeometry();
    }

    QSize minimumSizeHint() const override
    {
        QSize size = QLineEdit::minimumSizeHint();
        size.setWidth(std::max(size.width(), _placeholder_width()));
        return size;
    }

    QSize sizeHint() const override
    {
        QSize size = QLineEdit::sizeHint();
        const int least = _placeholder_width();
        // The normal hint of a line edit has room for a good many characters. A narrow edit starts
        // from the minimum hint instead, so that only its placeholders can make it wider.
        size.setWidth(m_narrow ? std::max(QLineEdit::minimumSizeHint().width(), least) : std::max(size.width(), least));
        return size;
    }

private:
    int _placeholder_width() const
    {
        // Style sheet fonts are applied when a widget is polished; measuring before that would use
        // the wrong font.
        ensurePolished();
        const QFontMetricsF metrics(font());
        qreal widest = 0;
        for (const QString &text : m_placeholders)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        // The edit keeps 2 px clear on each side of its text, inside its
        // text and contents margins; the style adds the frame around it.
        const QMargins text = textMargins();
        const QMargins contents = contentsMargins();
        // Rounded up, so that a fraction of a pixel never cuts the text: a widest text of 90.3
        // becomes 91, and 95 with the 2 px on each side, before margins and frame.
        const int inner = int(std::ceil(widest)) + 2 * 2 + text.left() + text.right() + contents.left()
                          + contents.right();
        QStyleOptionFrame option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fontMetrics().height()), this).width();
    }

    bool m_narrow = false;
    QStringList m_placeholders;
};

// What of `found` is not in `files` yet, each file once.
QList<SourceFile> unlisted(const QStringList &files, const QList<SourceFile> &found)
{
    // A path joins the set as soon as it is taken, so repeats inside `found` drop out too: files a
    // with found a, b, b gives one b. The order of `found` is kept.
    QSet<QString> known(files.cbegin(), files.cend());
    QList<SourceFile> fresh;
    for (const SourceFile &file : found) {
        if (!known.contains(file.path)) {
            known.insert(file.path);
            fresh.append(file);
        }
    }
    return fresh;
}

}  // namespace

// Builds the form in its empty state: card and save button hidden, fields disabled, drop zone in
// view. Texts are set by retranslate_ui at the end, once every widget it touches exists.
MetadataView::MetadataView(QWidget *parent) : ToolPage(parent)
{
    setAcceptDrops(true);
    auto *layout = make_page_layout(this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    m_subtitle->setWordWrap(true);
    layout->addWidget(m_subtitle);

    drop = new AudioDropZone(QString(), QString(), false, this);
    drop->set_accepts_folders(true);
    layout->addWidget(drop);
    const FolderIntake intake = add_folder_intake(this, layout);
    add_folder_btn = intake.button;
    walk_status = intake.status;
    walk = intake.walk;

    info_frame = make_card(this);
    auto *info_layout = new QVBoxLayout(info_frame);
    info_layout->setContentsMargins(18, 16, 18, 16);
    info_layout->setSpacing(12);

    auto *files_row = new QHBoxLayout;
    file_label = make_label(QString(), QStringLiteral("sectionTitle"), info_frame);
    other_files_btn = new QPushButton(info_frame);
    files_row->addWidget(file_label, 1);
    files_row->addWidget(other_files_btn);
    info_layout->addLayout(files_row);
    file_list = new QListWidget(info_frame);
    file_list->setMaximumHeight(130);
    file_list->hide();
    info_layout->addWidget(file_list);
    auto *rows_row = new QHBoxLayout;
    add_files_btn = new QPushButton(info_frame);
    remove_btn = new QPushButton(info_frame);
    remove_btn->hide();
    rows_row->addWidget(add_files_btn);
    rows_row->addWidget(remove_btn);
    rows_row->addStretch();
    info_layout->addLayout(rows_row);
    make_rows_removable(file_list, remove_btn, [this](const QList<int> &rows) { _remove_rows(rows); });
    status_label = make_label(QString(), QStringLiteral("muted"), info_frame);
    status_label->setWordWrap(true);
    status_label->hide();
    info_layout->addWidget(status_label);

    auto *body = new QHBoxLayout;
    body->setSpacing(24);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    struct FieldRow {
        const char *key;
        const char *name;
        QLineEdit **edit;
        bool narrow;
    };
    // One row per tag, in the order shown. `edit` points at the member that receives the new line
    // edit, and `key` must be one find_tag_field knows, because show_tags and build_request
    // dereference its result unchecked. The names are marked for translation here and translated
    // in retranslate_ui, so they can change with the language.
    const FieldRow rows[] = {
        {"title", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Título"), &title_edit, false},
        {"artist", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Artista"), &artist_edit, false},
        {"album", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Álbum"), &album_edit, false},
        {"album_artist", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Artista del álbum"), &album_artist_edit, false},
        {"year", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Año"), &year_edit, true},
        {"track", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Pista"), &track_edit, true},
        {"genre", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Género"), &genre_edit, false},
        {"comment", QT_TRANSLATE_NOOP("kelvanta::MetadataView", "Comentario"), &comment_edit, false},
    };
    int row = 0;
    for (const FieldRow &field_row : rows) {
        auto *edit = new FieldEdit(field_row.narrow, info_frame);
        *field_row.edit = edit;
        auto *label = new QLabel(info_frame);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, field_row.narrow ? Qt::AlignLeft : Qt::Alignment());
        m_fields.append(Field{.key = QString::fromLatin1(field_row.key), .name = field_row.name, .edit = edit, .label = label});
        ++row;
    }
    body->addLayout(grid, 1);

    auto *cover_column = new QVBoxLayout;
    cover_column->setSpacing(8);
    m_cover_title = new QLabel(info_frame);
    cover_column->addWidget(m_cover_title);
    cover_label = new QLabel(info_frame);
    cover_label->setObjectName(QStringLiteral("muted"));
    cover_label->setFixedSize(COVER_SIZE, COVER_SIZE);
    cover_label->setAlignment(Qt::AlignCenter);
    cover_label->setWordWrap(true);
    cover_label->setFrameShape(QFrame::StyledPanel);
    cover_column->addWidget(cover_label);
    cover_note = make_label(QString(), QStringLiteral("muted"), info_frame);
    cover_note->setWordWrap(true);
    cover_note->setMaximumWidth(COVER_SIZE + 60);
    cover_note->hide();
    cover_column->addWidget(cover_note);
    cover_change_btn = new QPushButton(info_frame);
    cover_remove_btn = new QPushButton(info_frame);
    cover_column->addWidget(cover_change_btn);
    cover_column->addWidget(cover_remove_btn);
    cover_column->addStretch();
    body->addLayout(cover_column);
    info_layout->addLayout(body);

    info_frame->hide();
    layout->addWidget(info_frame);

    save_btn = new QPushButton(this);
    save_btn->setProperty("primary", true);
    save_btn->hide();
    add_primary_row(layout, save_btn);
    layout->addStretch(1);

    // Both dialogs are held as callables, so that others can take their place; an empty one counts
    // as a cancelled dialog.
    m_image_chooser = [](QWidget *dialog_parent) { return select_image_file(dialog_parent); };
    choose_files = [this] { return select_audio_files(this); };

    connect(drop, &AudioDropZone::filesSelected, this, &MetadataView::_on_files);
    connect(add_folder_btn, &QPushButton::clicked, this, &MetadataView::_add_folder);
    connect(walk, &FolderWalk::walked, this, &MetadataView::_walked);
    // The hidden drop zone still serves as the file chooser here. Its files replace the list
    // through _on_files, whereas add_files_btn extends the list and keeps what was typed.
    connect(other_files_btn, &QPushButton::clicked, drop, &AudioDropZone::browse);
    connect(add_files_btn, &QPushButton::clicked, this, &MetadataView::_add_chosen_files);
    connect(cover_change_btn, &QPushButton::clicked, this, &MetadataView::_choose_cover);
    connect(cover_remove_btn, &QPushButton::clicked, this, &MetadataView::_remove_cover);
    connect(save_btn, &QPushButton::clicked, this, &MetadataView::_save);
    set_common_parts(save_btn);
    _set_editable(false);
    retranslate_ui();
}

void MetadataView::set_image_chooser(ImageChooser chooser)
{
    m_image_chooser = std::move(chooser);
}

void MetadataView::retranslate_ui()
{
    m_subtitle->setText(tr("Lee y edita las etiquetas de tus archivos."));
    drop->set_texts(tr("Arrastra archivos de audio aquí"), tr("Selecciona uno o varios archivos para ver sus metadatos"));
    other_files_btn->setText(tr("Elegir otros archivos…"));
    add_files_btn->setText(tr("Añadir archivos…"));
    remove_btn->setText(tr("Quitar"));
    remove_btn->setToolTip(tr("Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco."));
    add_folder_btn->setText(tr("Añadir carpeta…"));
    for (const Field &field : std::as_const(m_fields))
        field.label->setText(tr(field.name));
    _refresh_placeholders();
    m_cover_title->setText(tr("Carátula"));
    cover_change_btn->setText(tr("Cambiar carátula…"));
    cover_remove_btn->setText(tr("Quitar carátula"));
    save_btn->setText(tr("Guardar metadatos"));
    // _show_file_rows reads the first file, so it must not run on an empty list.
    if (!files.isEmpty())
        _show_file_rows();
    _refresh_status();
    _refresh_cover();
}

void MetadataView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    ToolPage::changeEvent(event);
}

void MetadataView::dragEnterEvent(QDragEnterEvent *event)
{
    // Once files are shown the drop zone is gone; the whole page takes the next ones.
    if (!AudioDropZone::accepted_paths(event->mimeData()->urls(), false, true).isEmpty())
        event->acceptProposedAction();
}

void MetadataView::dropEvent(QDropEvent *event)
{
    const QStringList paths = AudioDropZone::accepted_paths(event->mimeData()->urls(), false, true);
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    _on_files(paths);
}

// A running walk is about to replace the files, so the page offers no input until it has ended,
// even with tags loaded.
bool MetadataView::has_input() const
{
    return is_loaded() && !walk->running();
}

void MetadataView::_add_folder()
{
    const QString folder = select_input_folder(this);
    if (!folder.isEmpty())
        _on_files({folder});
}

// One folder among the paths sends the whole selection through the walk, which reports files and
// folder contents together. Plain files are taken at once; an earlier walk is cancelled first, or
// its late result would replace them.
void MetadataView::_on_files(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const bool has_folder =
        std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) { return QFileInfo(path).isDir(); });
    if (!has_folder) {
        walk->cancel();
        walk_status->reset();
        _set_files(source_files(paths));
        return;
    }
    // The files shown stay until the walk has found the new ones; saving
    // waits for them.
    walk_status->show_count(0);
    walk->walk(paths);
    // has_input depends on the walk's state, so the action is brought up to date once the walk has
    // been started.
    refresh_action();
}

void MetadataView::_walked(const ScanResult &result)
{
    walk_status->show_result(result);
    // Nothing found leaves the shown files and their edits alone; the action is refreshed because
    // it was held back for the walk.
    if (result.files.isEmpty()) {
        refresh_action();
        return;
    }
    _set_files(result.files);
}

// Replaces the whole selection. `files` is emptied before unlisted compares against it, so only
// repeats within `sources` are dropped. The chosen cover and the typed values belonged to the old
// files and go with them.
void MetadataView::_set_files(const QList<SourceFile> &sources)
{
    files.clear();
    m_sources.clear();
    file_list->clear();
    m_sources = unlisted(files, sources);
    add_new_files(files, file_list, m_sources);

    m_cover_edit = CoverEdit::Leave;
    m_cover_path.clear();
    m_chosen_picture = QPixmap();
    m_keep_edits = false;
    for (Field &field : m_fields)
        field.typed.reset();
    _start_loading();
}

void MetadataView::_add_chosen_files()
{
    const QStringList chosen = choose_files ? choose_files() : QStringList();
    if (chosen.isEmpty())
        return;
    // Files already listed are skipped. If none is left, the page returns before _reload, which
    // would blank the form and read all tags again for nothing.
    const QList<SourceFile> fresh = unlisted(files, source_files(chosen));
    if (fresh.isEmpty())
        return;
    add_new_files(files, file_list, fresh);
    m_sources += fresh;
    _reload();
}

// Goes from the last row to the first, relying on `rows` being in ascending order: with rows 1 and
// 3, removing 3 first leaves row 1 where it was. m_sources must lose the same rows as `files`, or
// the two no longer match by index.
void MetadataView::_remove_rows(const QList<int> &rows)
{
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (*row >= 0 && *row < m_sources.size())
            m_sources.removeAt(*row);
    }
    remove_rows(files, file_list, rows);
    if (files.isEmpty()) {
        _clear();
        return;
    }
    _reload();
}

// Returns the page to its empty state. Unlike _start_loading it emits no filesSelected, since
// there is nothing to read, and it shows the drop zone again. An answer still on its way for the
// old files fails the path comparison in show_tags.
void MetadataView::_clear()
{
    // As on the batch pages: an empty list drops a folder still being walked.
    walk->cancel();
    walk_status->reset();
    files.clear();
    m_sources.clear();
    file_list->clear();
    m_loaded = false;
    m_unreadable = 0;
    m_read_errors.clear();
    m_cover_support = CoverSupport::All;
    m_loaded_cover = LoadedCover::None;
    m_loaded_picture = QPixmap();
    m_cover_edit = CoverEdit::Leave;
    m_cover_path.clear();
    m_chosen_picture = QPixmap();
    m_keep_edits = false;
    for (Field &field : m_fields) {
        field.edit->clear();
        field.loaded.clear();
        field.varied = false;
        field.typed.reset();
    }
    _set_editable(false);
    info_frame->hide();
    save_btn->hide();
    drop->show();
    _refresh_placeholders();
    _refresh_status();
    _refresh_cover();
    refresh_action();
}

// Saves the edits before _start_loading blanks them. An artist read as A and changed to B is kept
// as B; an untouched field keeps nothing and takes whatever the new set of files shares. If a
// second change comes before the tags do, the edits are already blank, so the B saved earlier is
// left as it is.
void MetadataView::_reload()
{
    // While the tags of an earlier change are still awaited, what was typed
    // before it is what is kept.
    if (m_loaded) {
        for (Field &field : m_fields)
            field.typed = _changed(field) ? std::optional<QString>(field.edit->text()) : std::nullopt;
    }
    m_keep_edits = true;
    _start_loading();
}

// Blanks everything that was read, but not m_cover_edit or the `typed` values, which show_tags may
// still put back. The state is reset before the refresh calls, because they read m_loaded and
// m_unreadable.
void MetadataView::_start_loading()
{
    m_loaded = false;
    m_unreadable = 0;
    m_read_errors.clear();
    m_cover_support = CoverSupport::All;
    m_loaded_cover = LoadedCover::None;
    m_loaded_picture = QPixmap();
    for (Field &field : m_fields) {
        field.edit->clear();
        field.loaded.clear();
        field.varied = false;
    }
    _set_editable(false);

    drop->hide();
    info_frame->show();
    save_btn->show();
    _show_file_rows();
    _refresh_placeholders();
    _refresh_status();
    _refresh_cover();
    // Emitted last: a receiver may answer at once through show_tags, and a reset after that would
    // wipe the fresh tags.
    Q_EMIT filesSelected(files);
}

// Needs at least one file. A single file is named in the title, without list or remove button;
// several are counted there and listed below.
void MetadataView::_show_file_rows()
{
    const bool several = files.size() > 1;
    file_list->setVisible(several);
    remove_btn->setVisible(several);
    file_label->setText(several ? file_count_text(files.size()) : path_name(files.first()));
}

void MetadataView::show_tags(const QStringList &paths, const QList<TagReadResult> &results)
{
    // The list may have changed while the tags were being read. Results for another set, or for
    // the same files in another order, are dropped, and the form goes on waiting for its own.
    if (paths != files || results.size() != paths.size())
        return;

    // These pointers lead into `results`, which outlives them here; they must not be kept after
    // this method returns.
    QList<const TagSet *> readable;
    QStringList errors;
    for (qsizetype i = 0; i < results.size(); ++i) {
        const TagReadResult &result = results.at(i);
        if (result.tags)
            readable.append(&*result.tags);
        else
            errors.append(QStringLiteral("%1: %2").arg(path_name(paths.at(i)), result.error));
    }
    m_unreadable = int(errors.size());
    m_read_errors = errors.join(QLatin1Char('\n'));

    // A field shows a value only if all readable files share it. Years 1999, 1999 and 2001 mark it
    // as varied and leave the edit empty; unreadable files have no say.
    for (Field &field : m_fields) {
        const auto member = find_tag_field(field.key)->value;
        std::optional<QString> common;
        field.varied = false;
        for (const TagSet *tags : std::as_const(readable)) {
            if (!common)
                common = tags->*member;
            else if (*common != tags->*member)
                field.varied = true;
        }
        field.edit->setText(field.varied || !common ? QString() : *common);
        // What the edit shows, not what was read: a line edit flattens line
        // breaks, and an unedited comment must not count as a change.
        field.loaded = field.edit->text();
        // Comes after `loaded` was taken, so that the restored text is compared with the newly
        // read value and still counts as a change.
        if (m_keep_edits && field.typed)
            field.edit->setText(*field.typed);
        field.typed.reset();
    }

    // Cover support follows from the paths alone, so files whose tags could not be read count as
    // well. If two of three files can hold a cover the result is Some, which blocks cover changes
    // for the whole set.
    int with_cover_support = 0;
    std::optional<AudioFormat> first_format;
    m_single_format = true;
    for (const QString &path : paths) {
        const std::optional<AudioFormat> format = tag_format_for_path(path);
        if (format && format_supports_cover(*format))
            ++with_cover_support;
        if (!first_format)
            first_format = format;
        else if (format != first_format)
            m_single_format = false;
    }
    if (with_cover_support == paths.size())
        m_cover_support = CoverSupport::All;
    else if (with_cover_support == 0)
        m_cover_support = CoverSupport::None;
    else
        m_cover_support = CoverSupport::Some;

    m_loaded_cover = LoadedCover::None;
    m_loaded_picture = QPixmap();
    std::optional<QByteArray> first_cover;
    // A separate flag, because a first file without a cover is a valid value to compare with: none
    // in the first file and one in the second makes the covers varied.
    bool first_seen = false;
    for (const TagSet *tags : std::as_const(readable)) {
        const std::optional<QByteArray> bytes =
            tags->cover ? std::optional<QByteArray>(tags->cover->data) : std::nullopt;
        if (!first_seen) {
            first_cover = bytes;
            first_seen = true;
        } else if (bytes != first_cover) {
            m_loaded_cover = LoadedCover::Varied;
        }
    }
    if (m_loaded_cover != LoadedCover::Varied && first_cover) {
        m_loaded_cover = LoadedCover::One;
        // Bytes Qt cannot decode leave the picture null; _refresh_cover then says that there is a
        // cover without a preview.
        m_loaded_picture.loadFromData(*first_cover);
    }
    // A cover chosen before files were added or removed stays while every
    // file can still hold one.
    if (!m_keep_edits || m_cover_support != CoverSupport::All) {
        m_cover_edit = CoverEdit::Leave;
        m_cover_path.clear();
        m_chosen_picture = QPixmap();
    }
    m_keep_edits = false;

    // One readable file is enough to edit. With none, m_loaded stays false, but m_unreadable is
    // above zero, and that is how _refresh_status tells a failed read from one still awaited. The
    // refresh calls below depend on this value.
    m_loaded = !readable.isEmpty();
    _set_editable(m_loaded);
    _refresh_placeholders();
    _refresh_status();
    _refresh_cover();
    Q_EMIT tagsShown();
}

void MetadataView::_set_editable(bool editable)
{
    for (const Field &field : std::as_const(m_fields))
        field.edit->setEnabled(editable);
}

void MetadataView::_refresh_placeholders()
{
    const QString several = tr("(varios valores)");
    for (const Field &field : std::as_const(m_fields)) {
        const QString name = tr(field.name);
        field.edit->setPlaceholderText(field.varied ? several : name);
        // Both, so that the field keeps its width when the files change.
        static_cast<FieldEdit *>(field.edit)->set_placeholders({name, several});
    }
}

void MetadataView::_refresh_status()
{
    if (files.isEmpty()) {
        status_label->hide();
        return;
    }
    // Neither tags nor errors have come in yet, so the answer is still awaited. The tooltip is
    // emptied so that errors of an earlier read do not linger.
    if (!m_loaded && m_unreadable == 0) {
        status_label->setText(tr("Leyendo etiquetas…"));
        status_label->setToolTip(QString());
        status_label->show();
        return;
    }
    if (m_unreadable > 0) {
        const int count = m_unreadable;
        status_label->setText(tr("No se pudieron leer las etiquetas de %n archivo(s).", nullptr, count));
        status_label->setToolTip(m_read_errors);
        status_label->show();
        return;
    }
    status_label->hide();
}

// Draws the preview from the pending edit first and from the loaded cover only when the edit is
// Leave. A chosen picture that cannot be drawn is shown by its file name, and while tags are
// awaited the preview stays blank.
void MetadataView::_refresh_cover()
{
    QPixmap shown;
    QString text;
    switch (m_cover_edit) {
    case CoverEdit::Replace:
        shown = m_chosen_picture;
        if (shown.isNull())
            text = path_name(m_cover_path);
        break;
    case CoverEdit::Remove:
        text = tr("Sin carátula");
        break;
    case CoverEdit::Leave:
        if (!m_loaded)
            break;
        if (m_loaded_cover == LoadedCover::Varied)
            text = tr("(varias carátulas)");
        else if (m_loaded_cover == LoadedCover::None)
            text = tr("Sin carátula");
        else if (m_loaded_picture.isNull())
            text = tr("Carátula sin vista previa");
        else
            shown = m_loaded_picture;
        break;
    }
    if (shown.isNull()) {
        // A QLabel holds either text or a picture, and setting one clears the other, so in both
        // branches the wanted content is set last.
        cover_label->setPixmap(QPixmap());
        cover_label->setText(text);
    } else {
        cover_label->setText(QString());
        cover_label->setPixmap(cover_thumbnail(shown));
    }

    const bool can_hold = m_cover_support == CoverSupport::All;
    if (m_loaded && !can_hold) {
        if (m_cover_support == CoverSupport::Some)
            cover_note->setText(tr("Algunos de estos archivos no admiten carátula."));
        else if (m_single_format)
            cover_note->setText(tr("Este formato no admite carátula."));
        else
            cover_note->setText(tr("Estos formatos no admiten carátula."));
        cover_note->show();
    } else {
        cover_note->hide();
    }
    // Covers that differ between files count as a cover, so they can all be removed in one go.
    // After Remove there is nothing left to remove, and the button goes off.
    const bool has_cover = m_cover_edit == CoverEdit::Replace
                           || (m_cover_edit == CoverEdit::Leave && m_loaded_cover != LoadedCover::None);
    cover_change_btn->setEnabled(m_loaded && can_hold);
    cover_remove_btn->setEnabled(m_loaded && can_hold && has_cover);
}

// Only records the choice; the files are untouched until the save. A cancelled dialog gives an
// empty path and leaves an earlier choice in place.
void MetadataView::_choose_cover()
{
    if (!m_loaded || m_cover_support != CoverSupport::All || !m_image_chooser)
        return;
    const QString path = m_image_chooser(this);
    if (path.isEmpty())
        return;
    m_cover_edit = CoverEdit::Replace;
    m_cover_path = path;
    // A picture Qt cannot draw is still offered to the save: the controller
    // decides whether its bytes can be used, and says why not.
    m_chosen_picture = QPixmap(path);
    _refresh_cover();
}

void MetadataView::_remove_cover()
{
    if (!m_loaded || m_cover_support != CoverSupport::All)
        return;
    m_cover_edit = CoverEdit::Remove;
    // Drops a picture chosen earlier too, so that Remove never carries a leftover path.
    m_cover_path.clear();
    m_chosen_picture = QPixmap();
    _refresh_cover();
}

// For a field all files share, emptying counts: Rock turned into an empty text is a change that
// removes the tag. For a varied field the same empty text changes nothing, while typing Rock sets
// it in every file.
bool MetadataView::_changed(const Field &field) const
{
    // Where the files disagree the field starts empty, and empty means
    // "leave each file its own value": only a typed value is a change.
    if (field.varied)
        return !field.edit->text().isEmpty();
    return field.edit->text() != field.loaded;
}

// Gives nothing until tags are loaded. `files` goes in whole, including files whose tags could not
// be read. Members of the edit are set only for changed fields, so the others stay unset, and a
// cover path is added only for Replace.
std::optional<OperationRequest> MetadataView::build_request()
{
    if (files.isEmpty() || !m_loaded)
        return std::nullopt;
    TagsRequest request{.files = files, .edit = TagEdit{.cover_edit = m_cover_edit}};
    // Values exactly as typed: no trimming, no digit test. An empty value
    // removes the tag.
    for (const Field &field : std::as_const(m_fields)) {
        if (_changed(field))
            request.edit.*find_tag_field(field.key)->edit = field.edit->text();
    }
    if (m_cover_edit == CoverEdit::Replace)
        request.cover_path = m_cover_path;
    return request;
}

}  // namespace kelvanta
