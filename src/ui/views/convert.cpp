#include "ui/views/convert.h"

#include "core/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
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
    layout->addWidget(make_label(QStringLiteral("Convertir audio"), QStringLiteral("pageTitle"), this));
    layout->addWidget(make_label(QStringLiteral("Convierte entre MP3, WAV, FLAC, AAC, OGG y más."),
                                 QStringLiteral("muted"), this));

    drop = new AudioDropZone(QStringLiteral("Arrastra archivos de audio aquí"),
                             QStringLiteral("o haz clic para seleccionar"), false, this);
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
    settings_layout->addWidget(
        make_label(QStringLiteral("Configuración de salida"), QStringLiteral("sectionTitle"), settings));

    fmt = new QComboBox(settings);
    fill_format_combo(fmt);
    fmt->setMinimumWidth(100);
    br = new QComboBox(settings);
    fill_bitrate_combo(br, {64000, 96000, 128000, 192000, 256000, 320000}, 3);
    br->setMinimumWidth(120);
    sr = new QComboBox(settings);
    sr->addItem(QStringLiteral("Original"), 0);
    for (int rate : {22050, 44100, 48000, 96000})
        sr->addItem(QStringLiteral("%1 Hz").arg(rate), rate);
    sr->setMinimumWidth(130);
    ch = new QComboBox(settings);
    ch->addItem(QStringLiteral("Original"), 0);
    ch->addItem(QStringLiteral("Mono"), 1);
    ch->addItem(QStringLiteral("Estéreo"), 2);
    ch->setMinimumWidth(110);
    add_labelled_row(settings_layout, QStringLiteral("Formato:"), fmt);
    add_labelled_row(settings_layout, QStringLiteral("Calidad:"), br);
    add_labelled_row(settings_layout, QStringLiteral("Frecuencia:"), sr);
    add_labelled_row(settings_layout, QStringLiteral("Canales:"), ch);

    auto *folder_row = new QHBoxLayout;
    folder_row->addWidget(new QLabel(QStringLiteral("Carpeta:"), settings));
    folder_edit = new QLineEdit(settings);
    folder_edit->setReadOnly(true);
    folder_edit->setPlaceholderText(QStringLiteral("Misma carpeta que el original"));
    folder_row->addWidget(folder_edit, 1);
    auto *pick_btn = new QPushButton(QStringLiteral("Elegir..."), settings);
    folder_row->addWidget(pick_btn);
    settings_layout->addLayout(folder_row);

    ow = new QCheckBox(QStringLiteral("Sobrescribir archivos existentes"), settings);
    settings_layout->addWidget(ow);
    layout->addWidget(settings);

    go = make_primary_button(QStringLiteral("Convertir archivos"), this);
    layout->addWidget(go);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &ConvertView::_on_files);
    connect(clear_btn, &QPushButton::clicked, this, &ConvertView::_clear);
    connect(pick_btn, &QPushButton::clicked, this, &ConvertView::_pick_folder);
    connect(go, &QPushButton::clicked, this, &ConvertView::_convert);
}

void ConvertView::_on_files(const QStringList &paths)
{
    const qsizetype n = add_new_files(files, file_list, paths);
    list_frame->setVisible(n > 0);
    set_file_count(count_label, n);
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
    // The caption stays Spanish in every language, like the controller's dialogs.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta de salida"), QString());
    if (!folder.isEmpty())
        folder_edit->setText(folder);
}

void ConvertView::_convert()
{
    if (files.isEmpty() || fmt->currentIndex() < 0)
        return;
    const OperationRequest request{
        {QStringLiteral("files"), QStringList(files)},
        {QStringLiteral("output_format"), fmt->currentData()},
        {QStringLiteral("bitrate"), br->currentData().toInt()},
        {QStringLiteral("sample_rate"), sr->currentData().toInt()},
        {QStringLiteral("channels"), ch->currentData().toInt()},
        {QStringLiteral("output_folder"), folder_edit->text()},
        {QStringLiteral("overwrite"), ow->isChecked()},
    };
    Q_EMIT conversionRequested(request);
}

}  // namespace kelvanta
