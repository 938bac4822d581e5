#include "ui/views/batch_view.h"

#include "core/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

BatchView::BatchView(const BatchViewTexts &texts, QWidget *parent) : QWidget(parent)
{
    auto *layout = make_page_layout(this);
    layout->addWidget(make_label(texts.title, QStringLiteral("pageTitle"), this));
    layout->addWidget(make_label(texts.subtitle, QStringLiteral("muted"), this));

    drop = new AudioDropZone(texts.drop_heading, QStringLiteral("o haz clic para seleccionar"), texts.video_mode,
                             this);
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
    settings_layout->addWidget(make_label(texts.settings_title, QStringLiteral("sectionTitle"), settings));
    fmt = new QComboBox(settings);
    fill_format_combo(fmt);
    fmt->setMinimumWidth(100);
    br = new QComboBox(settings);
    fill_bitrate_combo(br, {128000, 192000, 256000, 320000}, 1);
    br->setMinimumWidth(120);
    add_labelled_row(settings_layout, QStringLiteral("Formato:"), fmt);
    add_labelled_row(settings_layout, QStringLiteral("Calidad:"), br);
    layout->addWidget(settings);

    go = make_primary_button(texts.action, this);
    layout->addWidget(go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &BatchView::_on_files);
    connect(clear_btn, &QPushButton::clicked, this, &BatchView::_clear);
}

void BatchView::_on_files(const QStringList &paths)
{
    const qsizetype n = add_new_files(files, file_list, paths);
    list_frame->setVisible(n > 0);
    set_file_count(count_label, n);
    go->setEnabled(n > 0);
    // Hidden while the list holds files; an empty arrival on an empty page
    // must not leave it without any way to choose files.
    drop->setVisible(n == 0);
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
