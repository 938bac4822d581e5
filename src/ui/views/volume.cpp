#include "ui/views/volume.h"

#include "core/audio/loudness.h"
#include "ui/widgets/widget_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

VolumeView::VolumeView(QWidget *parent) : BatchView(BatchViewOptions{.folders = true}, parent)
{
    QWidget *settings = settings_layout->parentWidget();
    normalize_check = new QCheckBox(settings);

    gain_spin = new QDoubleSpinBox(settings);
    gain_spin->setRange(-20.0, 20.0);
    gain_spin->setDecimals(1);
    gain_spin->setSingleStep(0.5);
    gain_spin->setValue(0.0);
    auto *gain_row = new QHBoxLayout;
    m_gain_label = new QLabel(settings);
    gain_row->addWidget(m_gain_label);
    gain_row->addWidget(gain_spin);
    gain_row->addStretch();

    target_combo = new QComboBox(settings);
    for (const double lufs : {TARGET_STREAMING_LUFS, TARGET_PODCAST_LUFS, TARGET_BROADCAST_LUFS})
        target_combo->addItem(QString(), lufs);
    target_combo->setCurrentIndex(1);
    target_combo->setEnabled(false);
    auto *target_row = new QHBoxLayout;
    m_target_label = new QLabel(settings);
    target_row->addWidget(m_target_label);
    target_row->addWidget(target_combo);
    target_row->addStretch();
    album_check = new QCheckBox(settings);
    replaygain_check = new QCheckBox(settings);
    for (QCheckBox *mode : {normalize_check, replaygain_check})
        connect(mode, &QCheckBox::toggled, this, &VolumeView::_update_enabled);

    m_info = make_label(QString(), QStringLiteral("muted"), settings);
    m_info->setWordWrap(true);

    // Right under the section title, before the format and bit-rate rows.
    settings_layout->insertWidget(1, normalize_check);
    settings_layout->insertLayout(2, target_row);
    settings_layout->insertWidget(3, album_check);
    settings_layout->insertLayout(4, gain_row);
    settings_layout->insertWidget(5, replaygain_check);
    settings_layout->insertWidget(6, m_info);

    _update_enabled();
    retranslate_ui();
}

void VolumeView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .title = tr("Ajustar volumen"),
        .subtitle = tr("Aumenta, reduce o normaliza el volumen."),
        .drop_heading = tr("Arrastra archivos de audio aquí"),
        .settings_title = tr("Configuración de volumen"),
        .action = tr("Aplicar ajuste"),
    });
    normalize_check->setText(tr("Normalizar volumen (recomendado)"));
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
}

void VolumeView::_update_enabled()
{
    // ReplayGain tags leave the audio as it is: no gain, no normalization.
    const bool tags_only = replaygain_check->isChecked();
    normalize_check->setEnabled(!tags_only);
    gain_spin->setEnabled(!tags_only);
    target_combo->setEnabled(normalize_check->isChecked() && !tags_only);
    album_check->setEnabled(normalize_check->isChecked() || tags_only);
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
        .gain_db = gain_spin->value(),
        .normalize = normalize_check->isChecked(),
        .target_lufs = target_combo->currentData().toDouble(),
        .album = album_check->isEnabled() && album_check->isChecked(),
        .replaygain = replaygain_check->isChecked(),
        .output_format = fmt->currentData().value<AudioFormat>(),
        .bitrate = br->currentData().toInt(),
    };
}

}  // namespace kelvanta
