#include "ui/views/volume.h"

#include "ui/views/page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

VolumeView::VolumeView(QWidget *parent) : BatchView(false, parent)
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

    m_info = make_label(QString(), QStringLiteral("muted"), settings);
    m_info->setWordWrap(true);

    // Right under the section title, before the format and bit-rate rows.
    settings_layout->insertWidget(1, normalize_check);
    settings_layout->insertLayout(2, gain_row);
    settings_layout->insertWidget(3, m_info);

    retranslate_ui();
    connect(go, &QPushButton::clicked, this, &VolumeView::_apply);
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
    m_info->setText(tr("Amplificación: aumenta o reduce el volumen una cantidad fija.\n"
                       "Normalización: ajusta el volumen al nivel objetivo automáticamente."));
}

void VolumeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    BatchView::changeEvent(event);
}

void VolumeView::_apply()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return;
    const OperationRequest request{
        {QStringLiteral("files"), QStringList(files)},
        {QStringLiteral("gain_db"), gain_spin->value()},
        {QStringLiteral("normalize"), normalize_check->isChecked()},
        {QStringLiteral("output_format"), fmt->currentData()},
        {QStringLiteral("bitrate"), br->currentData().toInt()},
    };
    Q_EMIT volumeRequested(request);
}

}  // namespace kelvanta
