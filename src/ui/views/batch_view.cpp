/*
 * Runs a page built around a file list, keeping the list, the drop zone, the count and the action
 * button in step. Paths the user drops or chooses, and those given to add_files(), go through
 * _on_files(), which separates folders from files. Without keep_folders a walk expands the
 * folders, and _walked() later puts the files it found into the list. With keep_folders a folder
 * stays one entry and update_sources() works out the files it stands for, at once or through a
 * walk. Until a walk has reported, has_input() or sources_known() tells that the answer is still
 * open.
 */
#include "ui/views/batch_view.h"

#include "core/base/models.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/folder_walk.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/walk_status.h"
#include "ui/widgets/widget_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvanta {

// The subtitle, drop zone, card title and action button get no text here; they stay empty until
// the subclass calls set_page_texts(). With full_encoder the format and quality boxes are the
// encoder widget's own, so subclasses reach them through the same two pointers in both layouts.
BatchView::BatchView(const BatchViewOptions &options, QWidget *parent)
    : ToolPage(parent), m_drop_stays(options.drop_stays), m_keep_folders(options.keep_folders)
{
    auto *layout = make_page_layout(this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    drop = new AudioDropZone(QString(), QString(), options.video_mode, this);
    layout->addWidget(drop);
    if (options.folders) {
        drop->set_accepts_folders(true);
        // Under the drop zone: a folder can be added whenever the zone shows.
        const FolderIntake intake = add_folder_intake(this, layout);
        add_folder_btn = intake.button;
        walk_status = intake.status;
        walk = intake.walk;
        connect(walk, &FolderWalk::walked, this, &BatchView::_walked);
        connect(add_folder_btn, &QPushButton::clicked, this, &BatchView::_add_folder);
    }

    const FileListCard card = make_file_list_card(this, 200);
    list_frame = card.frame;
    file_list = card.list;
    const ListButtons buttons = add_list_buttons_row(card);
    add_btn = buttons.add;
    remove_btn = buttons.remove;
    clear_btn = buttons.clear;
    count_label = buttons.count;
    make_rows_removable(file_list, remove_btn, [this](const QList<int> &rows) { _remove_rows(rows); });
    layout->addWidget(list_frame);

    auto *settings = make_card(this);
    settings_layout = new QVBoxLayout(settings);
    settings_layout->setContentsMargins(20, 20, 20, 20);
    settings_layout->setSpacing(12);
    m_settings_title = make_label(QString(), QStringLiteral("sectionTitle"), settings);
    settings_layout->addWidget(m_settings_title);
    if (options.full_encoder) {
        encoder = new EncoderSettingsWidget(settings);
        fmt = encoder->fmt;
        br = encoder->br;
        settings_layout->addWidget(encoder);
    } else {
        fmt = new QComboBox(settings);
        fill_format_combo(fmt);
        fmt->setMinimumWidth(100);
        br = new QComboBox(settings);
        br->setMinimumWidth(120);
        m_format_label = add_labelled_row(settings_layout, fmt);
        m_quality_label = add_labelled_row(settings_layout, br);
        follow_format_with_bitrates(fmt, br, m_quality_label);
    }
    layout->addWidget(settings);

    go = make_primary_button(QString(), this);
    add_primary_row(layout, go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &BatchView::_on_files);
    connect(clear_btn, &QPushButton::clicked, this, &BatchView::_clear);
    // The drop zone gives way to the list (unless it stays): files are
    // added from here then.
    choose_files = [this, video = options.video_mode] {
        return video ? select_video_files(this) : select_audio_files(this);
    };
    // choose_files is looked up at each click, so a function assigned to it later is the one used.
    // An empty choice leaves the page as it was and sends no filesSelected.
    connect(add_btn, &QPushButton::clicked, this, [this] {
        const QStringList chosen = choose_files();
        if (!chosen.isEmpty())
            _on_files(chosen);
    });
    connect(go, &QPushButton::clicked, this, &BatchView::request_now);
    set_common_parts(go, ffmpeg_notice, fmt);
    _retranslate_ui();
}

void BatchView::set_page_texts(const BatchViewTexts &texts)
{
    m_subtitle->setText(texts.subtitle);
    drop->set_texts(texts.drop_heading, tr("o haz clic para seleccionar"));
    m_settings_title->setText(texts.settings_title);
    go->setText(texts.action);
}

void BatchView::_retranslate_ui()
{
    // Null with full_encoder, where the encoder widget brings its own labels.
    if (m_format_label) {
        m_format_label->setText(tr("Formato:"));
        m_quality_label->setText(tr("Calidad:"));
    }
    clear_btn->setText(tr("Limpiar"));
    add_btn->setText(tr("Añadir archivos…"));
    remove_btn->setText(tr("Quitar"));
    remove_btn->setToolTip(tr("Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco."));
    if (add_folder_btn)
        add_folder_btn->setText(tr("Añadir carpeta…"));
    _show_count();
    align_form();
}

QList<QLabel *> BatchView::format_labels() const
{
    if (encoder)
        return encoder->labels();
    return {m_format_label, m_quality_label};
}

void BatchView::align_form()
{
    align_label_column(format_labels());
}

// With keep_folders the number changes meaning when the sources become known: one listed folder
// counts as 1 during its walk and as 12 once 12 files were found below it.
void BatchView::_show_count()
{
    count_label->setText(file_count_text(m_keep_folders && m_sources_known ? m_sources.size() : files.size()));
}

// With keep_folders a running walk does not hold the action back, because the folder itself is
// already an entry of files.
bool BatchView::has_input() const
{
    // Without keep_folders a walk still adds files: acting now would leave them out.
    return !files.isEmpty() && !(walk && !m_keep_folders && walk->running());
}

void BatchView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    ToolPage::changeEvent(event);
}

// The split into files and folders matters only without keep_folders; otherwise every path becomes
// an entry in the order given. A directory on a page without a walk counts as a plain path.
// filesSelected repeats the paths as they came, folders and duplicates included; files found by a
// walk are announced separately by _walked().
void BatchView::_on_files(const QStringList &paths)
{
    QStringList plain;
    QStringList folders;
    for (const QString &path : paths)
        (walk && QFileInfo(path).isDir() ? folders : plain).append(path);
    if (m_keep_folders) {
        add_new_files(files, file_list, paths);
    } else {
        add_new_files(files, file_list, plain);
        // Adding A and then B while A is still being walked leaves A and B pending, and both are
        // walked. Adding A once more does not list it twice.
        for (const QString &folder : std::as_const(folders)) {
            if (!m_pending_folders.contains(folder))
                m_pending_folders.append(folder);
        }
        // One walk over every folder still waiting: the one running is
        // replaced, its folders walked again with the new one.
        if (!folders.isEmpty()) {
            walk_status->show_count(0);
            walk->walk(m_pending_folders);
        }
    }
    _files_changed();
    if (m_keep_folders)
        update_sources();
    Q_EMIT filesSelected(paths);
}

void BatchView::_files_changed()
{
    const qsizetype n = files.size();
    list_frame->setVisible(n > 0);
    _show_count();
    refresh_action();
    // Hidden while the list holds files; an empty arrival on an empty page
    // must not leave it without any way to choose files.
    drop->setVisible(m_drop_stays || n == 0);
}

// Emits sourcesChanged() in both cases: with a folder listed it first says that the sources are
// unknown, and _walked() sends it again with the result. Without folders the answer is ready on
// return. Anything that changes walk_exclusions() has to call this again.
void BatchView::update_sources()
{
    m_sources.clear();
    m_sources_known = false;
    const bool has_folder =
        std::any_of(files.cbegin(), files.cend(), [](const QString &path) { return QFileInfo(path).isDir(); });
    if (walk && has_folder) {
        walk_status->show_count(0);
        walk->walk(files, walk_exclusions());
    } else {
        // Without the cancel, a walk begun for a folder since removed could still report and
        // replace the sources set below.
        if (walk) {
            walk->cancel();
            walk_status->reset();
        }
        m_sources = source_files(files);
        m_sources_known = true;
    }
    _show_count();
    Q_EMIT sourcesChanged();
}

void BatchView::_walked(const ScanResult &result)
{
    walk_status->show_result(result);
    if (m_keep_folders) {
        m_sources = result.files;
        m_sources_known = true;
        _show_count();
        Q_EMIT sourcesChanged();
        return;
    }
    // Pending folders are forgotten only here and in _clear(), so those of a replaced walk stay
    // listed for the next one.
    m_pending_folders.clear();
    QStringList found;
    found.reserve(result.files.size());
    for (const SourceFile &file : result.files)
        found.append(file.path);
    add_new_files(files, file_list, result.files);
    _files_changed();
    Q_EMIT filesSelected(found);
}

void BatchView::_add_folder()
{
    const QString folder = select_input_folder(this);
    if (!folder.isEmpty())
        _on_files({folder});
}

// Removing the last row takes the path of _clear(), so files_removed() is not called then.
// Otherwise it runs before _files_changed(), so that a subclass has its per-file data in line
// before the action is refreshed.
void BatchView::_remove_rows(const QList<int> &rows)
{
    remove_rows(files, file_list, rows);
    if (files.isEmpty()) {
        _clear();
        return;
    }
    files_removed();
    _files_changed();
    if (m_keep_folders)
        update_sources();
}

// Stops the walk as well, since its result would fill the emptied list again. An empty page counts
// as having unknown sources; with keep_folders the signal lets the subclass drop what it showed
// for them.
void BatchView::_clear()
{
    files.clear();
    file_list->clear();
    list_frame->hide();
    drop->show();
    if (walk) {
        walk->cancel();
        walk_status->reset();
        m_pending_folders.clear();
    }
    m_sources.clear();
    m_sources_known = false;
    refresh_action();
    if (m_keep_folders)
        Q_EMIT sourcesChanged();
}

}  // namespace kelvanta
