#pragma once
// The application's one style sheet and the font it names. Widgets take part
// in the look only through object names and boolean dynamic properties.

#include <QString>

namespace kelvanta {

extern const QString APP_QSS;

// True when the family "Segoe UI" is usable, registering it from the Windows
// font folder when Qt does not list it yet.
bool load_application_fonts();

}  // namespace kelvanta
