/*
 * Tags are edited on a temporary copy, which takes the target's place only after its tags are read
 * back and match a prediction. That prediction comes from the tags read before the copy and the
 * requested edit, worked out in memory. Until the final replace, the target keeps its old content,
 * and a failed write or mismatch deletes the copy.
 */
#include "core/tag_writer.h"

#include "core/models.h"
#include "core/output_check.h"
#include "core/safe_output.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace kelvanta {

namespace {

Q_LOGGING_CATEGORY(lcTags, "kelvanta.audio.tags")

// Track numbers are compared as numbers: MP4 keeps "03" as 3 and "3/12" as
// two numbers.
bool same_track(const QString &wanted, const QString &read)
{
    // Equal text passes before any parsing, so two empty values or two equal non-numeric ones such
    // as "A1" match.
    if (wanted == read)
        return true;
    const QStringList a = wanted.split(QLatin1Char('/'));
    const QStringList b = read.split(QLatin1Char('/'));
    // "3" and "3/12" are different: a total that was lost or added counts as a change.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        bool ok_a = false;
        bool ok_b = false;
        // toInt gives 0 for text that is no number, so without the two flags "x" would equal "0".
        // "03/12" against "3/12" compares 3 with 3 and 12 with 12, and matches.
        if (a.at(i).trimmed().toInt(&ok_a) != b.at(i).trimmed().toInt(&ok_b) || !ok_a || !ok_b)
            return false;
    }
    return true;
}

// The names of the fields whose value differs, for the log.
QStringList differences(const TagSet &expected, const TagSet &read)
{
    QStringList differ;
    const auto compare = [&](const char *name, const QString &a, const QString &b) {
        if (a != b)
            differ << QString::fromLatin1(name);
    };
    compare("title", expected.title, read.title);
    compare("artist", expected.artist, read.artist);
    compare("album", expected.album, read.album);
    compare("album_artist", expected.album_artist, read.album_artist);
    // Only the track gets a numeric comparison; "2004" and "2004-05-01" count as different years.
    compare("year", expected.year, read.year);
    if (!same_track(expected.track, read.track))
        differ << QStringLiteral("track");
    compare("genre", expected.genre, read.genre);
    compare("comment", expected.comment, read.comment);
    // Covers are compared by their bytes alone, and a missing cover equals one with no data.
    const QByteArray expected_cover = expected.cover ? expected.cover->data : QByteArray();
    const QByteArray read_cover = read.cover ? read.cover->data : QByteArray();
    if (expected_cover != read_cover)
        differ << QStringLiteral("cover");
    return differ;
}

// Both values go into one arg() call, so a "%2" inside a file name is not taken for a placeholder.
QString not_changed(const QString &why, const QString &target)
{
    return QCoreApplication::translate("Engine", "No se pudieron escribir las etiquetas de %1: %2")
        .arg(path_name(target), why);
}

}  // namespace

// Touches no file: it works out what the tags should be once the edit is written, which the
// read-back is then checked against.
TagSet apply_tag_edit(const TagSet &before, const TagEdit &edit, bool cover_allowed)
{
    TagSet after = before;
    const auto set = [](QString &field, const std::optional<QString> &wanted) {
        // An unset optional keeps the old value, while a set but empty string clears the field.
        if (wanted)
            field = *wanted;
    };
    set(after.title, edit.title);
    set(after.artist, edit.artist);
    set(after.album, edit.album);
    set(after.album_artist, edit.album_artist);
    set(after.year, edit.year);
    set(after.track, edit.track);
    set(after.genre, edit.genre);
    set(after.comment, edit.comment);
    // This test comes first because a cover the format cannot hold would never be read back, and
    // expecting it would fail the whole write.
    if (!cover_allowed)
        after.cover.reset();
    else if (edit.cover_edit == CoverEdit::Remove)
        after.cover.reset();
    else if (edit.cover_edit == CoverEdit::Replace)
        after.cover = edit.cover;
    return after;
}

TagWriteResult write_tags_safely(const QString &input_path, const TagEdit &edit, const QString &target_path)
{
    // Without a target path the input itself is replaced.
    const QString target = target_path.isEmpty() ? input_path : target_path;
    if (!safe_output::is_regular_file(input_path))
        return {.message = QCoreApplication::translate("Engine", "Archivo no encontrado: %1").arg(input_path)};
    const std::optional<AudioFormat> format = tag_format_for_path(input_path);
    if (!format) {
        return {.message = QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1")
                               .arg(path_extension(input_path))};
    }
    // The copy keeps the input's format, so a target with another extension
    // would hold data its name misdescribes.
    if (tag_format_for_path(target) != format) {
        // A target whose extension has no tag format is refused here too, since an empty optional
        // differs from a set one.
        return {.message = QCoreApplication::translate(
                    "Engine", "El archivo de salida debe tener la misma extensión que el original: %1")
                               .arg(path_name(target))};
    }

    // Read before the copy is made, so unreadable tags end the call with no temporary file to
    // remove. These values are also the base of the later comparison.
    const TagReadResult before = read_tags(input_path);
    if (!before.tags)
        return {.message = not_changed(before.error, input_path)};

    const QString temp_path = safe_output::create_temp_path(target);
    QString clone_error;
    bool disk_full = false;
    if (!safe_output::clone_file(input_path, temp_path, &clone_error, &disk_full)) {
        qCWarning(lcTags).noquote() << "Cannot copy" << input_path << "to" << temp_path << clone_error;
        return {.message = disk_full ? disk_full_message(target) : replace_failed_message(target)};
    }

    const QString written = write_tags(temp_path, edit);
    if (!written.isEmpty()) {
        // Measured while the copy still exists, because deleting it first would free its space and
        // hide a full disk. With 40000 bytes left the disk is blamed; from 65536 up, or on a
        // negative result, the writer's own message is given.
        const qint64 free = safe_output::free_bytes(temp_path);
        safe_output::remove_file(temp_path);
        // TagLib only says that saving failed; a disk with no room left is the usual cause.
        if (free >= 0 && free < 64 * 1024)
            return {.message = disk_full_message(target)};
        return {.message = not_changed(written, target)};
    }

    // The edit must have done exactly what it said, and nothing else.
    const TagReadResult after = read_tags(temp_path);
    const TagSet expected = apply_tag_edit(*before.tags, edit, format_supports_cover(*format));
    // A copy that cannot be read back counts as differing in everything, so it takes the same exit
    // as a mismatch.
    const QStringList differ = after.tags ? differences(expected, *after.tags) : QStringList{QStringLiteral("all")};
    if (!differ.isEmpty()) {
        // Only field names are logged, not the tag values.
        qCWarning(lcTags).noquote() << "Tags read back from" << temp_path << "differ in" << differ.join(QLatin1Char(','));
        safe_output::remove_file(temp_path);
        return {.message = not_changed(
                    QCoreApplication::translate("Engine",
                                                "las etiquetas leídas después de escribir no coinciden con las escritas."),
                    target)};
    }

    const safe_output::ReplaceOutcome replaced = safe_output::replace(temp_path, target);
    if (!replaced.ok) {
        qCWarning(lcTags).noquote() << "Cannot replace" << target << replaced.error;
        return {.message = replaced.disk_full ? disk_full_message(target) : replace_failed_message(target)};
    }
    // From here ok is true even when a message is set: the message is then a note about other
    // links to the file, so success must be judged by ok, not by an empty message.
    TagWriteResult result{.ok = true};
    if (replaced.other_links > 0)
        result.message = other_links_note(target, replaced.other_links);
    return result;
}

}  // namespace kelvanta
