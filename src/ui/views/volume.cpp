/*
 * Lets the user choose how the volume of a list of audio files is changed, and shows measured
 * loudness figures for that list as a table, a curve and a CSV file. The mode buttons decide
 * through _update_enabled which settings count, and build_request copies the widgets' values into
 * one VolumeRequest. _analyze only emits a request; show_analysis takes the resulting rows into
 * analysis_rows, which the table, the chart and the CSV export read. _fill_table has to run after
 * each change of analysis_rows, because the table's name cells hold indexes into it. Those indexes
 * lead from a table row, which sorting moves, back to its data.
 */
#include "ui/views/volume.h"

#include "core/audio/loudness.h"
#include "core/base/time_text.h"
#include "ui/preferences.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/loudness_chart.h"
#include "ui/widgets/widget_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace kelvanta {

namespace {

constexpr int kSortRole = Qt::UserRole;
// Index into analysis_rows, kept on the name cell only. Once a header is clicked, the table's row
// numbers no longer match the list: entry 4 may stand in table row 0, and its name cell still says
// 4.
constexpr int kRowRole = Qt::UserRole + 1;

// A cell that sorts by the number it holds (kSortRole), not by its text;
// nothing measurable (−inf) sorts below every figure.
class NumberItem final : public QTableWidgetItem {
public:
    NumberItem(const QString &text, double value) : QTableWidgetItem(text) { setData(kSortRole, value); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        // Compared as text, −14 would come before −23; compared as numbers, −23 comes first in
        // ascending order. A cell without kSortRole would count as 0, so each figure column has to
        // hold NumberItems throughout.
        return data(kSortRole).toDouble() < other.data(kSortRole).toDouble();
    }
};

// The table's columns: the name, then the figures.
enum Column { kName, kIntegrated, kRange, kTruePeak, kSamplePeak, kLength, kColumnCount };

}  // namespace

// Creates the widgets, restores the stored choices, and only then connects the signals that save
// them, so that restoring does not write the settings back. Texts stay empty until retranslate_ui
// at the end, which fills them in the current language.
VolumeView::VolumeView(QWidget *parent) : BatchView(BatchViewOptions{.folders = true}, parent)
{
    QWidget *settings = settings_layout->parentWidget();
    normalize_check = new QRadioButton(settings);
    gain_radio = new QRadioButton(settings);
    replaygain_check = new QRadioButton(settings);
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *mode : {normalize_check, gain_radio, replaygain_check})
        modes->addButton(mode);
    // Done before the toggled signals are connected further down: _update_enabled touches widgets
    // that do not exist yet at this point. The constructor calls it once itself when all are made.
    gain_radio->setChecked(true);

    gain_spin = new QDoubleSpinBox(settings);
    gain_spin->setRange(-20.0, 20.0);
    gain_spin->setDecimals(1);
    gain_spin->setSingleStep(0.5);
    gain_spin->setValue(0.0);

    target_combo = new QComboBox(settings);
    // Each item carries its value as data and gets its text by index in retranslate_ui, so the
    // order here must match the order there. Index 1, chosen below, is the podcast target.
    for (const double lufs : {TARGET_STREAMING_LUFS, TARGET_PODCAST_LUFS, TARGET_BROADCAST_LUFS})
        target_combo->addItem(QString(), lufs);
    target_combo->setCurrentIndex(1);
    album_check = new QCheckBox(settings);
    const VolumeChoices stored = volume_choices_setting();
    grouping_combo = new QComboBox(settings);
    for (const AlbumGrouping grouping : {AlbumGrouping::Folder, AlbumGrouping::AlbumTag, AlbumGrouping::All})
        grouping_combo->addItem(QString(), int(grouping));
    // The enum is stored in the items as an int, so the stored grouping is looked up as an int
    // too; build_request, _analyze and _store_choices cast it back.
    grouping_combo->setCurrentIndex(grouping_combo->findData(int(stored.grouping)));
    ceiling_spin = new QDoubleSpinBox(settings);
    ceiling_spin->setRange(-9.0, 0.0);
    ceiling_spin->setDecimals(1);
    ceiling_spin->setSingleStep(0.1);
    // The spin box limits what was stored to its range, −9.0 to 0.0, and rounds it to one decimal:
    // a stored −12 would show as −9.0.
    ceiling_spin->setValue(stored.ceiling_dbtp);
    limiter_check = new QCheckBox(settings);
    limiter_check->setChecked(stored.limiter);
    force_check = new QCheckBox(settings);
    force_check->setChecked(stored.force);

    // Each mode's own settings sit under it, indented, in one aligned form.
    auto *normalize_form = new QFormLayout;
    normalize_form->setContentsMargins(24, 0, 0, 0);
    m_target_label = new QLabel(settings);
    normalize_form->addRow(m_target_label, target_combo);
    m_ceiling_label = new QLabel(settings);
    normalize_form->addRow(m_ceiling_label, ceiling_spin);
    normalize_form->addRow(limiter_check);
    normalize_form->addRow(album_check);
    m_grouping_label = new QLabel(settings);
    normalize_form->addRow(m_grouping_label, grouping_combo);
    auto *gain_form = new QFormLayout;
    gain_form->setContentsMargins(24, 0, 0, 0);
    m_gain_label = new QLabel(settings);
    gain_form->addRow(m_gain_label, gain_spin);
    for (QFormLayout *form : {normalize_form, gain_form})
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    // Changing the mode toggles two buttons, the one left and the one chosen, so _update_enabled
    // runs twice. It reads the buttons' states afresh instead of relying on the signal's argument,
    // so the last run leaves the right result.
    for (QRadioButton *mode : {normalize_check, gain_radio, replaygain_check})
        connect(mode, &QRadioButton::toggled, this, &VolumeView::_update_enabled);

    m_info = make_label(QString(), QStringLiteral("muted"), settings);
    m_info->setWordWrap(true);

    // Right under the section title, before the format and bit-rate rows.
    settings_layout->insertWidget(1, normalize_check);
    // The positions 1 to 7 build on each other: every insertion counts on the ones before it. A
    // new row in between means renumbering those that follow, or a form ends up under the wrong
    // mode.
    settings_layout->insertLayout(2, normalize_form);
    settings_layout->insertWidget(3, gain_radio);
    settings_layout->insertLayout(4, gain_form);
    settings_layout->insertWidget(5, replaygain_check);
    auto *replaygain_form = new QFormLayout;
    replaygain_form->setContentsMargins(24, 0, 0, 0);
    replaygain_form->addRow(force_check);
    settings_layout->insertLayout(6, replaygain_form);
    settings_layout->insertWidget(7, m_info);

    // Only the four values that _store_choices saves are connected. The mode, the gain, the target
    // and the album tick are not saved.
    connect(ceiling_spin, &QDoubleSpinBox::valueChanged, this, &VolumeView::_store_choices);
    connect(grouping_combo, &QComboBox::currentIndexChanged, this, &VolumeView::_store_choices);
    for (QCheckBox *check : {limiter_check, force_check})
        connect(check, &QCheckBox::toggled, this, &VolumeView::_store_choices);

    // The analysis sits in the list's card, which shows while the list holds
    // files: measured figures, nothing written.
    auto *analysis_layout = static_cast<QVBoxLayout *>(list_frame->layout());
    auto *analysis_row = new QHBoxLayout;
    m_analysis_title = make_label(QString(), QStringLiteral("sectionTitle"), list_frame);
    analyze_btn = new QPushButton(list_frame);
    analysis_row->addWidget(m_analysis_title);
    analysis_row->addStretch();
    analysis_row->addWidget(analyze_btn);
    analysis_layout->addLayout(analysis_row);
    analysis_table = new QTableWidget(0, kColumnCount, list_frame);
    analysis_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    analysis_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    analysis_table->setSelectionMode(QAbstractItemView::SingleSelection);
    analysis_table->verticalHeader()->hide();
    analysis_table->setWordWrap(false);
    analysis_table->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    for (int column = kIntegrated; column < kColumnCount; ++column)
        analysis_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    analysis_table->setMinimumHeight(160);
    analysis_table->hide();
    analysis_layout->addWidget(analysis_table);
    chart = new LoudnessChart(list_frame);
    // The connection below reports only later changes of the target, so the chart gets the first
    // one here.
    chart->set_target(target_combo->currentData().toDouble());
    chart->hide();
    analysis_layout->addWidget(chart);
    connect(analysis_table, &QTableWidget::itemSelectionChanged, this, &VolumeView::_chart_selected);
    connect(target_combo, &QComboBox::currentIndexChanged, this,
            [this] { chart->set_target(target_combo->currentData().toDouble()); });
    auto *csv_row = new QHBoxLayout;
    m_csv_status = make_label(QString(), QStringLiteral("muted"), list_frame);
    save_csv_btn = new QPushButton(list_frame);
    save_csv_btn->hide();
    csv_row->addWidget(m_csv_status, 1);
    csv_row->addWidget(save_csv_btn);
    analysis_layout->addLayout(csv_row);
    // Returns an empty path when the dialog is cancelled, which _save_csv takes as a reason to do
    // nothing.
    choose_csv_path = [this] {
        return QFileDialog::getSaveFileName(this, tr("Guardar análisis"),
                                            QDir(last_folder_setting()).filePath(QStringLiteral("sonoridad.csv")),
                                            tr("Valores separados por comas (*.csv)"));
    };
    // A new list starts without the figures of the one cleared.
    connect(clear_btn, &QPushButton::clicked, this, [this] {
        // Emptied before _fill_table, which reads the list: with no rows it also hides the table
        // and the CSV button. The chart is not part of _fill_table and is cleared separately.
        analysis_rows.clear();
        _fill_table();
        chart->set_curves({});
        chart->hide();
        m_csv_status->clear();
    });
    connect(analyze_btn, &QPushButton::clicked, this, &VolumeView::_analyze);
    add_action(analyze_btn);
    connect(save_csv_btn, &QPushButton::clicked, this, &VolumeView::_save_csv);

    _update_enabled();
    retranslate_ui();
}

// Sets every text of the page again and can run at any time after the constructor has made the
// widgets. Choices survive, because combo boxes have only their item texts replaced, not their
// items or data.
void VolumeView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .subtitle = tr("Aumenta, reduce o normaliza el volumen."),
        .drop_heading = tr("Arrastra archivos de audio aquí"),
        .settings_title = tr("Configuración de volumen"),
        .action = tr("Aplicar ajuste"),
    });
    normalize_check->setText(tr("Normalizar volumen (recomendado)"));
    gain_radio->setText(tr("Cambiar el volumen una cantidad fija"));
    normalize_check->setToolTip(tr("Ajusta el volumen al nivel objetivo sin distorsión"));
    m_gain_label->setText(tr("Ganancia (dB):"));
    m_target_label->setText(tr("Objetivo de sonoridad:"));
    target_combo->setItemText(0, tr("−14 LUFS: plataformas de streaming"));
    target_combo->setItemText(1, tr("−16 LUFS: pódcasts (recomendado)"));
    target_combo->setItemText(2, tr("−23 LUFS: radio y televisión"));
    album_check->setText(tr("Modo álbum: la misma ganancia para todos los archivos de cada álbum"));
    m_ceiling_label->setText(tr("Techo de pico verdadero (dBTP):"));
    limiter_check->setText(tr("Limitar picos verdaderos"));
    limiter_check->setToolTip(tr("Si la ganancia llevaría los picos por encima del techo, un limitador los "
                                 "contiene; sin él, la ganancia se queda en el techo y el objetivo no se alcanza."));
    force_check->setText(tr("Volver a escribir etiquetas existentes"));
    m_grouping_label->setText(tr("Álbumes:"));
    grouping_combo->setItemText(0, tr("Por carpeta"));
    grouping_combo->setItemText(1, tr("Por etiqueta de álbum"));
    grouping_combo->setItemText(2, tr("Todos juntos"));
    m_analysis_title->setText(tr("Análisis de sonoridad"));
    analyze_btn->setText(tr("Analizar"));
    analyze_btn->setToolTip(tr("Mide la sonoridad de los archivos de la lista sin modificarlos."));
    save_csv_btn->setText(tr("Guardar CSV…"));
    QStringList headers{tr("Archivo o álbum"), tr("Integrada (LUFS)"), tr("Rango (LU)"), tr("Pico verdadero (dBTP)"),
                        tr("Pico de muestra (dBFS)"), tr("Duración")};
    // The unit on a line of its own: the figures' columns stay narrow and
    // leave the names their room.
    for (QString &header : headers) {
        // "Integrada (LUFS)" has its last " (" at index 9; that space becomes a line break and
        // "(LUFS)" moves to the second line. "Duración" has no unit, gives −1 and stays as it is.
        const qsizetype unit = header.lastIndexOf(QStringLiteral(" ("));
        if (unit > 0)
            header[unit] = QLatin1Char('\n');
    }
    analysis_table->setHorizontalHeaderLabels(headers);
    if (!analysis_rows.isEmpty()) {
        // The same row stays chosen in the new language.
        const QList<QTableWidgetItem *> chosen = analysis_table->selectedItems();
        // The index has to be read before _fill_table deletes the cells that hold it. Translated
        // album names may also sort differently, so the loop below looks for the same index in
        // whichever row it now stands.
        const int index = chosen.isEmpty() ? -1 : _row_of(chosen.first()->row());
        _fill_table();
        for (int row = 0; index >= 0 && row < analysis_table->rowCount(); ++row) {
            if (_row_of(row) == index)
                analysis_table->selectRow(row);
        }
    }
    album_check->setToolTip(tr("Conserva las diferencias de sonoridad entre los archivos, como en un disco."));
    replaygain_check->setText(tr("Solo etiquetas ReplayGain (el audio no se modifica)"));
    replaygain_check->setToolTip(
        tr("Mide cada archivo y escribe en él las etiquetas ReplayGain 2.0 que los reproductores usan para ajustar "
           "el volumen, sin crear un archivo nuevo."));
    m_info->setText(tr("Amplificación: aumenta o reduce el volumen una cantidad fija.\n"
                       "Normalización: ajusta el volumen al nivel objetivo automáticamente."));
    // Comes after the labels have their new texts, since their widths change with the language.
    align_form();
}

void VolumeView::align_form()
{
    BatchView::align_form();
    // The modes' own rows, indented under them, line up with each other.
    align_label_column({m_target_label, m_ceiling_label, m_grouping_label, m_gain_label});
}

// Enables the settings that belong to the chosen mode. The grouping box is left out on purpose of
// no mode: _analyze reads it too, whichever mode is chosen.
void VolumeView::_update_enabled()
{
    const bool normalize = normalize_check->isChecked();
    const bool tags_only = replaygain_check->isChecked();
    gain_spin->setEnabled(gain_radio->isChecked());
    m_gain_label->setEnabled(gain_radio->isChecked());
    // The list's type is spelled out because the pointers are of different widget classes, from
    // which the compiler cannot deduce a common one.
    for (QWidget *widget : std::initializer_list<QWidget *>{target_combo, m_target_label, ceiling_spin,
                                                             m_ceiling_label, limiter_check})
        widget->setEnabled(normalize);
    force_check->setEnabled(tags_only);
    album_check->setEnabled(normalize || tags_only);
    // ReplayGain tags go into the files as they are: nothing is encoded.
    fmt->setEnabled(!tags_only);
    br->setEnabled(!tags_only);
}

void VolumeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    BatchView::changeEvent(event);
}

// Gives no request for an empty list or when no format is chosen; the format check holds for
// ReplayGain too, although that mode disables the format box.
std::optional<OperationRequest> VolumeView::build_request()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    // Disabled widgets keep their values, so settings of another mode must not leak in where they
    // matter. With a gain of 3 dB set and normalizing chosen, gain_db is 0.0; an album tick left
    // over from normalizing counts as false once the fixed gain is chosen.
    return VolumeRequest{
        .files = files,
        .gain_db = gain_radio->isChecked() ? gain_spin->value() : 0.0,
        .normalize = normalize_check->isChecked(),
        .target_lufs = target_combo->currentData().toDouble(),
        .album = album_check->isEnabled() && album_check->isChecked(),
        .grouping = AlbumGrouping(grouping_combo->currentData().toInt()),
        .ceiling_dbtp = ceiling_spin->value(),
        .limiter = limiter_check->isChecked(),
        .replaygain = replaygain_check->isChecked(),
        .force = force_check->isChecked(),
        .output_format = fmt->currentData().value<AudioFormat>(),
        .bitrate = br->currentData().toInt(),
    };
}

// Saves all four values together whichever one changed, so each call needs every one of these
// widgets to exist already.
void VolumeView::_store_choices() const
{
    save_volume_choices_setting(VolumeChoices{
        .ceiling_dbtp = ceiling_spin->value(),
        .limiter = limiter_check->isChecked(),
        .force = force_check->isChecked(),
        .grouping = AlbumGrouping(grouping_combo->currentData().toInt()),
    });
}

void VolumeView::_analyze()
{
    if (!has_input())
        return;
    // The grouping goes along because the analysis also has rows for albums, and it decides which
    // files form one.
    Q_EMIT requested(AnalyzeRequest{.files = files, .grouping = AlbumGrouping(grouping_combo->currentData().toInt())});
}

void VolumeView::show_analysis(const LoudnessAnalysis &analysis)
{
    analysis_rows = analysis.rows;
    m_csv_status->clear();
    // A new analysis shows in its own order (each album's files, then the
    // album) until a header is clicked.
    analysis_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Has to follow the reset of the sort indicator: _fill_table ends by turning sorting on, which
    // sorts at once by the indicated column. The other way round, new rows would appear in the
    // order chosen for the old ones.
    _fill_table();
    // The first file measured is drawn until another row is chosen.
    for (int row = 0; row < analysis_table->rowCount(); ++row) {
        const int index = _row_of(row);
        // Albums have no curve of their own and failed files have no figures, so both are passed
        // over. If nothing qualifies, no row gets selected.
        if (index >= 0 && !analysis_rows.at(index).is_album && analysis_rows.at(index).ok) {
            analysis_table->selectRow(row);
            break;
        }
    }
    // Called directly because the selection signal does not come when no row was selected above;
    // the chart then shows its hint instead of an earlier curve.
    _chart_selected();
    chart->setVisible(!analysis_rows.isEmpty());
}

void VolumeView::_fill_table()
{
    // With sorting on, a row could move as soon as one of its cells is set, and the remaining
    // cells of entry i would land in another row. Sorting stays off until all cells are in place.
    analysis_table->setSortingEnabled(false);
    analysis_table->clearContents();
    analysis_table->setRowCount(int(analysis_rows.size()));
    for (int i = 0; i < analysis_rows.size(); ++i) {
        const AnalysisRow &row = analysis_rows.at(i);
        const LoudnessMeasurement &m = row.measurement;
        QString name;
        if (!row.is_album)
            name = QFileInfo(row.path).fileName();
        else if (row.album.isEmpty())
            name = tr("Todos los archivos juntos (%n)", nullptr, row.files);
        else  // a folder's album is named by the folder
            name = tr("Álbum «%1» (%n archivo(s))", nullptr, row.files)
                       .arg(QFileInfo(row.album).isDir() ? QDir(row.album).dirName() : row.album);
        auto *name_item = new QTableWidgetItem(name);
        name_item->setData(kRowRole, i);
        name_item->setToolTip(row.is_album ? row.album : QDir::toNativeSeparators(row.path));
        analysis_table->setItem(i, kName, name_item);
        if (row.ok) {
            analysis_table->setItem(i, kIntegrated, new NumberItem(format_level(m.integrated_lufs), m.integrated_lufs));
            analysis_table->setItem(i, kRange, new NumberItem(format_level(m.loudness_range_lu), m.loudness_range_lu));
            analysis_table->setItem(i, kTruePeak, new NumberItem(format_level(m.true_peak_dbtp), m.true_peak_dbtp));
            analysis_table->setItem(i, kSamplePeak,
                                    new NumberItem(format_level(m.sample_peak_dbfs), m.sample_peak_dbfs));
            analysis_table->setItem(i, kLength, new NumberItem(time_text(m.duration), m.duration));
        } else {
            // The reason beside the name, where the column has room for it;
            // the figures sort below every measured one.
            name_item->setText(QStringLiteral("%1 — %2").arg(name, row.error));
            name_item->setToolTip(row.error);
            name_item->setForeground(palette().color(QPalette::Disabled, QPalette::WindowText));
            for (int column = kIntegrated; column < kColumnCount; ++column)
                analysis_table->setItem(i, column, new NumberItem(QString(), -std::numeric_limits<double>::infinity()));
        }
        // Relies on both branches above having set a cell in every column, since item() returns
        // null for an empty one. A new column needs a cell in each branch.
        for (int column = 0; column < kColumnCount; ++column) {
            QTableWidgetItem *item = analysis_table->item(i, column);
            if (column != kName)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row.is_album) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(palette().color(QPalette::AlternateBase));
            }
        }
    }
    analysis_table->setSortingEnabled(true);
    const bool shown = !analysis_rows.isEmpty();
    analysis_table->setVisible(shown);
    save_csv_btn->setVisible(shown);
}

// Draws the curve of the selected file, or says why there is none. It runs on every change of the
// selection, including those made by code, which show_comparison has to allow for.
void VolumeView::_chart_selected()
{
    const QList<QTableWidgetItem *> chosen = analysis_table->selectedItems();
    const int index = chosen.isEmpty() ? -1 : _row_of(chosen.first()->row());
    if (index < 0) {
        chart->set_curves({});
        chart->set_message(tr("Elige un archivo en la tabla para ver su sonoridad a lo largo del tiempo."));
        return;
    }
    const AnalysisRow &row = analysis_rows.at(index);
    // The order of the reasons matters: an album gets the album message even if its measurement
    // failed, and a failed file shows its own error rather than being called too short.
    if (row.is_album || !row.ok || row.short_term.empty()) {
        chart->set_curves({});
        chart->set_message(row.is_album ? tr("Un álbum no tiene curva propia: elige uno de sus archivos.")
                           : !row.ok    ? row.error
                                        : tr("El archivo dura menos de 3 segundos: no hay sonoridad a corto plazo "
                                             "que dibujar."));
        return;
    }
    chart->set_curves({LoudnessCurve{.short_term = row.short_term,
                                     .integrated_lufs = row.measurement.integrated_lufs,
                                     .true_peak_dbtp = row.measurement.true_peak_dbtp}});
}

// Draws the curves from before and after a change in one chart. It needs both: if either file
// failed or has no short-term values, the chart and the table's selection stay as they are.
void VolumeView::show_comparison(const AnalysisRow &before, const AnalysisRow &after)
{
    QList<LoudnessCurve> curves;
    for (const auto &[row, name] : {std::pair{&before, tr("Antes")}, std::pair{&after, tr("Después")}}) {
        if (row->ok && !row->short_term.empty())
            curves.append(LoudnessCurve{.name = name,
                                        .short_term = row->short_term,
                                        .integrated_lufs = row->measurement.integrated_lufs,
                                        .true_peak_dbtp = row->measurement.true_peak_dbtp});
    }
    if (curves.size() < 2)
        return;
    // The table's choice no longer matches what the chart shows.
    analysis_table->clearSelection();
    // Must come after clearSelection: when a row was selected, that call runs _chart_selected,
    // which empties the chart and would wipe out curves set earlier.
    chart->set_curves(curves);
    chart->show();
}

int VolumeView::_row_of(int table_row) const
{
    // A row without a name cell gives −1, which the callers treat as nothing chosen.
    const QTableWidgetItem *item = analysis_table->item(table_row, kName);
    return item ? item->data(kRowRole).toInt() : -1;
}

void VolumeView::_save_csv()
{
    if (analysis_rows.isEmpty())
        return;
    const QString path = choose_csv_path();
    if (path.isEmpty())
        return;
    // Stored before anything is written, so the choice is remembered even when saving fails.
    save_last_folder_setting(path);
    // Written beside the target and renamed over it once complete.
    QSaveFile out(path);
    const QByteArray bytes = analysis_csv(analysis_rows).toUtf8();
    // Each step runs only if the one before succeeded. After a failed or short write commit() is
    // not reached, the temporary file is dropped and an existing file at the path keeps its
    // contents. The rows come from analysis_rows, so sorting the table does not affect what is
    // passed on.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
    m_csv_status->setText(written ? tr("Análisis guardado en %1.").arg(QDir::toNativeSeparators(path))
                                  : tr("No se pudo guardar el análisis en %1.").arg(QDir::toNativeSeparators(path)));
}

}  // namespace kelvanta
