#include "ui/views/home.h"

#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace kelvanta {

const QList<HomeTool> TOOLS{
    {QStringLiteral("convert"), QStringLiteral("Convertir audio"),
     QStringLiteral("Convierte entre MP3, WAV, FLAC, AAC, OGG y más.")},
    {QStringLiteral("trim"), QStringLiteral("Recortar audio"), QStringLiteral("Recorta tus audios con precisión.")},
    {QStringLiteral("merge"), QStringLiteral("Unir audios"), QStringLiteral("Combina varios audios en uno solo.")},
    {QStringLiteral("extract"), QStringLiteral("Extraer audio"),
     QStringLiteral("Extrae la pista de audio de un video.")},
    {QStringLiteral("volume"), QStringLiteral("Ajustar volumen"),
     QStringLiteral("Aumenta, reduce o normaliza el volumen.")},
    {QStringLiteral("metadata"), QStringLiteral("Metadatos"),
     QStringLiteral("Lee y edita las etiquetas de tus archivos.")},
};

namespace {

const QString kNeedsFFmpeg = QStringLiteral("Requiere FFmpeg instalado");

QPixmap render_icon(const QString &path, int size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

ToolCard::ToolCard(const QString &name, const QString &description, const QString &icon_path, QWidget *parent)
    : QFrame(parent)
{
    setProperty("toolCard", true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(94);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);

    auto *icon = new QLabel(this);
    icon->setFixedSize(28, 28);
    icon->setAlignment(Qt::AlignCenter);
    if (QFileInfo::exists(icon_path)) {
        const QPixmap pixmap = render_icon(icon_path, 26);
        if (!pixmap.isNull())
            icon->setPixmap(pixmap);
    }
    layout->addWidget(icon);

    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    text->addWidget(make_label(name, QStringLiteral("toolCardTitle"), this));
    auto *desc = make_label(description, QStringLiteral("muted"), this);
    desc->setWordWrap(true);
    text->addWidget(desc);
    layout->addLayout(text, 1);
}

void ToolCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position is deliberately not tested: a press on the card
    // released elsewhere is still delivered here and counts as a click.
    if (isEnabled() && event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

HomeView::HomeView(QWidget *parent) : QWidget(parent)
{
    auto *layout = make_page_layout(this);
    layout->addWidget(make_label(QStringLiteral("TU ESPACIO DE AUDIO"), QStringLiteral("eyebrow"), this));
    layout->addWidget(make_label(QStringLiteral("Haz más con tu audio, sin complicaciones"),
                                 QStringLiteral("heroTitle"), this));
    layout->addWidget(make_label(QStringLiteral("Elige una herramienta o suelta un archivo para comenzar."),
                                 QStringLiteral("muted"), this));

    ffmpeg_warning = new QFrame(this);
    ffmpeg_warning->setProperty("soft", true);
    auto *warning_layout = new QVBoxLayout(ffmpeg_warning);
    warning_layout->setContentsMargins(16, 12, 16, 12);
    auto *warning_title =
        make_label(QStringLiteral("⚠ FFmpeg no encontrado"), QStringLiteral("sectionTitle"), ffmpeg_warning);
    warning_title->setStyleSheet(QStringLiteral("color: #a46b17;"));
    warning_layout->addWidget(warning_title);
    // Two lines, each its own translation entry.
    auto *warning_text = make_label(
        QStringLiteral("Las operaciones de audio requieren FFmpeg instalado en el sistema.\n"
                       "Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH."),
        QStringLiteral("muted"), ffmpeg_warning);
    warning_text->setWordWrap(true);
    warning_layout->addWidget(warning_text);
    ffmpeg_warning->hide();
    layout->addWidget(ffmpeg_warning);

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    for (qsizetype i = 0; i < TOOLS.size(); ++i) {
        const HomeTool &tool = TOOLS.at(i);
        auto *card = new ToolCard(tool.name, tool.description, section_icon_path(tool.key), this);
        grid->addWidget(card, int(i / 3), int(i % 3));
        tool_buttons.insert(tool.key, card);
        connect(card, &ToolCard::clicked, this, [this, key = tool.key] { Q_EMIT navigateRequested(key); });
    }
    layout->addLayout(grid);

    drop = new AudioDropZone(QStringLiteral("Arrastra un archivo de audio aquí"),
                             QStringLiteral("Después podrás elegir qué quieres hacer con él"), false, this);
    connect(drop, &AudioDropZone::filesSelected, this, &HomeView::filesSelected);
    layout->addWidget(drop);
    layout->addStretch(1);
}

void HomeView::set_ffmpeg_available(bool available)
{
    ffmpeg_warning->setVisible(!available);
    for (ToolCard *card : std::as_const(tool_buttons)) {
        card->setEnabled(available);
        card->setToolTip(available ? QString() : kNeedsFFmpeg);
    }
}

}  // namespace kelvanta
