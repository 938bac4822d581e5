#include "ui/views/convert.h"

#include "core/models.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/widgets/encoder_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

ConvertView::ConvertView(QWidget *parent)
    : BatchView(BatchViewOptions{.full_encoder = true, .drop_stays = true}, parent)
{
    sr = encoder->sr;
    ch = encoder->ch;
    QWidget *settings = settings_layout->parentWidget();

    auto *folder_row = new QHBoxLayout;
    m_folder_label = new QLabel(settings);
    folder_row->addWidget(m_folder_label);
    folder_edit = new QLineEdit(settings);
    folder_edit->setReadOnly(true);
    folder_row->addWidget(folder_edit, 1);
    m_pick_button = new QPushButton(settings);
    folder_row->addWidget(m_pick_button);
    settings_layout->addLayout(folder_row);

    ow = new QCheckBox(settings);
    settings_layout->addWidget(ow);

    connect(m_pick_button, &QPushButton::clicked, this, &ConvertView::_pick_folder);
    retranslate_ui();
}

void ConvertView::retranslate_ui()
{
    set_page_texts(BatchViewTexts{
        .title = tr("Convertir audio"),
        .subtitle = tr("Convierte entre MP3, WAV, FLAC, AAC, OGG y más."),
        .drop_heading = tr("Arrastra archivos de audio aquí"),
        .settings_title = tr("Configuración de salida"),
        .action = tr("Convertir archivos"),
    });
    m_folder_label->setText(tr("Carpeta:"));
    folder_edit->setPlaceholderText(tr("Misma carpeta que el original"));
    m_pick_button->setText(tr("Elegir..."));
    ow->setText(tr("Sobrescribir archivos existentes"));
}

void ConvertView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    BatchView::changeEvent(event);
}

void ConvertView::_pick_folder()
{
    const QString folder = select_output_folder(this);
    if (!folder.isEmpty())
        folder_edit->setText(folder);
}

std::optional<OperationRequest> ConvertView::build_request()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return std::nullopt;
    const EncoderSettings chosen = encoder->settings();
    OperationRequest request{
        {QStringLiteral("files"), QStringList(files)},
        {QStringLiteral("output_format"), fmt->currentData()},
        {QStringLiteral("bitrate"), chosen.bitrate},
        {QStringLiteral("sample_rate"), chosen.sample_rate},
        {QStringLiteral("channels"), chosen.channels},
        {QStringLiteral("output_folder"), folder_edit->text()},
        {QStringLiteral("overwrite"), ow->isChecked()},
    };
    if (chosen.vbr_quality)
        request.insert(QStringLiteral("vbr_quality"), *chosen.vbr_quality);
    if (chosen.compression_level)
        request.insert(QStringLiteral("compression_level"), *chosen.compression_level);
    return request;
}

}  // namespace kelvanta
