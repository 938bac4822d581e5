// kelvanta-audio-cli: the engine's operations from a terminal or a script.
// Picks the language, installs the Ctrl-C watcher, runs one command and
// returns its exit code (0 done, 1 some failed, 2 usage, 130 cancelled).

#include "cli/cli_i18n.h"
#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "cli/interrupt.h"
#include "core/base/translations.h"
#include "core/files/byte_names.h"

#include <QCoreApplication>
#include <QLoggingCategory>


namespace {

using kelvanta::cli::EngineAdapter;

struct CommandEntry {
    const char *name;
    int (*run)(EngineAdapter &, const QStringList &);
};

const CommandEntry kCommands[] = {
    {"convert", kelvanta::cli::run_convert}, {"trim", kelvanta::cli::run_trim},
    {"merge", kelvanta::cli::run_merge},     {"extract", kelvanta::cli::run_extract},
    {"volume", kelvanta::cli::run_volume},   {"tags", kelvanta::cli::run_tags},
    {"probe", kelvanta::cli::run_probe},     {"analyze", kelvanta::cli::run_analyze},
};

QString general_help()
{
    return QCoreApplication::translate("Cli", "Uso: kelvanta-audio-cli <orden> [opciones] ARCHIVO...") +
           QStringLiteral("\n\n") + QCoreApplication::translate("Cli", "Órdenes:") + QLatin1Char('\n') +
           QStringLiteral("  convert   ") + QCoreApplication::translate("Cli", "Convierte archivos a otro formato.") + QLatin1Char('\n') +
           QStringLiteral("  trim      ") + QCoreApplication::translate("Cli", "Recorta un tramo.") + QLatin1Char('\n') +
           QStringLiteral("  merge     ") + QCoreApplication::translate("Cli", "Une varios archivos en uno.") + QLatin1Char('\n') +
           QStringLiteral("  extract   ") + QCoreApplication::translate("Cli", "Extrae el audio de videos.") + QLatin1Char('\n') +
           QStringLiteral("  volume    ") + QCoreApplication::translate("Cli", "Ajusta o normaliza el volumen.") + QLatin1Char('\n') +
           QStringLiteral("  tags      ") + QCoreApplication::translate("Cli", "Lee o escribe etiquetas.") + QLatin1Char('\n') +
           QStringLiteral("  probe     ") + QCoreApplication::translate("Cli", "Muestra la información de archivos.") + QLatin1Char('\n') +
           QStringLiteral("  analyze   ") + QCoreApplication::translate("Cli", "Mide la sonoridad sin cambiar nada.") + QLatin1Char('\n') +
           QLatin1Char('\n') +
           QCoreApplication::translate("Cli", "Cada orden tiene su ayuda: kelvanta-audio-cli <orden> --help") + QLatin1Char('\n') +
           QCoreApplication::translate("Cli", "Con --verbose se muestran también los mensajes de diagnóstico del motor, en inglés.") + QLatin1Char('\n') +
           QCoreApplication::translate("Cli", "Códigos de salida: 0 todo hecho, 1 algún archivo falló, 2 uso incorrecto, 130 cancelado.") +
           QLatin1Char('\n');
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvanta-audio-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELVANTA_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvanta"));
    // The engine's log lines are for developers, in English, and may name
    // hidden temporary files; standard error belongs to progress and to
    // errors in the user's language. --verbose (anywhere) shows them.
    // QT_LOGGING_RULES still wins.
    // Not QCoreApplication::arguments(): it spells a name that is not UTF-8
    // with U+FFFD, which names no file.
    QStringList args = kelvanta::byte_names::arguments(argc, argv);
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    if (!verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("kelvanta.*=false"));
    // Installed for the whole run: every message is translated when it is made.
    const kelvanta::InstalledTranslators translators =
        kelvanta::install_translators(kelvanta::cli::environment_language());

    const QString command = args.value(0);
    if (command.isEmpty()) {
        kelvanta::cli::write_err(general_help());
        return kelvanta::cli::EXIT_USAGE;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        kelvanta::cli::write_out(general_help());
        return kelvanta::cli::EXIT_OK;
    }
    if (command == QLatin1String("--version")) {
        kelvanta::cli::write_out(QStringLiteral("kelvanta-audio-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return kelvanta::cli::EXIT_OK;
    }

    for (const CommandEntry &entry : kCommands) {
        if (command != QLatin1String(entry.name))
            continue;
        auto token = kelvanta::make_cancel_token();
        EngineAdapter engine(token);
        kelvanta::cli::InterruptWatcher watcher(token, [&engine] { engine.relay_cancel(); });
        return entry.run(engine, args.mid(1));
    }
    kelvanta::cli::write_err(QStringLiteral("kelvanta-audio-cli: ") +
                             QCoreApplication::translate("Cli", "Orden desconocida: %1").arg(command) +
                             QLatin1Char('\n') + general_help());
    return kelvanta::cli::EXIT_USAGE;
}
