// kelvanta-audio-cli tags: reads tags as JSON, or writes them in place
// without re-encoding the audio.

#include "cli/command.h"
#include "cli/engine_adapter.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvanta::cli {

namespace {

struct TagField {
    const char *name;
    QString MetadataInfo::*member;
};

const TagField kFields[] = {
    {"title", &MetadataInfo::title}, {"artist", &MetadataInfo::artist}, {"album", &MetadataInfo::album},
    {"genre", &MetadataInfo::genre}, {"year", &MetadataInfo::year},     {"track", &MetadataInfo::track},
};

QJsonObject tags_object(const AudioFileInfo &info)
{
    return {{QStringLiteral("title"), info.title}, {QStringLiteral("artist"), info.artist},
            {QStringLiteral("album"), info.album}, {QStringLiteral("genre"), info.genre},
            {QStringLiteral("year"), info.year},   {QStringLiteral("track"), info.track},
            {QStringLiteral("has_cover"), info.has_cover}};
}

CommandSyntax read_syntax()
{
    return {.name = QStringLiteral("tags read"),
            .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
            .description = QCoreApplication::translate("Cli", "Muestra las etiquetas de cada archivo como JSON."),
            .options = {json_option()}};
}

CommandSyntax write_syntax()
{
    QList<OptionSyntax> options;
    const std::pair<const char *, QString> described[] = {
        {"title", QCoreApplication::translate("Cli", "Título.")},
        {"artist", QCoreApplication::translate("Cli", "Artista.")},
        {"album", QCoreApplication::translate("Cli", "Álbum.")},
        {"genre", QCoreApplication::translate("Cli", "Género.")},
        {"year", QCoreApplication::translate("Cli", "Año.")},
        {"track", QCoreApplication::translate("Cli", "Número de pista.")},
    };
    for (const auto &[name, description] : described)
        options.append({.name = QString::fromLatin1(name),
                        .value_name = QCoreApplication::translate("Cli", "TEXTO"),
                        .description = description});
    options.append({.name = QStringLiteral("cover"), .value_name = QCoreApplication::translate("Cli", "IMAGEN"),
                    .description = QCoreApplication::translate("Cli", "Imagen de portada (MP3, FLAC y M4A).")});
    options << output_file_option() << overwrite_options() << jobs_option() << json_option();
    return {.name = QStringLiteral("tags write"),
            .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
            .description = QCoreApplication::translate("Cli", "Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no cambian. Sin --output, el archivo se modifica en su sitio."),
            .options = options};
}

int run_read(EngineAdapter &engine, const QStringList &args)
{
    const CommandSyntax syntax = read_syntax();
    ParsedArguments parsed;
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    return run_files(engine, reporter, parsed.positional, 1, [&](const QString &input, const ProgressCallback &) {
        const auto info = engine.read_tags(input);
        if (!info)
            return FileOutcome{.input = input,
                               .message = QCoreApplication::translate("Cli", "No se pudieron leer las etiquetas")};
        QJsonObject shown = tags_object(*info);
        shown.insert(QStringLiteral("file"), input);
        return FileOutcome{
            .input = input,
            .success = true,
            .extra = {{QStringLiteral("tags"), tags_object(*info)}},
            .text = QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Indented)),
        };
    });
}

int run_write(EngineAdapter &engine, const QStringList &args)
{
    const CommandSyntax syntax = write_syntax();
    ParsedArguments parsed;
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    QString error;
    CommonSettings common;
    if (!read_common_settings(parsed, common, error))
        return usage_error(syntax.name, error);
    MetadataInfo tags;
    bool any = false;
    for (const TagField &field : kFields) {
        const QString key = QString::fromLatin1(field.name);
        if (parsed.has(key)) {
            tags.*field.member = parsed.value(key);
            any = any || !parsed.value(key).isEmpty();
        }
    }
    if (parsed.has(QStringLiteral("cover"))) {
        tags.cover_path = absolute_path(parsed.value(QStringLiteral("cover")));
        any = true;
    }
    if (!any)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos una etiqueta que escribir."));
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    if (parsed.has(QStringLiteral("output")) && parsed.positional.size() > 1)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--output solo admite un archivo de entrada."));
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    const QString output = absolute_path(parsed.value(QStringLiteral("output")));
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    return run_files(engine, reporter, parsed.positional, common.jobs,
                     [&](const QString &input, const ProgressCallback &progress) {
                         return outcome_of(input, engine.write_tags(input, tags, output, common.overwrite, progress));
                     });
}

}  // namespace

int run_tags(EngineAdapter &engine, const QStringList &args)
{
    const QString action = args.value(0);
    if (action == QLatin1String("read"))
        return run_read(engine, args.mid(1));
    if (action == QLatin1String("write"))
        return run_write(engine, args.mid(1));
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        write_out(help_text(read_syntax()) + QLatin1Char('\n') + help_text(write_syntax()));
        return EXIT_OK;
    }
    return usage_error(QStringLiteral("tags"),
                       action.isEmpty() ? QCoreApplication::translate("Cli", "Indique «read» o «write».")
                                        : QCoreApplication::translate("Cli", "Acción desconocida: %1 (read o write)").arg(action));
}

}  // namespace kelvanta::cli
