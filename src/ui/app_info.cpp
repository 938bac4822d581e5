/*
 * Gives the program's name, version and slogan, resolves paths in the resources folder, and turns
 * SVG artwork into pixmaps that can then be recoloured, with a null pixmap carrying a failure on
 * to the next step.
 */
#include "ui/app_info.h"

#include "ui/build_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace kelvanta {

const QString APP_NAME = QStringLiteral("Kelvanta Audio");
const QString APP_VERSION = QStringLiteral(KELVANTA_VERSION);
namespace {
// Marked for translation but left as it is, so one literal serves both as the plain text and as
// the key that app_slogan looks up.
constexpr char SLOGAN_SOURCE[] = QT_TRANSLATE_NOOP("AppInfo", "Edita y transforma tu audio sin complicaciones.");
}  // namespace

const QString APP_SLOGAN = QString::fromUtf8(SLOGAN_SOURCE);

QString app_slogan()
{
    return QCoreApplication::translate("AppInfo", SLOGAN_SOURCE);
}

QString resource_path(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources/") + relative);
}

QPixmap render_svg(const QString &path, const QSize &size)
{
    if (!QFileInfo(path).isFile())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QPixmap tinted(const QPixmap &pixmap, const QColor &colour)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap copy = pixmap;
    QPainter painter(&copy);
    // SourceIn takes the colour from the fill and the alpha from the picture: with an opaque
    // colour, a half-transparent edge pixel stays half transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(copy.rect(), colour);
    return copy;
}

}  // namespace kelvanta
