#include "ui/views/convert.h"

#include "core/models.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

ConvertView::ConvertView(QWidget *parent) : QWidget(parent)
{
    auto *layout = make_page_layout(this);
    m_title = make_label(QString(), QStringLiteral("pageTitle"), this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    drop = new AudioDropZone(QString(), QString(), false, this);
    layout->addWidget(drop);

    const FileListCard card = make_file_list_card(this, 200);
    list_frame = card.frame;
    file_list = card.list;
    add_clear_and_count_row(card, &clear_btn, &count_label);
    layout->addWidget(list_frame);

    auto *settings = make_card(this);
    auto *settings_layout = new QVBoxLayout(settings);
    settings_layout->setContentsMargins(20, 20, 20, 20);
    settings_layout->setSpacing(12);
    m_settings_title = make_label(QString(), QStringLiteral("sectionTitle"), settings);
    settings_layout->addWidget(m_settings_title);

    encoder = new EncoderSettingsWidget(settings);
    fmt = encoder->fmt;
    br = encoder->br;
    sr = encoder->sr;
    ch = encoder->ch;
    settings_layout->addWidget(encoder);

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
    layout->addWidget(settings);

    go = make_primary_button(QString(), this);
    layout->addWidget(go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &ConvertView::_on_files);
    connect(clear_btn, &QPushButton::clicked, this, &ConvertView::_clear);
    connect(m_pick_button, &QPushButton::clicked, this, &ConvertView::_pick_folder);
    connect(go, &QPushButton::clicked, this, &ConvertView::_convert);
    retranslate_ui();
}

void ConvertView::retranslate_ui()
{
    m_title->setText(tr("Convertir audio"));
    m_subtitle->setText(tr("Convierte entre MP3, WAV, FLAC, AAC, OGG y más."));
    drop->set_texts(tr("Arrastra archivos de audio aquí"), tr("o haz clic para seleccionar"));
    clear_btn->setText(tr("Limpiar"));
    count_label->setText(file_count_text(files.size()));
    m_settings_title->setText(tr("Configuración de salida"));
    m_folder_label->setText(tr("Carpeta:"));
    folder_edit->setPlaceholderText(tr("Misma carpeta que el original"));
    m_pick_button->setText(tr("Elegir..."));
    ow->setText(tr("Sobrescribir archivos existentes"));
    go->setText(tr("Convertir archivos"));
}

void ConvertView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    QWidget::changeEvent(event);
}

void ConvertView::_on_files(const QStringList &paths)
{
    const qsizetype n = add_new_files(files, file_list, paths);
    list_frame->setVisible(n > 0);
    count_label->setText(file_count_text(n));
    go->setEnabled(n > 0);
    Q_EMIT filesSelected(paths);
}

void ConvertView::_clear()
{
    files.clear();
    file_list->clear();
    list_frame->hide();
    go->setEnabled(false);
}

void ConvertView::_pick_folder()
{
    const QString folder = select_output_folder(this);
    if (!folder.isEmpty())
        folder_edit->setText(folder);
}

void ConvertView::_convert()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return;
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
    Q_EMIT conversionRequested(request);
}

}  // namespace kelvanta
