#pragma once
// The application's identity, and where its artwork lives: the resources
// folder directly beside the executable.

#include <QColor>
#include <QPixmap>
#include <QString>

class QSize;

namespace kelvanta {

extern const QString APP_NAME;     // "Kelvanta Audio"
extern const QString APP_VERSION;  // "1.0.0"
extern const QString APP_SLOGAN;   // "Edita y transforma tu audio sin complicaciones." (source text)

// The slogan in the installed language.
QString app_slogan();

// Absolute path of `relative` (such as "icons/home.svg") inside the resources
// folder next to the executable.
QString resource_path(const QString &relative);

// The SVG file rendered at `size` on a transparent pixmap; a null pixmap when
// the file is missing or cannot be read.
QPixmap render_svg(const QString &path, const QSize &size);

// Every drawn pixel of `pixmap` in `colour`, keeping its transparency. A null
// pixmap stays null.
QPixmap tinted(const QPixmap &pixmap, const QColor &colour);

}  // namespace kelvanta
