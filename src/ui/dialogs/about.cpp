#include "ui/dialogs/about.h"

#include "ui/app_info.h"
#include "ui/build_config.h"
#include "ui/i18n.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvanta {

namespace {

QString contact_html()
{
    const QString website = QString::fromUtf8(KELVANTA_CONTACT_WEBSITE).toHtmlEscaped();
    const QString email = QString::fromUtf8(KELVANTA_CONTACT_EMAIL).toHtmlEscaped();
    const QString donations = QString::fromUtf8(KELVANTA_CONTACT_DONATIONS).toHtmlEscaped();
    return QStringLiteral("<b>Website</b><br><a href=\"%1\">%1</a><br><br>"
                          "<b>Support</b><br><a href=\"mailto:%2\">%2</a><br><br>"
                          "<b>Donations</b><br><a href=\"%3\">Apoyar Kelvanta</a>")
        .arg(website, email, donations);
}

}  // namespace

QString AboutDialog::_choose_language(QWidget *parent, const QString &language)
{
    QString code = language;
    if (code.isEmpty() && parent) {
        if (const auto *selector = parent->findChild<QComboBox *>(QStringLiteral("language")))
            code = selector->currentData().toString();
    }
    if (code.isEmpty())
        code = current_language();
    return code;
}

AboutDialog::AboutDialog(QWidget *parent, const QString &language)
    : QDialog(parent), m_language(_choose_language(parent, language))
{
    const auto t = [this](const QString &text) { return translate(text, m_language); };

    setModal(true);
    // The tables hold the composed texts ("Acerca de Kelvanta Audio"), so the
    // name and version are joined before translating.
    setWindowTitle(t(QStringLiteral("Acerca de ") + APP_NAME));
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
    version = new QLabel(t(QStringLiteral("Versión ") + APP_VERSION), this);
    version->setObjectName(QStringLiteral("muted"));
    names->addWidget(product);
    names->addWidget(version);
    identity->addLayout(names);
    identity->addStretch();
    layout->addLayout(identity);

    slogan = new QLabel(t(APP_SLOGAN), this);
    slogan->setObjectName(QStringLiteral("sectionTitle"));
    slogan->setWordWrap(true);
    layout->addWidget(slogan);

    description = new QLabel(
        t(QStringLiteral("Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.")),
        this);
    description->setObjectName(QStringLiteral("muted"));
    description->setWordWrap(true);
    layout->addWidget(description);

    layout->addSpacing(4);

    contact = new QLabel(contact_html(), this);
    contact->setTextFormat(Qt::RichText);
    contact->setTextInteractionFlags(Qt::TextBrowserInteraction);
    contact->setOpenExternalLinks(true);
    layout->addWidget(contact);

    rights = new QLabel(QString::fromUtf8(KELVANTA_RIGHTS_LINE), this);
    rights->setObjectName(QStringLiteral("muted"));
    layout->addWidget(rights);

    close_button = new QPushButton(t(QStringLiteral("Cerrar")), this);
    close_button->setProperty("primary", true);
    layout->addWidget(close_button, 0, Qt::AlignRight);
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kelvanta
