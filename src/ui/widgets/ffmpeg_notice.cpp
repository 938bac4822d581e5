/*
 * Builds a box of two labels, a title over rich text, that says FFmpeg is missing. The constructor
 * creates the labels and leaves the box hidden; retranslate_ui() writes both texts, first from the
 * constructor and again on a language change, and picks the opening sentence by the scope stored
 * at construction.
 */
#include "ui/widgets/ffmpeg_notice.h"

#include "ui/styles.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvanta {

const QString FFmpegNotice::DOWNLOAD_URL = QStringLiteral("https://ffmpeg.org/download.html");
const QString FFmpegNotice::INSTALL_COMMAND = QStringLiteral("sudo apt install ffmpeg");

FFmpegNotice::FFmpegNotice(Scope scope, QWidget *parent) : QFrame(parent), m_scope(scope)
{
    setProperty("notice", true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);

    title = new QLabel(this);
    title->setObjectName(QStringLiteral("noticeTitle"));
    layout->addWidget(title);

    text = new QLabel(this);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    text->setOpenExternalLinks(true);
    layout->addWidget(text);

    // An explicit hide, so showing the parent page does not bring the box up with it; it needs a
    // show of its own.
    hide();
    retranslate_ui();
}

void FFmpegNotice::retranslate_ui()
{
    title->setText(tr("⚠ No se encontró FFmpeg"));
    const QString why = m_scope == Scope::Home
                            ? tr("Las herramientas de audio necesitan FFmpeg, que no está instalado en este equipo "
                                 "o no está en el PATH. Los metadatos se pueden editar sin él.")
                            : tr("Esta herramienta necesita FFmpeg, que no está instalado en este equipo o no está "
                                 "en el PATH.");
    // The command and the address are not words to translate.
    const QString command = QStringLiteral("<code>%1</code>").arg(INSTALL_COMMAND.toHtmlEscaped());
    const QString link = QStringLiteral("<a href=\"%1\">ffmpeg.org</a>").arg(DOWNLOAD_URL.toHtmlEscaped());
    // Escaped before the arguments go in: the translated sentence becomes plain text, while the
    // markup in command and link survives.
    const QString how = tr("En Debian o Ubuntu, instálalo con %1; en otros sistemas, descárgalo desde %2.")
                            .toHtmlEscaped()
                            .arg(command, link);
    const QString then = tr("Después, cierra Kelvanta Audio y vuelve a abrirlo: busca FFmpeg al iniciarse.");
    // how already carries markup, so escaping it here would print its tags as text; the other two
    // sentences are plain and are escaped.
    text->setText(LINK_STYLE + QStringLiteral("%1<br>%2<br>%3").arg(why.toHtmlEscaped(), how, then.toHtmlEscaped()));
}

void FFmpegNotice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    QFrame::changeEvent(event);
}

}  // namespace kelvanta
