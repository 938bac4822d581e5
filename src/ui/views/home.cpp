/*
 * Shows the start page: a grid of tool cards, a drop zone and the state of FFmpeg. The cards are
 * built from TOOLS and kept in tool_buttons by key; a click leaves as navigateRequested with that
 * key, and files from the drop zone are passed on as filesSelected. set_ffmpeg_pending and
 * set_ffmpeg_available record the state in two flags, switch the messages and enable or disable
 * the cards. Both end in retranslate_ui, which works out the tooltips from those flags as well as
 * setting the texts.
 */
#include "ui/views/home.h"

#include "ui/views/page_parts.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/ffmpeg_notice.h"
#include "ui/widgets/widget_parts.h"

#include <QEvent>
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

// The order here is the order in the grid. Each key picks the icon, indexes tool_buttons, is sent
// on navigation and is tested by needs_ffmpeg, so it has to be unique. The texts are only marked
// for translation here; retranslate_ui looks them up with tr, which works because the context
// named is that of HomeView.
const QList<HomeTool> TOOLS{
    {QStringLiteral("convert"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Convertir audio"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Convierte entre MP3, WAV, FLAC, AAC, OGG y más.")},
    {QStringLiteral("trim"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Recortar audio"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Recorta tus audios con precisión.")},
    {QStringLiteral("merge"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Unir audios"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Combina varios audios en uno solo.")},
    {QStringLiteral("extract"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Extraer audio"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Extrae la pista de audio de un video.")},
    {QStringLiteral("volume"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Ajustar volumen"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Aumenta, reduce o normaliza el volumen.")},
    {QStringLiteral("metadata"), QT_TRANSLATE_NOOP("kelvanta::HomeView", "Metadatos"),
     QT_TRANSLATE_NOOP("kelvanta::HomeView", "Lee y edita las etiquetas de tus archivos.")},
};

namespace {

// Gives a null pixmap when the SVG cannot be loaded, which ToolCard checks before using it.
QPixmap render_icon(const QString &path, int size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before the icon is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// Tags are read and written with TagLib alone.
bool needs_ffmpeg(const QString &tool_key)
{
    // Every key but this one counts as needing FFmpeg, so a tool added to TOOLS is disabled
    // without it unless it is excepted here.
    return tool_key != QLatin1String("metadata");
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
    // The fixed size holds the space even when no icon could be drawn, so the titles of all cards
    // start at the same distance from the edge.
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
    m_name = make_label(name, QStringLiteral("toolCardTitle"), this);
    m_name->setWordWrap(true);
    text->addWidget(m_name);
    m_description = make_label(description, QStringLiteral("muted"), this);
    m_description->setWordWrap(true);
    text->addWidget(m_description);
    // The stretch gives the texts all the width the icon leaves.
    layout->addLayout(text, 1);
}

void ToolCard::set_texts(const QString &name, const QString &description)
{
    m_name->setText(name);
    m_description->setText(description);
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
    // Labels, cards and drop zone start empty; retranslate_ui fills them at the end, so the first
    // texts and later language changes take the same path.
    m_eyebrow = make_label(QString(), QStringLiteral("eyebrow"), this);
    m_hero = make_label(QString(), QStringLiteral("heroTitle"), this);
    m_subtitle = make_label(QString(), QStringLiteral("muted"), this);
    // Long sentences in some languages: they wrap on a narrow window.
    for (QLabel *label : {m_eyebrow, m_hero, m_subtitle})
        label->setWordWrap(true);
    layout->addWidget(m_eyebrow);
    layout->addWidget(m_hero);
    layout->addWidget(m_subtitle);

    ffmpeg_warning = new FFmpegNotice(FFmpegNotice::Scope::Home, this);
    layout->addWidget(ffmpeg_warning);
    ffmpeg_checking = make_label(QString(), QStringLiteral("muted"), this);
    ffmpeg_checking->hide();
    layout->addWidget(ffmpeg_checking);

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    for (qsizetype i = 0; i < TOOLS.size(); ++i) {
        const HomeTool &tool = TOOLS.at(i);
        auto *card = new ToolCard(QString(), QString(), section_icon_path(tool.key), this);
        // Three cards to a row: index 4 lands in row 1, column 1, counting from 0.
        grid->addWidget(card, int(i / 3), int(i % 3));
        tool_buttons.insert(tool.key, card);
        // The lambda holds its own copy of the key, so each card reports its own tool.
        connect(card, &ToolCard::clicked, this, [this, key = tool.key] { Q_EMIT navigateRequested(key); });
    }
    layout->addLayout(grid);

    drop = new AudioDropZone(QString(), QString(), false, this);
    connect(drop, &AudioDropZone::filesSelected, this, &HomeView::filesSelected);
    layout->addWidget(drop);
    layout->addStretch(1);
    // Has to follow the loop and the drop zone, because it uses the cards and drop without
    // checking for null.
    retranslate_ui();
}

void HomeView::retranslate_ui()
{
    m_eyebrow->setText(tr("TU ESPACIO DE AUDIO"));
    m_hero->setText(tr("Haz más con tu audio, sin complicaciones"));
    m_subtitle->setText(tr("Elige una herramienta o suelta un archivo para comenzar."));
    // value() would give null for a key without a card; the constructor makes one for every entry
    // of TOOLS, so the lookup succeeds.
    for (const HomeTool &tool : TOOLS)
        tool_buttons.value(tool.key)->set_texts(tr(tool.name), tr(tool.description));
    ffmpeg_checking->setText(tr("Comprobando la instalación de FFmpeg…"));
    // The hint appears only once FFmpeg is known to be missing, and only on cards that need it:
    // "trim" gets it, "metadata" does not. An empty string removes an earlier hint.
    for (auto it = tool_buttons.cbegin(); it != tool_buttons.cend(); ++it)
        it.value()->setToolTip(m_ffmpeg_available || m_ffmpeg_pending || !needs_ffmpeg(it.key())
                                   ? QString()
                                   : tr("Requiere FFmpeg instalado"));
    drop->set_texts(tr("Arrastra un archivo de audio aquí"), tr("Después podrás elegir qué quieres hacer con él"));
}

void HomeView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    QWidget::changeEvent(event);
}

void HomeView::set_ffmpeg_pending()
{
    // m_ffmpeg_available keeps its last value during the check; this flag alone is enough to hold
    // back the "requires FFmpeg" hint.
    m_ffmpeg_pending = true;
    ffmpeg_warning->hide();
    ffmpeg_checking->show();
    // Until the answer is known, cards that need FFmpeg are disabled and so emit no click.
    for (auto it = tool_buttons.cbegin(); it != tool_buttons.cend(); ++it)
        it.value()->setEnabled(!needs_ffmpeg(it.key()));
    retranslate_ui();
}

void HomeView::set_ffmpeg_available(bool available)
{
    // Both flags are set before retranslate_ui runs, since the tooltips are derived from them.
    // Clearing the pending one is what lets the hint show when FFmpeg turns out to be missing.
    m_ffmpeg_available = available;
    m_ffmpeg_pending = false;
    ffmpeg_checking->hide();
    ffmpeg_warning->setVisible(!available);
    // Tags are written without FFmpeg: that card stays open.
    for (auto it = tool_buttons.cbegin(); it != tool_buttons.cend(); ++it)
        it.value()->setEnabled(available || !needs_ffmpeg(it.key()));
    retranslate_ui();
}

}  // namespace kelvanta
