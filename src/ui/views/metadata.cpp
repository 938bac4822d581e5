#include "ui/views/metadata.h"

#include "core/models.h"
#include "ui/i18n.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

MetadataView::MetadataView(QWidget *parent) : QWidget(parent)
{
    auto *layout = make_page_layout(this);
    layout->addWidget(make_label(QStringLiteral("Metadatos"), QStringLiteral("pageTitle"), this));
    auto *subtitle =
        make_label(QStringLiteral("Lee y edita las etiquetas de tus archivos."), QStringLiteral("muted"), this);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);

    drop = new AudioDropZone(QStringLiteral("Arrastra un archivo de audio aquí"),
                             QStringLiteral("Selecciona un archivo para ver sus metadatos"), false, this);
    layout->addWidget(drop);

    info_frame = make_card(this);
    auto *info_layout = new QVBoxLayout(info_frame);
    info_layout->setContentsMargins(18, 16, 18, 16);
    info_layout->setSpacing(12);
    file_label = make_label(QString(), QStringLiteral("sectionTitle"), info_frame);
    file_label->setProperty(I18N_IGNORE_PROPERTY, true);  // a file name, never translated
    info_layout->addWidget(file_label);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    struct Field {
        QLineEdit **edit;
        QString text;
        bool narrow;
    };
    const Field fields[] = {
        {&title_edit, QStringLiteral("Título"), false}, {&artist_edit, QStringLiteral("Artista"), false},
        {&album_edit, QStringLiteral("Álbum"), false},  {&genre_edit, QStringLiteral("Género"), false},
        {&year_edit, QStringLiteral("Año"), true},      {&track_edit, QStringLiteral("Pista"), true},
    };
    int row = 0;
    for (const Field &field : fields) {
        auto *edit = new QLineEdit(info_frame);
        edit->setPlaceholderText(field.text);
        if (field.narrow)
            edit->setMaximumWidth(120);
        *field.edit = edit;
        grid->addWidget(new QLabel(field.text, info_frame), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    info_layout->addLayout(grid);
    info_frame->hide();
    layout->addWidget(info_frame);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    save_btn = new QPushButton(QStringLiteral("Guardar metadatos"), this);
    save_btn->setProperty("primary", true);
    save_btn->hide();
    actions->addWidget(save_btn);
    layout->addLayout(actions);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &MetadataView::_on_file);
    connect(save_btn, &QPushButton::clicked, this, &MetadataView::_save);
}

void MetadataView::_on_file(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    file_path = paths.first();
    drop->hide();
    info_frame->show();
    save_btn->show();
    file_label->setText(path_name(file_path));
    Q_EMIT filesSelected(paths);
}

void MetadataView::_save()
{
    if (file_path.isEmpty())
        return;
    // Every value exactly as typed: no trimming, no digit test.
    const OperationRequest request{
        {QStringLiteral("file"), file_path},
        {QStringLiteral("title"), title_edit->text()},
        {QStringLiteral("artist"), artist_edit->text()},
        {QStringLiteral("album"), album_edit->text()},
        {QStringLiteral("genre"), genre_edit->text()},
        {QStringLiteral("year"), year_edit->text()},
        {QStringLiteral("track"), track_edit->text()},
    };
    Q_EMIT metadataRequested(request);
}

}  // namespace kelvanta
