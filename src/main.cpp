// The entry: identity, fonts and style, the main window with its operation
// controller, and the event loop.
#include "core/audio_engine.h"
#include "core/files/byte_names.h"
#include "ui/app_info.h"
#include "ui/i18n.h"
#include "ui/main_window.h"
#include "ui/styles.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

namespace {

// The files named on the command line, as the desktop's "Open with" passes
// them (paths, or file: URLs from launchers that send those), made absolute;
// a folder stands for the audio below it; anything else that does not exist
// is left out.
QStringList files_from_arguments(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        const QString path = argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
        const QFileInfo info(path);
        if (!path.isEmpty() && (info.isFile() || info.isDir()))
            files << info.absoluteFilePath();
    }
    return files;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Must be set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kelvanta::APP_NAME);
    QApplication::setApplicationVersion(kelvanta::APP_VERSION);
    QApplication::setOrganizationName(QStringLiteral("Kelvanta"));
    // Before any widget exists, so that every one is built in the user's language.
    kelvanta::apply_language(kelvanta::current_language());

    kelvanta::load_application_fonts();
    kelvanta::apply_application_style();

    // With its operation controller, which starts looking for FFmpeg.
    kelvanta::MainWindow window;

    // QApplication has already taken its own options out of the list.
    const QStringList files = files_from_arguments(kelvanta::byte_names::arguments(argc, argv));
    if (!files.isEmpty())
        window.open_files(files);

    window.show();
    // For timing the start-up (bench/bench_startup): KELVANTA_EXIT_WHEN_SHOWN=1
    // ends the program, printing nothing, right after the window was first shown.
    if (qEnvironmentVariable("KELVANTA_EXIT_WHEN_SHOWN") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
