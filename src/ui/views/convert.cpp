/*
 * Adds to the batch page what a conversion needs: presets, an output folder, a name pattern, rules
 * for outputs that exist and a preview of the first output names. A change to the format, the
 * pattern or those rules calls _refresh_preview() directly, while a change to the folder or the
 * list gets there through update_sources() and sourcesChanged(). _refresh_preview() checks the
 * pattern and emits previewWanted; the answer comes back through show_preview(). The validity it
 * stores also decides whether the page can act, build a request or save a preset.
 */
#include "ui/views/convert.h"

#include "core/base/models.h"
#include "core/files/folder_scan.h"
#include "core/planning/name_pattern.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/presets.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/widget_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kelvanta {

// The base constructor has already filled the settings card with its title and the encoder
// settings, so the rows made here are either inserted between those two or appended below. Signals
// are connected after the widgets exist, and the first texts are set last.
ConvertView::ConvertView(QWidget *parent)
    : BatchView(BatchViewOptions{.full_encoder = true, .drop_stays = true, .folders = true, .keep_folders = true},
                parent)
{
    sr = encoder->sr;
    ch = encoder->ch;
    QWidget *settings = settings_layout->parentWidget();

    // Presets, right under the card's title: everything below follows them.
    // Choosing one and saving one are two rows, so that neither is cut on a
    // narrow window.
    auto *preset_row = new QHBoxLayout;
    m_preset_label = new QLabel(settings);
    preset_combo = new QComboBox(settings);
    // The box widens with the longest preset name, and the maximum below stops it at 320 pixels.
    preset_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    preset_combo->setMaximumWidth(320);
    m_preset_label->setBuddy(preset_combo);
    preset_name = new QLineEdit(settings);
    preset_name->setMinimumWidth(180);
    preset_name->setMaximumWidth(260);
    preset_save = new QPushButton(settings);
    preset_remove = new QPushButton(settings);
    preset_row->addWidget(m_preset_label);
    preset_row->addWidget(preset_combo);
    preset_row->addWidget(preset_remove);
    preset_row->addStretch();
    // The card holds its title at 0 and the encoder settings at 1. Inserting at 1, 2 and 3 in this
    // order gives preset row, save row and status line, and moves the encoder settings to 4.
    settings_layout->insertLayout(1, preset_row);
    auto *save_row = new QHBoxLayout;
    m_save_label = new QLabel(settings);  // empty: keeps the field column
    save_row->addWidget(m_save_label);
    save_row->addWidget(preset_name);
    save_row->addWidget(preset_save);
    save_row->addStretch();
    settings_layout->insertLayout(2, save_row);
    preset_status = make_label(QString(), QStringLiteral("muted"), settings);
    preset_status->setWordWrap(true);
    preset_status->hide();
    settings_layout->insertWidget(3, preset_status);

    auto *folder_row = new QHBoxLayout;
    m_folder_label = new QLabel(settings);
    folder_row->addWidget(m_folder_label);
    folder_edit = new QLineEdit(settings);
    // The path changes only as a whole, through the folder dialog or the reset button. Each change
    // works out the sources again, possibly with a new walk, which typing would set off at every
    // key.
    folder_edit->setReadOnly(true);
    folder_row->addWidget(folder_edit, 1);
    settings_layout->addLayout(folder_row);
    // The folder's buttons under its field: the whole path stays in sight.
    auto *folder_buttons = new QHBoxLayout;
    m_folder_buttons_label = new QLabel(settings);  // empty: keeps the field column
    folder_buttons->addWidget(m_folder_buttons_label);
    m_pick_button = new QPushButton(settings);
    folder_buttons->addWidget(m_pick_button);
    // Back to writing each output beside its original; only with a folder set.
    folder_reset = new QPushButton(settings);
    folder_reset->setEnabled(false);
    folder_buttons->addWidget(folder_reset);
    folder_buttons->addStretch();
    settings_layout->addLayout(folder_buttons);

    auto *pattern_row = new QHBoxLayout;
    m_pattern_label = new QLabel(settings);
    pattern_edit = new QLineEdit(settings);
    pattern_edit->setPlaceholderText(QStringLiteral("{albumartist}/{album}/{track:02} - {title}"));
    m_pattern_label->setBuddy(pattern_edit);
    pattern_row->addWidget(m_pattern_label);
    pattern_row->addWidget(pattern_edit, 1);
    settings_layout->addLayout(pattern_row);
    pattern_error = make_label(QString(), QStringLiteral("warningText"), settings);
    pattern_error->setWordWrap(true);
    pattern_error->hide();
    settings_layout->addWidget(pattern_error);
    preview_title = make_label(QString(), QStringLiteral("muted"), settings);
    preview_title->hide();
    settings_layout->addWidget(preview_title);
    // File names are shown as they are, never read as markup.
    preview_label = new QLabel(settings);
    preview_label->setTextFormat(Qt::PlainText);
    preview_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview_label->hide();
    settings_layout->addWidget(preview_label);

    ow = new QCheckBox(settings);
    settings_layout->addWidget(ow);
    skip_check = new QCheckBox(settings);
    settings_layout->addWidget(skip_check);
    covers_check = new QCheckBox(settings);
    settings_layout->addWidget(covers_check);

    connect(m_pick_button, &QPushButton::clicked, this, &ConvertView::_pick_folder);
    connect(pattern_edit, &QLineEdit::textChanged, this, &ConvertView::_refresh_preview);
    // The output names are asked for with the chosen format, so another format makes the shown
    // ones out of date.
    connect(fmt, &QComboBox::currentIndexChanged, this, &ConvertView::_refresh_preview);
    // The preview says what happens to outputs that exist.
    for (QCheckBox *rule : {ow, skip_check})
        connect(rule, &QCheckBox::toggled, this, &ConvertView::_refresh_preview);
    // The output folder is left out of the walk, and the outputs go below it.
    connect(folder_edit, &QLineEdit::textChanged, this, &ConvertView::update_sources);
    connect(folder_edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { folder_reset->setEnabled(!text.isEmpty()); });
    connect(folder_reset, &QPushButton::clicked, folder_edit, &QLineEdit::clear);
    connect(this, &BatchView::sourcesChanged, this, &ConvertView::_refresh_preview);
    // activated comes only from the user's choice, also when the same entry is chosen again, so
    // selecting an entry from code never overwrites the settings on the page. The remove button
    // follows currentIndexChanged instead, which reports changes from either side.
    connect(preset_combo, &QComboBox::activated, this, &ConvertView::_apply_preset);
    connect(preset_combo, &QComboBox::currentIndexChanged, this, [this] {
        const std::optional<Preset> chosen = find_preset(preset_combo->currentData().toString());
        preset_remove->setEnabled(chosen && !chosen->ready);
    });
    connect(preset_save, &QPushButton::clicked, this, &ConvertView::_save_preset);
    connect(preset_name, &QLineEdit::returnPressed, this, &ConvertView::_save_preset);
    connect(preset_remove, &QPushButton::clicked, this, &ConvertView::_remove_preset);
    // Must come before retranslate_ui(), which renames item 0 of the box and so needs it to exist.
    _fill_presets(QString());
    retranslate_ui();
}

// Covers only the texts this class owns; the shared buttons are translated by BatchView. It can
// run at any time after construction, since it changes no choice the user has made.
void ConvertView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .subtitle = tr("Convierte entre MP3, WAV, FLAC, AAC, OGG y más."),
        .drop_heading = tr("Arrastra archivos de audio aquí"),
        .settings_title = tr("Configuración de salida"),
        .action = tr("Convertir archivos"),
    });
    m_folder_label->setText(tr("Carpeta:"));
    folder_edit->setPlaceholderText(tr("Misma carpeta que el original"));
    m_pick_button->setText(tr("Elegir…"));
    folder_reset->setText(tr("Junto al original"));
    folder_reset->setToolTip(tr("Guarda cada archivo convertido en la carpeta de su original."));
    ow->setText(tr("Sobrescribir archivos existentes"));
    skip_check->setText(tr("Omitir los ya convertidos"));
    skip_check->setToolTip(tr("Un archivo cuya salida ya existe y es más reciente que él no se vuelve a convertir."));
    covers_check->setText(tr("Copiar las portadas de cada carpeta junto a sus salidas"));
    covers_check->setToolTip(tr("Las imágenes de portada de cada carpeta de origen (cover.jpg, folder.jpg, "
                                "front.png...) se copian a la carpeta de sus salidas."));
    preview_title->setText(tr("Así se llamarán las primeras salidas:"));
    m_pattern_label->setText(tr("Nombres desde etiquetas:"));
    pattern_edit->setToolTip(tr("Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, "
                                "{stem}; {a|b} toma el primero que no esté vacío. Vacío: cada salida conserva el "
                                "nombre de su original."));
    m_preset_label->setText(tr("Ajustes guardados:"));
    // Item 0 is the prompt put there by _fill_presets(). Renaming it in place keeps the current
    // selection, which filling the box again would not.
    preset_combo->setItemText(0, tr("Elegir un ajuste…"));
    preset_name->setPlaceholderText(tr("Nombre del ajuste"));
    preset_save->setText(tr("Guardar ajuste"));
    preset_remove->setText(tr("Eliminar"));
    align_form();
}

// The two empty labels take part so that the save row and the folder buttons start at the same
// column as the fields. While the base constructor runs, BatchView's version is called instead,
// because these labels do not exist yet.
void ConvertView::align_form()
{
    align_label_column(format_labels() << m_preset_label << m_save_label << m_folder_label << m_folder_buttons_label
                                       << m_pattern_label);
}

// Rebuilds the box from all_presets() and selects the preset named current, or the prompt when
// current is empty. Nothing is applied to the page. Each entry carries its name as data, which is
// what the other methods read back.
void ConvertView::_fill_presets(const QString &current)
{
    // Clearing and filling would otherwise emit an index change for passing states. With the
    // signals held back the connected lambda does not run, so the remove button is brought up to
    // date by hand at the end.
    const QSignalBlocker blocker(preset_combo);
    preset_combo->clear();
    preset_combo->addItem(tr("Elegir un ajuste…"), QString());
    for (const Preset &preset : all_presets())
        preset_combo->addItem(preset.name, preset.name);
    // findData() returns -1 for a name that is not in the list, and the prompt at index 0 is
    // selected then.
    const int index = current.isEmpty() ? 0 : preset_combo->findData(current);
    preset_combo->setCurrentIndex(index >= 0 ? index : 0);
    const std::optional<Preset> chosen = find_preset(preset_combo->currentData().toString());
    preset_remove->setEnabled(chosen && !chosen->ready);
}

// Shows one line below the presets, replacing the last one; an empty text hides it.
void ConvertView::_preset_said(const QString &text, bool problem)
{
    const QString style = problem ? QStringLiteral("warningText") : QStringLiteral("muted");
    // The style sheet picks the look by object name, and a widget already polished keeps its old
    // look until it is polished again. That work is skipped when the kind of message stays the
    // same.
    if (preset_status->objectName() != style) {
        preset_status->setObjectName(style);
        repolish(preset_status);
    }
    preset_status->setText(text);
    preset_status->setVisible(!text.isEmpty());
}

// An entry that matches no preset changes nothing, not even the status line. The encoder is asked
// first: when it refuses the format, the method returns before the pattern and the check boxes are
// touched. Setting those afterwards refreshes the preview through their own signals.
void ConvertView::_apply_preset()
{
    const QString name = preset_combo->currentData().toString();
    const std::optional<Preset> preset = find_preset(name);
    if (!preset)
        return;
    if (!encoder->apply(preset->format, preset->encoder)) {
        _preset_said(tr("El FFmpeg instalado no puede escribir el formato del ajuste «%1».").arg(name), true);
        return;
    }
    // The ready presets carry none: the page's naming and skipping stay.
    if (preset->options) {
        pattern_edit->setText(preset->options->pattern);
        skip_check->setChecked(preset->options->skip_existing);
        covers_check->setChecked(preset->options->copy_covers);
    }
    _preset_said(tr("Ajuste «%1» aplicado.").arg(name), false);
}

// Each check returns before anything is stored, and the typed name stays in its field for another
// try. The name is trimmed first, so "  Podcast " is saved as "Podcast" and a name of spaces alone
// counts as empty.
void ConvertView::_save_preset()
{
    const QString name = preset_name->text().trimmed();
    if (name.isEmpty()) {
        _preset_said(tr("Escribe un nombre para guardar el ajuste."), true);
        preset_name->setFocus();
        return;
    }
    // Without a chosen format there is nothing to store, and the method ends without a message.
    const std::optional<AudioFormat> format = encoder->format();
    if (!format)
        return;
    if (!m_pattern_valid) {
        _preset_said(tr("El patrón de nombres no es válido; corrígelo antes de guardar el ajuste."), true);
        return;
    }
    // The output folder and the overwrite box are not part of a preset, so applying one later
    // leaves both as they are. The pattern is stored trimmed, the same form that
    // _refresh_preview() checked.
    const Preset preset{.name = name,
                        .format = *format,
                        .encoder = encoder->settings(),
                        .options = PresetOptions{.pattern = pattern_edit->text().trimmed(),
                                                 .skip_existing = skip_check->isChecked(),
                                                 .copy_covers = covers_check->isChecked()}};
    // Only the application's own presets block a name; one that belongs to a saved preset goes on
    // to save_preset().
    if (const std::optional<Preset> existing = find_preset(name); existing && existing->ready) {
        _preset_said(tr("«%1» es un ajuste de la aplicación; elige otro nombre.").arg(name), true);
        return;
    }
    if (!save_preset(preset)) {
        _preset_said(tr("No se pudo guardar el ajuste «%1» en la configuración.").arg(name), true);
        return;
    }
    preset_name->clear();
    // Selects the new preset without applying it, which is not needed because the page already
    // holds its values.
    _fill_presets(name);
    _preset_said(tr("Ajuste «%1» guardado.").arg(name), false);
}

void ConvertView::_remove_preset()
{
    // Read before the box is filled again, since that moves the selection to the prompt and the
    // message below still needs the name. When the removal fails, the list and the status line
    // stay as they were.
    const QString name = preset_combo->currentData().toString();
    if (!remove_preset(name))
        return;
    _fill_presets(QString());
    _preset_said(tr("Ajuste «%1» eliminado.").arg(name), false);
}

void ConvertView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate_ui();
        // The pattern's error and a refused output folder are sentences too.
        _refresh_preview();
    }
    // The base translates the shared texts and then calls align_form(), which reaches this class's
    // version, so the label column is measured again with everything in the new language.
    BatchView::changeEvent(event);
}

// Relies on _refresh_preview() having run since the pattern last changed, which the textChanged
// connection sees to.
bool ConvertView::has_input() const
{
    return BatchView::has_input() && m_pattern_valid;
}

QStringList ConvertView::walk_exclusions() const
{
    // A second run must not take the first run's outputs for inputs.
    if (folder_edit->text().isEmpty())
        return {};
    return {folder_edit->text()};
}

// Runs at every change that can alter an output name or the note about existing files. The preview
// is only asked for here; nothing new is drawn until show_preview() is called, so the old lines
// stay visible in the meantime.
void ConvertView::_refresh_preview()
{
    const QString pattern = pattern_edit->text().trimmed();
    QString error;
    // An empty pattern never reaches the parser and counts as valid, which leaves the error text
    // empty. A pattern of spaces alone is treated the same after trimming.
    m_pattern_valid = pattern.isEmpty() || NamePattern::parse(pattern, &error).has_value();
    pattern_error->setText(error);
    pattern_error->setVisible(!m_pattern_valid);
    // Has to follow the assignment of m_pattern_valid, which has_input() reads.
    refresh_action();

    if (!m_pattern_valid || !sources_known() || sources().isEmpty() || fmt->currentIndex() < 0) {
        // The signal goes out here too, with an empty list, so that whoever answers it learns that
        // an earlier request no longer stands.
        Q_EMIT previewWanted({}, {});
        preview_paths.clear();
        preview_label->clear();
        preview_title->hide();
        preview_label->hide();
        // Still walking: the preview follows once the files are known.
        if (sources_known() || !m_pattern_valid)
            Q_EMIT previewShown();
        return;
    }
    // Only the format, the folder and the pattern are filled in. The rules for existing outputs
    // are left at their defaults, because show_preview() reads the check boxes itself when it
    // words its note.
    ConversionSettings settings;
    settings.output_format = fmt->currentData().value<AudioFormat>();
    settings.output_folder = folder_edit->text();
    settings.output_pattern = pattern;
    // mid() copes with a list shorter than PREVIEW_COUNT and then returns all of it.
    Q_EMIT previewWanted(sources().mid(0, PREVIEW_COUNT), settings);
}

// targets and existing run in parallel: entry i of one belongs to entry i of the other. A refusal
// replaces the names altogether, so the title is hidden and the sentence stands alone.
// preview_paths keeps the full paths, whatever shortened form is displayed.
void ConvertView::show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing)
{
    preview_paths = refusal.isEmpty() ? targets : QStringList();
    QStringList lines;
    const QString output_folder = folder_edit->text();
    bool any_exists = false;
    for (qsizetype i = 0; i < preview_paths.size(); ++i) {
        const QString &target = preview_paths.at(i);
        // Below a chosen folder the part that the choices make is what matters.
        const QString relative = output_folder.isEmpty() ? QString() : QDir(output_folder).relativeFilePath(target);
        // With the folder /music/out, the target /music/out/Album/01.mp3 is shown as Album/01.mp3.
        // A target /music/other/01.mp3 would become ../other/01.mp3, so it is shown whole instead,
        // as it is when no folder is set.
        QString line = QDir::toNativeSeparators(relative.isEmpty() || relative.startsWith(QLatin1String(".."))
                                                     ? target
                                                     : relative);
        // value() gives false past the end, so a shorter or empty list of flags means that the
        // remaining outputs are not marked.
        if (existing.value(i)) {
            any_exists = true;
            line = tr("%1 (ya existe)").arg(line);
        }
        lines.append(line);
    }
    // One note serves however many outputs exist. Overwriting is tested first, so with both boxes
    // ticked the text speaks of replacing and not of skipping.
    if (any_exists) {
        if (ow->isChecked())
            lines.append(tr("Los archivos que ya existen se reemplazarán."));
        else if (skip_check->isChecked())
            lines.append(tr("Los archivos que ya existen se dejarán como están si son más nuevos que su original; "
                            "los demás se reemplazarán."));
        else
            lines.append(tr("Al convertir podrás reemplazar los archivos que ya existen, conservar ambos u omitirlos."));
    }
    if (!refusal.isEmpty())
        lines.append(refusal);
    preview_label->setText(lines.join(QLatin1Char('\n')));
    preview_title->setVisible(refusal.isEmpty());
    preview_label->setVisible(!lines.isEmpty());
    Q_EMIT previewShown();
}

// An empty result keeps the folder already set. A new path reaches update_sources() and the reset
// button through the field's textChanged signal, so nothing else has to be called here.
void ConvertView::_pick_folder()
{
    const QString folder = select_output_folder(this);
    if (!folder.isEmpty())
        folder_edit->setText(folder);
}

// Returns nothing without files, without a chosen format or with an invalid pattern. The request
// carries the list as it stands, folders included, and not sources(), so it does not depend on a
// walk having ended. The pattern is trimmed as for the preview, so both work from the same text.
std::optional<OperationRequest> ConvertView::build_request()
{
    if (files.isEmpty() || fmt->currentIndex() < 0 || !m_pattern_valid)
        return std::nullopt;
    const EncoderSettings chosen = encoder->settings();
    return ConvertRequest{
        .files = files,
        .settings =
            ConversionSettings{
                .output_format = fmt->currentData().value<AudioFormat>(),
                .bitrate = chosen.bitrate,
                .sample_rate = chosen.sample_rate,
                .channels = chosen.channels,
                .vbr_quality = chosen.vbr_quality,
                .compression_level = chosen.compression_level,
                .output_folder = folder_edit->text(),
                .output_pattern = pattern_edit->text().trimmed(),
                .overwrite = ow->isChecked(),
                .skip_existing = skip_check->isChecked(),
            },
        .copy_covers = covers_check->isChecked(),
    };
}

}  // namespace kelvanta
