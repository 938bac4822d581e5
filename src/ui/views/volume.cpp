#include "ui/views/volume.h"

#include "ui/views/page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

VolumeView::VolumeView(QWidget *parent)
    : BatchView(BatchViewTexts{.title = QStringLiteral("Ajustar volumen"),
                               .subtitle = QStringLiteral("Aumenta, reduce o normaliza el volumen."),
                               .drop_heading = QStringLiteral("Arrastra archivos de audio aquí"),
                               .video_mode = false,
                               .settings_title = QStringLiteral("Configuración de volumen"),
                               .action = QStringLiteral("Aplicar ajuste")},
                parent)
{
    QWidget *settings = settings_layout->parentWidget();
    normalize_check = new QCheckBox(QStringLiteral("Normalizar volumen (recomendado)"), settings);
    normalize_check->setToolTip(QStringLiteral("Ajusta el volumen al nivel objetivo sin distorsión"));

    gain_spin = new QDoubleSpinBox(settings);
    gain_spin->setRange(-20.0, 20.0);
    gain_spin->setDecimals(1);
    gain_spin->setSingleStep(0.5);
    gain_spin->setValue(0.0);
    auto *gain_row = new QHBoxLayout;
    gain_row->addWidget(new QLabel(QStringLiteral("Ganancia (dB):"), settings));
    gain_row->addWidget(gain_spin);
    gain_row->addStretch();

    auto *info = make_label(QStringLiteral("Amplificación: aumenta o reduce el volumen una cantidad fija.\n"
                                           "Normalización: ajusta el volumen al nivel objetivo automáticamente."),
                            QStringLiteral("muted"), settings);
    info->setWordWrap(true);

    // Right under the section title, before the format and bit-rate rows.
    settings_layout->insertWidget(1, normalize_check);
    settings_layout->insertLayout(2, gain_row);
    settings_layout->insertWidget(3, info);

    connect(go, &QPushButton::clicked, this, &VolumeView::_apply);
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
