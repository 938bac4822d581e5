#include "ui/views/extract.h"

#include <QComboBox>
#include <QPushButton>

namespace kelvanta {

ExtractView::ExtractView(QWidget *parent)
    : BatchView(BatchViewTexts{.title = QStringLiteral("Extraer audio"),
                               .subtitle = QStringLiteral("Extrae la pista de audio de un video."),
                               .drop_heading = QStringLiteral("Arrastra archivos de video aquí"),
                               .video_mode = true,
                               .settings_title = QStringLiteral("Configuración de salida"),
                               .action = QStringLiteral("Extraer audio")},
                parent)
{
    connect(go, &QPushButton::clicked, this, &ExtractView::_extract);
}

void ExtractView::_extract()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return;
    const OperationRequest request{
        {QStringLiteral("files"), QStringList(files)},
        {QStringLiteral("output_format"), fmt->currentData()},
        {QStringLiteral("bitrate"), br->currentData().toInt()},
    };
    Q_EMIT extractRequested(request);
}

}  // namespace kelvanta
