#include "ui/views/volume.h"

#include "core/audio/loudness.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/widget_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvanta {

VolumeView::VolumeView(QWidget *parent) : BatchView(BatchViewOptions{.folders = true}, parent)
{
    QWidget *settings = settings_layout->parentWidget();
    normalize_check = new QRadioButton(settings);
    gain_radio = new QRadioButton(settings);
    replaygain_check = new QRadioButton(settings);
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *mode : {normalize_check, gain_radio, replaygain_check})
        modes->addButton(mode);
    gain_radio->setChecked(true);

    gain_spin = new QDoubleSpinBox(settings);
    gain_spin->setRange(-20.0, 20.0);
    gain_spin->setDecimals(1);
    gain_spin->setSingleStep(0.5);
    gain_spin->setValue(0.0);

    target_combo = new QComboBox(settings);
    for (const double lufs : {TARGET_STREAMING_LUFS, TARGET_PODCAST_LUFS, TARGET_BROADCAST_LUFS})
        target_combo->addItem(QString(), lufs);
    target_combo->setCurrentIndex(1);
    album_check = new QCheckBox(settings);

    // Each mode's own settings sit under it, indented, in one aligned form.
    auto *normalize_form = new QFormLayout;
    normalize_form->setContentsMargins(24, 0, 0, 0);
    m_target_label = new QLabel(settings);
    normalize_form->addRow(m_target_label, target_combo);
    normalize_form->addRow(album_check);
    auto *gain_form = new QFormLayout;
    gain_form->setContentsMargins(24, 0, 0, 0);
    m_gain_label = new QLabel(settings);
    gain_form->addRow(m_gain_label, gain_spin);
    for (QFormLayout *form : {normalize_form, gain_form})
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    for (QRadioButton *mode : {normalize_check, gain_radio, replaygain_check})
        connect(mode, &QRadioButton::toggled, this, &VolumeView::_update_enabled);

    m_info = make_label(QString(), QStringLiteral("muted"), settings);
    m_info->setWordWrap(true);

    // Right under the section title, before the format and bit-rate rows.
    settings_layout->insertWidget(1, normalize_check);
    settings_layout->insertLayout(2, normalize_form);
    settings_layout->insertWidget(3, gain_radio);
    settings_layout->insertLayout(4, gain_form);
    settings_layout->insertWidget(5, replaygain_check);
    settings_layout->insertWidget(6, m_info);

    _update_enabled();
    retranslate_ui();
}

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
    album_check->setText(tr("Modo álbum: la misma ganancia para todos los archivos"));
    album_check->setToolTip(tr("Conserva las diferencias de sonoridad entre los archivos, como en un disco."));
    replaygain_check->setText(tr("Solo etiquetas ReplayGain (el audio no se modifica)"));
    replaygain_check->setToolTip(
        tr("Mide cada archivo y escribe en él las etiquetas ReplayGain 2.0 que los reproductores usan para ajustar "
           "el volumen, sin crear un archivo nuevo."));
    m_info->setText(tr("Amplificación: aumenta o reduce el volumen una cantidad fija.\n"
                       "Normalización: ajusta el volumen al nivel objetivo automáticamente."));
    align_form();
}

void VolumeView::align_form()
{
    BatchView::align_form();
    // The modes' own rows, indented under them, line up with each other.
    align_label_column({m_target_label, m_gain_label});
}

void VolumeView::_update_enabled()
{
    const bool normalize = normalize_check->isChecked();
    const bool tags_only = replaygain_check->isChecked();
    gain_spin->setEnabled(gain_radio->isChecked());
    m_gain_label->setEnabled(gain_radio->isChecked());
    target_combo->setEnabled(normalize);
    m_target_label->setEnabled(normalize);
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

std::optional<OperationRequest> VolumeView::build_request()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    return VolumeRequest{
        .files = files,
        .gain_db = gain_radio->isChecked() ? gain_spin->value() : 0.0,
        .normalize = normalize_check->isChecked(),
        .target_lufs = target_combo->currentData().toDouble(),
        .album = album_check->isEnabled() && album_check->isChecked(),
        .replaygain = replaygain_check->isChecked(),
        .output_format = fmt->currentData().value<AudioFormat>(),
        .bitrate = br->currentData().toInt(),
    };
}

}  // namespace kelvanta
