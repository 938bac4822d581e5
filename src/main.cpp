// The entry: identity, fonts and style, the main window with its operation
// controller, and the event loop.
#include "core/audio_engine.h"
#include "ui/app_info.h"
#include "ui/main_window.h"
#include "ui/operation_controller.h"
#include "ui/styles.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Must be set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kelvanta::APP_NAME);
    QApplication::setApplicationVersion(kelvanta::APP_VERSION);
    QApplication::setOrganizationName(QStringLiteral("Kelvanta"));

    kelvanta::load_application_fonts();
    app.setStyleSheet(kelvanta::APP_QSS);

    kelvanta::MainWindow window;
    // A child of the window: it goes when the window goes, after stopping its operations.
    // It also answers the window's cancel requests.
    new kelvanta::OperationController(&window);

    window.show();
    return QApplication::exec();
}
