// Interim entry: until the main window lands, a plain window shows what the
// FFmpeg detection found.
#include "core/ffmpeg_manager.h"
#include "core/models.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvanta Audio"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Kelvanta"));

    kelvanta::FFmpegManager manager;
    const kelvanta::FFmpegInfo &info = manager.info();
    QStringList formats;
    for (kelvanta::AudioFormat format : manager.get_available_audio_formats())
        formats.append(kelvanta::audio_format_value(format).toUpper());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvanta Audio"));
    auto *layout = new QFormLayout(&window);
    auto add_row = [&](const QString &label, const QString &value) {
        auto *field = new QLabel(value, &window);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addRow(label, field);
    };
    const QString none = QStringLiteral("—");
    add_row(QStringLiteral("FFmpeg:"), info.available ? QStringLiteral("disponible") : QStringLiteral("no disponible"));
    add_row(QStringLiteral("Ruta de FFmpeg:"), info.ffmpeg_path.isEmpty() ? none : info.ffmpeg_path);
    add_row(QStringLiteral("Ruta de FFprobe:"), info.ffprobe_path.isEmpty() ? none : info.ffprobe_path);
    add_row(QStringLiteral("Versión:"), info.version.isEmpty() ? none : info.version);
    add_row(QStringLiteral("Formatos de salida:"), formats.join(QStringLiteral(", ")));
    window.resize(560, 0);
    window.show();
    return QApplication::exec();
}
