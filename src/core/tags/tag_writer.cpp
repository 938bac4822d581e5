#include "core/tags/tag_writer.h"

#include "core/base/messages.h"
#include "core/base/models.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/tags/tag_integrity.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace kelvanta {

namespace {

Q_LOGGING_CATEGORY(lcTags, "kelvanta.audio.tags")

QString not_changed(const QString &why, const QString &target)
{
    return QCoreApplication::translate("Engine", "No se pudieron escribir las etiquetas de %1: %2")
        .arg(path_name(target), why);
}

QString damaged_message(const QString &input)
{
    return QCoreApplication::translate("Engine", "Las etiquetas de %1 están dañadas; el archivo no se modificó.")
        .arg(path_name(input));
}

QString would_lose_data_message(const QString &input)
{
    return QCoreApplication::translate(
               "Engine", "Al escribir las etiquetas de %1 se perderían datos que el programa no puede conservar; el "
                         "archivo no se modificó.")
        .arg(path_name(input));
}

}  // namespace

TagWriteResult write_tags_safely(const QString &input_path, const TagEdit &edit, const QString &target_path)
{
    const QString target = target_path.isEmpty() ? input_path : target_path;
    if (!safe_output::is_regular_file(input_path))
        return {.message = input_refusal_message(input_path)};
    const std::optional<AudioFormat> format = tag_format_for_path(input_path);
    if (!format) {
        return {.message = QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1")
                               .arg(path_extension(input_path))};
    }
    // The copy keeps the input's format, so a target with another extension
    // would hold data its name misdescribes.
    if (tag_format_for_path(target) != format) {
        return {.message = QCoreApplication::translate(
                    "Engine", "El archivo de salida debe tener la misma extensión que el original: %1")
                               .arg(path_name(target))};
    }

    // TagLib writes back only what it read: a tag it reads in part would
    // lose the rest, so the file's structures are read independently first.
    // (A file that cannot be opened fails at the copy, which says why.)
    const TagSnapshot before = take_tag_snapshot(input_path, *format);
    if (!before.unreadable && !before.damage.isEmpty()) {
        qCWarning(lcTags).noquote() << "Not writing the tags of" << input_path << "-" << before.damage;
        return {.message = damaged_message(input_path)};
    }

    const QString temp_path = safe_output::create_temp_path(target);
    QString clone_error;
    bool disk_full = false;
    int clone_errno = 0;
    if (!safe_output::clone_file(input_path, temp_path, &clone_error, &disk_full, &clone_errno)) {
        qCWarning(lcTags).noquote() << "Cannot copy" << input_path << "to" << temp_path << clone_error;
        return {.message = disk_full ? disk_full_message(target) : replace_failed_message(target, clone_errno)};
    }

    const QString written = write_tags(temp_path, edit);
    if (!written.isEmpty()) {
        const qint64 free = safe_output::free_bytes(temp_path);
        safe_output::remove_file(temp_path);
        // TagLib only says that saving failed; a disk with no room left is the usual cause.
        if (free >= 0 && free < 64 * 1024)
            return {.message = disk_full_message(target)};
        qCWarning(lcTags).noquote() << "Cannot write the tags of" << temp_path << written;
        return {.message = not_changed(written, target)};
    }

    // The copy replaces the file only when it holds the same audio bytes and
    // every tag the edit did not name.
    const QString lost = unasked_changes(before, take_tag_snapshot(temp_path, *format), edit);
    if (!lost.isEmpty()) {
        safe_output::remove_file(temp_path);
        qCWarning(lcTags).noquote() << "Not writing the tags of" << input_path << "-" << lost;
        return {.message = would_lose_data_message(input_path)};
    }

    const safe_output::ReplaceOutcome replaced = safe_output::replace(temp_path, target);
    if (!replaced.ok) {
        qCWarning(lcTags).noquote() << "Cannot replace" << target << replaced.error;
        return {.message = replaced.disk_full ? disk_full_message(target)
                                              : replace_failed_message(target, replaced.error_number)};
    }
    TagWriteResult result{.ok = true};
    if (replaced.other_links > 0)
        result.message = other_links_note(target, replaced.other_links);
    return result;
}

}  // namespace kelvanta
