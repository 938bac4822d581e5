#include "ui/views/batch_view.h"

#include "core/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/ffmpeg_notice.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

BatchView::BatchView(const BatchViewOptions &options, QWidget *parent)
    : ToolPage(parent), m_drop_stays(options.drop_stays)
{
    auto *layout = make_page_layout(this);
    m_title = make_label(QString(), QStringLiteral("pageTitle"), this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    ffmpeg_notice = new FFmpegNotice(FFmpegNotice::Scope::Page, this);
    layout->addWidget(ffmpeg_notice);

    drop = new AudioDropZone(QString(), QString(), options.video_mode, this);
    layout->addWidget(drop);

    const FileListCard card = make_file_list_card(this, 200);
    list_frame = card.frame;
    file_list = card.list;
    add_clear_and_count_row(card, &clear_btn, &count_label);
    layout->addWidget(list_frame);

    auto *settings = make_card(this);
    settings_layout = new QVBoxLayout(settings);
    settings_layout->setContentsMargins(20, 20, 20, 20);
    settings_layout->setSpacing(12);
    m_settings_title = make_label(QString(), QStringLiteral("sectionTitle"), settings);
    settings_layout->addWidget(m_settings_title);
    if (options.full_encoder) {
        encoder = new EncoderSettingsWidget(settings);
        fmt = encoder->fmt;
        br = encoder->br;
        settings_layout->addWidget(encoder);
    } else {
        fmt = new QComboBox(settings);
        fill_format_combo(fmt);
        fmt->setMinimumWidth(100);
        br = new QComboBox(settings);
        br->setMinimumWidth(120);
        m_format_label = add_labelled_row(settings_layout, fmt);
        m_quality_label = add_labelled_row(settings_layout, br);
        follow_format_with_bitrates(fmt, br, m_quality_label);
    }
    layout->addWidget(settings);

    go = make_primary_button(QString(), this);
    layout->addWidget(go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &BatchView::_on_files);
    connect(clear_btn, &QPushButton::clicked, this, &BatchView::_clear);
    connect(go, &QPushButton::clicked, this, &BatchView::request_now);
    set_common_parts(go, ffmpeg_notice, fmt);
    _retranslate_ui();
}

void BatchView::set_page_texts(const BatchViewTexts &texts)
{
    m_title->setText(texts.title);
    m_subtitle->setText(texts.subtitle);
    drop->set_texts(texts.drop_heading, tr("o haz clic para seleccionar"));
    m_settings_title->setText(texts.settings_title);
    go->setText(texts.action);
}

void BatchView::_retranslate_ui()
{
    if (m_format_label) {
        m_format_label->setText(tr("Formato:"));
        m_quality_label->setText(tr("Calidad:"));
    }
    clear_btn->setText(tr("Limpiar"));
    count_label->setText(file_count_text(files.size()));
}

void BatchView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    ToolPage::changeEvent(event);
}

void BatchView::_on_files(const QStringList &paths)
{
    const qsizetype n = add_new_files(files, file_list, paths);
    list_frame->setVisible(n > 0);
    count_label->setText(file_count_text(n));
    go->setEnabled(n > 0);
    // Hidden while the list holds files; an empty arrival on an empty page
    // must not leave it without any way to choose files.
    drop->setVisible(m_drop_stays || n == 0);
    Q_EMIT filesSelected(paths);
}

void BatchView::_clear()
{
    files.clear();
    file_list->clear();
    list_frame->hide();
    go->setEnabled(false);
    drop->show();
}

}  // namespace kelvanta
