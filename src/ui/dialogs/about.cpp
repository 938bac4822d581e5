#include "ui/dialogs/about.h"

#include "ui/app_info.h"
#include "ui/build_config.h"
#include "ui/styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

QString AboutDialog::_contact_html() const
{
    const QString website = QString::fromUtf8(KELVANTA_CONTACT_WEBSITE).toHtmlEscaped();
    const QString email = QString::fromUtf8(KELVANTA_CONTACT_EMAIL).toHtmlEscaped();
    const QString donations = QString::fromUtf8(KELVANTA_CONTACT_DONATIONS).toHtmlEscaped();
    // Headings and the link's words are ours; addresses are configured and
    // go in as they are. An address the build leaves empty is not shown,
    // heading and all: the program has no address of its own to put there.
    QStringList blocks;
    if (!website.isEmpty())
        blocks << QStringLiteral("<b>%1</b><br><a href=\"%2\">%2</a>").arg(tr("Sitio web").toHtmlEscaped(), website);
    if (!email.isEmpty())
        blocks << QStringLiteral("<b>%1</b><br><a href=\"mailto:%2\">%2</a>").arg(tr("Soporte").toHtmlEscaped(), email);
    if (!donations.isEmpty())
        blocks << QStringLiteral("<b>%1</b><br><a href=\"%2\">%3</a>")
                      .arg(tr("Donaciones").toHtmlEscaped(), donations, tr("Apoyar Kelvanta").toHtmlEscaped());
    return blocks.isEmpty() ? QString() : LINK_STYLE + blocks.join(QStringLiteral("<br><br>"));
}

QString AboutDialog::rights_text()
{
    // The build setting holds the whole Spanish line ("© 2026 Kelvanta. Todos
    // los derechos reservados."): what precedes our sentence is the holder
    // and year a packager may change, so only the sentence is translated,
    // around them. A line configured in another shape is the packager's own
    // wording and is shown as configured.
    const QString configured = QString::fromUtf8(KELVANTA_RIGHTS_LINE);
    const QString sentence = QStringLiteral("Todos los derechos reservados.");
    if (!configured.endsWith(sentence))
        return configured;
    const QString holder = configured.chopped(sentence.size()).trimmed();
    return tr("%1 Todos los derechos reservados.").arg(holder);
}

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    // Drawn with the application's sheet, unlike Qt's own dialogs.
    setObjectName(QStringLiteral("aboutDialog"));
    setProperty(OWN_PROPERTY, true);
    setFixedWidth(440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 28, 30, 24);
    layout->setSpacing(12);

    auto *identity = new QHBoxLayout;
    logo = new QLabel(this);
    const QPixmap mark = tinted(render_svg(resource_path(QStringLiteral("kelvanta-logo.svg")), QSize(58, 58)),
                                QColor(QStringLiteral("#172033")));
    if (!mark.isNull())
        logo->setPixmap(mark);
    identity->addWidget(logo);
    identity->addSpacing(8);
    auto *names = new QVBoxLayout;
    product = new QLabel(APP_NAME, this);
    product->setObjectName(QStringLiteral("pageTitle"));
    version = new QLabel(this);
    version->setObjectName(QStringLiteral("muted"));
    names->addWidget(product);
    names->addWidget(version);
    identity->addLayout(names);
    identity->addStretch();
    layout->addLayout(identity);

    slogan = new QLabel(this);
    slogan->setObjectName(QStringLiteral("sectionTitle"));
    slogan->setWordWrap(true);
    layout->addWidget(slogan);

    description = new QLabel(this);
    description->setObjectName(QStringLiteral("muted"));
    description->setWordWrap(true);
    layout->addWidget(description);

    layout->addSpacing(4);

    contact = new QLabel(this);
    contact->setTextFormat(Qt::RichText);
    contact->setTextInteractionFlags(Qt::TextBrowserInteraction);
    contact->setOpenExternalLinks(true);
    layout->addWidget(contact);

    rights = new QLabel(this);
    rights->setObjectName(QStringLiteral("muted"));
    layout->addWidget(rights);

    close_button = new QPushButton(this);
    close_button->setProperty("primary", true);
    layout->addWidget(close_button, 0, Qt::AlignRight);
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);

    retranslate_ui();
}

void AboutDialog::retranslate_ui()
{
    setWindowTitle(tr("Acerca de %1").arg(APP_NAME));
    version->setText(tr("Versión %1").arg(APP_VERSION));
    slogan->setText(app_slogan());
    description->setText(
        tr("Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio."));
    contact->setText(_contact_html());
    contact->setVisible(!contact->text().isEmpty());
    rights->setText(rights_text());
    close_button->setText(tr("Cerrar"));
}

void AboutDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate_ui();
    QDialog::changeEvent(event);
}

}  // namespace kelvanta
