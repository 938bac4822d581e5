// Interim entry: a plain window until the main window lands.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvanta Audio"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Kelvanta"));
    QLabel label(QStringLiteral("Kelvanta Audio"));
    label.show();
    return QApplication::exec();
}
