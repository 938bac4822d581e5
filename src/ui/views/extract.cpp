#include "ui/views/extract.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace kelvanta {

ExtractView::ExtractView(QWidget *parent) : BatchView(true, parent)
{
    retranslate_ui();
    connect(go, &QPushButton::clicked, this, &ExtractView::_extract);
}

void ExtractView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .title = tr("Extraer audio"),
        .subtitle = tr("Extrae la pista de audio de un video."),
        .drop_heading = tr("Arrastra archivos de video aquí"),
        .settings_title = tr("Configuración de salida"),
        .action = tr("Extraer audio"),
    });
}

void ExtractView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    BatchView::changeEvent(event);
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
