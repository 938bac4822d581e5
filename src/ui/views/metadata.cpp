#include "ui/views/metadata.h"

#include "core/models.h"
#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QEvent>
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
    m_title = make_label(QString(), QStringLiteral("pageTitle"), this);
    layout->addWidget(m_title);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    m_subtitle->setWordWrap(true);
    layout->addWidget(m_subtitle);

    drop = new AudioDropZone(QString(), QString(), false, this);
    layout->addWidget(drop);

    info_frame = make_card(this);
    auto *info_layout = new QVBoxLayout(info_frame);
    info_layout->setContentsMargins(18, 16, 18, 16);
    info_layout->setSpacing(12);
    file_label = make_label(QString(), QStringLiteral("sectionTitle"), info_frame);
    info_layout->addWidget(file_label);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    struct Field {
        QLineEdit **edit;
        bool narrow;
    };
    const Field fields[] = {
        {&title_edit, false}, {&artist_edit, false}, {&album_edit, false},
        {&genre_edit, false}, {&year_edit, true},    {&track_edit, true},
    };
    int row = 0;
    for (const Field &field : fields) {
        auto *edit = new QLineEdit(info_frame);
        if (field.narrow)
            edit->setMaximumWidth(120);
        *field.edit = edit;
        auto *label = new QLabel(info_frame);
        m_field_labels.append(label);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    info_layout->addLayout(grid);
    info_frame->hide();
    layout->addWidget(info_frame);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    save_btn = new QPushButton(this);
    save_btn->setProperty("primary", true);
    save_btn->hide();
    actions->addWidget(save_btn);
    layout->addLayout(actions);
    layout->addStretch(1);

    connect(drop, &AudioDropZone::filesSelected, this, &MetadataView::_on_file);
    connect(save_btn, &QPushButton::clicked, this, &MetadataView::_save);
    retranslate_ui();
}

void MetadataView::retranslate_ui()
{
    m_title->setText(tr("Metadatos"));
    m_subtitle->setText(tr("Lee y edita las etiquetas de tus archivos."));
    drop->set_texts(tr("Arrastra un archivo de audio aquí"), tr("Selecciona un archivo para ver sus metadatos"));
    QLineEdit *const edits[] = {title_edit, artist_edit, album_edit, genre_edit, year_edit, track_edit};
    const QString names[] = {tr("Título"), tr("Artista"), tr("Álbum"), tr("Género"), tr("Año"), tr("Pista")};
    for (int i = 0; i < m_field_labels.size(); ++i) {
        m_field_labels.at(i)->setText(names[i]);
        edits[i]->setPlaceholderText(names[i]);
    }
    save_btn->setText(tr("Guardar metadatos"));
}

void MetadataView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    QWidget::changeEvent(event);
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
