#pragma once
// The application's one style sheet and the font it names. Widgets take part
// in the look only through object names and boolean dynamic properties.

#include <QString>

class QLabel;
class QWidget;

namespace kelvanta {

// Every rule of APP_QSS asks for this boolean property, so that the sheet
// styles the program's own widgets and leaves Qt's dialogs (file dialogs,
// message boxes) with the platform's look even when a page is their parent.
inline constexpr char OWN_PROPERTY[] = "own";

extern const QString APP_QSS;

// Put before the HTML of a rich-text label: its links in the program's dark
// teal. Qt draws links in the application palette's colour (the platform's
// blue, faint on our backgrounds), which neither the sheet nor the label's
// own palette changes.
extern const QString LINK_STYLE;

// True for a widget that is not inside a dialog, or inside one of the
// program's own dialogs (those set OWN_PROPERTY to true on themselves).
bool is_own_widget(const QWidget *widget);

// Installs APP_QSS on the application, with the filter that marks each widget
// with OWN_PROPERTY as Qt polishes it and the search path of the images the
// sheet names. Call once the application exists and before widgets are shown;
// calling it again only sets the sheet again.
void apply_application_style();

// Shrinks the label's font, one pixel at a time down to smallest_pixel_size,
// until its text is at most `width` pixels wide; returns the pixel size kept.
// For a one-line label whose room is fixed (the sidebar's brand), whatever
// font the system substitutes for the one the style names.
int fit_font_to_width(QLabel *label, int width, int smallest_pixel_size = 11);

// True when the family "Segoe UI" is usable, registering it from the Windows
// font folder when Qt does not list it yet.
bool load_application_fonts();

}  // namespace kelvanta
