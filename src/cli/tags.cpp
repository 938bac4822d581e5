// kelvanta-audio-cli tags: reads tags as JSON, or writes them in place
// without re-encoding the audio.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/base/messages.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvanta::cli {

namespace {

// The option that sets a field: its name with "-" for "_" ("album-artist").
QString option_of(const TagField &field)
{
    // write_syntax declares each option through this function and run_write looks it up the same
    // way, so the declared and the searched spelling cannot drift apart.
    return QString::fromLatin1(field.key).replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Walks TAG_FIELDS through its member pointers, so a field added to that table appears here
// without further change. QJsonObject keeps its keys sorted, so the table's order does not show in
// the output.
QJsonObject tags_object(const TagSet &tags)
{
    QJsonObject shown;
    for (const TagField &field : TAG_FIELDS)
        shown.insert(QString::fromLatin1(field.key), tags.*field.value);
    // Only whether there is a cover is told; the picture's bytes stay out of the JSON.
    shown.insert(QStringLiteral("has_cover"), tags.cover.has_value());
    return shown;
}

// Shared by run_read, which parses with it, and by the help that run_tags prints for both actions.
CommandSyntax read_syntax()
{
    return {.name = QStringLiteral("tags read"),
            .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
            .description = QCoreApplication::translate("Cli", "Muestra las etiquetas de cada archivo como JSON."),
            .options = {json_option()}};
}

// Takes the option's spelling, not the field's key: "album-artist" matches here, "album_artist"
// would not.
QString field_description(const QString &name)
{
    if (name == QLatin1String("title"))
        return QCoreApplication::translate("Cli", "Título.");
    if (name == QLatin1String("artist"))
        return QCoreApplication::translate("Cli", "Artista.");
    if (name == QLatin1String("album"))
        return QCoreApplication::translate("Cli", "Álbum.");
    if (name == QLatin1String("album-artist"))
        return QCoreApplication::translate("Cli", "Artista del álbum.");
    if (name == QLatin1String("genre"))
        return QCoreApplication::translate("Cli", "Género.");
    if (name == QLatin1String("year"))
        return QCoreApplication::translate("Cli", "Año.");
    if (name == QLatin1String("track"))
        return QCoreApplication::translate("Cli", "Número de pista.");
    // Whatever matched no name above ends here, so a new entry in TAG_FIELDS needs its own branch
    // or it is described as the comment field.
    return QCoreApplication::translate("Cli", "Comentario.");
}

// The field options are built from TAG_FIELDS, the same table run_write goes through to collect
// the edits, so an option offered here is also one that is read there.
CommandSyntax write_syntax()
{
    QList<OptionSyntax> options;
    for (const TagField &field : TAG_FIELDS)
        options.append({.name = option_of(field),
                        .value_name = QCoreApplication::translate("Cli", "TEXTO"),
                        .description = field_description(option_of(field))});
    options.append({.name = QStringLiteral("cover"), .value_name = QCoreApplication::translate("Cli", "IMAGEN"),
                    .description = QCoreApplication::translate(
                        "Cli", "Imagen de portada, guardada tal cual (MP3, FLAC, M4A, OGG y OPUS).")});
    options.append({.name = QStringLiteral("remove-cover"),
                    .description = QCoreApplication::translate("Cli", "Quita la imagen de portada.")});
    options << output_file_option() << overwrite_options() << jobs_option() << json_option();
    return {.name = QStringLiteral("tags write"),
            .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
            .description = QCoreApplication::translate(
                "Cli", "Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no "
                       "cambian, y un texto vacío borra la etiqueta. Sin --output, el archivo se modifica en su sitio."),
            .options = options};
}

int run_read(EngineAdapter &engine, const QStringList &args)
{
    const CommandSyntax syntax = read_syntax();
    ParsedArguments parsed;
    // A value means the command ends here, and it is the exit code to return; otherwise parsed is
    // ready to use.
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));

    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // The 1 is the job count, which run_write takes from the user instead: files are read one
    // after another, and read_syntax offers no jobs option.
    return run_files(engine, reporter, parsed.positional, 1, [&](const QString &input, const ProgressCallback &) {
        const TagReadResult read = engine.read_tags(input);
        if (!read.tags) {
            // Looked at only once reading has failed, to choose the message: an input that is not
            // a regular file gets its own refusal text instead of a tag error. Both outcomes keep
            // success at its default, false.
            if (!safe_output::is_regular_file(input))
                return FileOutcome{.input = input, .message = input_refusal_message(input)};
            const QString reason = read.error.isEmpty()
                                       ? QCoreApplication::translate("Cli", "No se pudieron leer las etiquetas.")
                                       : read.error;
            return FileOutcome{.input = input,
                               .message = QCoreApplication::translate("Cli", "No se pudieron leer las etiquetas de "
                                                                            "%1: %2")
                                              .arg(input, reason)};
        }
        // Two forms of the same tags: this copy also names the file and becomes the plain text,
        // while the one in extra goes without it, since the outcome already carries the input. The
        // user therefore sees JSON with or without --json.
        QJsonObject shown = tags_object(*read.tags);
        shown.insert(QStringLiteral("file"), input);
        return FileOutcome{
            .input = input,
            .success = true,
            .extra = {{QStringLiteral("tags"), tags_object(*read.tags)}},
            .text = QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Indented)),
        };
    });
}

// Gathers one TagEdit from the options, checks everything that can be checked without opening an
// audio file, and only then applies that same edit to each input.
int run_write(EngineAdapter &engine, const QStringList &args)
{
    const CommandSyntax syntax = write_syntax();
    ParsedArguments parsed;
    CommonSettings common;
    if (const auto stop = parse_command(syntax, args, parsed, common))
        return *stop;

    // A field given with an empty text is one to remove, so it counts.
    TagEdit edit;
    // Tells whether there is anything to write; set by a field, a new cover or a cover removal,
    // and checked once all three have been looked at.
    bool any = false;
    for (const TagField &field : TAG_FIELDS) {
        const QString option = option_of(field);
        // Asks whether the option was given, not whether its text is empty: --title "" must reach
        // the edit as a removal, while a missing --title leaves the field out of it.
        if (parsed.has(option)) {
            edit.*field.edit = parsed.value(option);
            any = true;
        }
    }
    const bool replace_cover = parsed.has(QStringLiteral("cover"));
    const bool remove_cover = parsed.has(QStringLiteral("remove-cover"));
    if (replace_cover && remove_cover)
        return usage_error(syntax.name,
                           QCoreApplication::translate("Cli", "--cover y --remove-cover no pueden usarse juntas."));
    if (replace_cover) {
        const QString picture_path = absolute_path(parsed.value(QStringLiteral("cover")));
        QFile picture(picture_path);
        // The empty path is tested first, so open is not tried on it.
        if (picture_path.isEmpty() || !picture.open(QIODevice::ReadOnly))
            return usage_error(syntax.name,
                               QCoreApplication::translate("Cli", "No se puede leer la imagen %1.").arg(picture_path));
        edit.cover_edit = CoverEdit::Replace;
        // Read once here and held in the edit, so every file gets the same bytes even if the
        // picture changes on disk during the run.
        edit.cover.data = picture.readAll();
        // Refused before any file is touched, not once per file.
        if (!is_picture(edit.cover.data))
            return usage_error(syntax.name, not_a_picture_message(picture_path));
        any = true;
    }
    if (remove_cover) {
        edit.cover_edit = CoverEdit::Remove;
        any = true;
    }
    if (!any)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos una etiqueta que escribir."));
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    // One output path cannot hold the results of several inputs.
    if (parsed.has(QStringLiteral("output")) && parsed.positional.size() > 1)
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "--output solo admite un archivo de entrada."));

    const QString output = absolute_path(parsed.value(QStringLiteral("output")));
    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // The callback borrows edit, output and common by reference, and with several jobs it may run
    // for more than one file at once, so it must only read them.
    return run_files(engine, reporter, parsed.positional, common.jobs,
                     [&](const QString &input, const ProgressCallback &progress) {
                         return outcome_of(input, engine.write_tags(input, edit, output, common.overwrite, progress));
                     });
}

}  // namespace

int run_tags(EngineAdapter &engine, const QStringList &args)
{
    // value(0) gives an empty string when there are no arguments, which matches no action and
    // falls through to the usage error at the end.
    const QString action = args.value(0);
    // mid(1) drops the action's name, so the parser does not take "read" for an input file.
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
