/*
 * Fills the tables that say which tags each audio format takes, reads a file's tags, and edits
 * them in one file or many. Single and batch writes both end in _write_one, which turns down
 * unsuitable input before anything is written and leaves the writing itself to write_tags_safely.
 * The tables are built once at program start, each support row from the field list. Failures come
 * back as a result with a message; exceptions thrown during a write are caught and turned into one
 * too.
 */
#include "core/operations/metadata_engine.h"

#include "core/base/messages.h"
#include "core/ffmpeg/probe_service.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/operations/batch.h"
#include "core/tags/tag_writer.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <exception>

namespace kelvanta {

namespace {

Q_LOGGING_CATEGORY(lcMetadata, "kelvanta.audio.tags")

QMap<QString, bool> row(bool cover)
{
    QMap<QString, bool> fields;
    // Reads METADATA_FIELDS, so this may only be called once that list has been built.
    for (const QString &field : METADATA_FIELDS)
        fields.insert(field, field == QLatin1String("cover") ? cover : true);
    return fields;
}

// Translated on each call, not kept, so a language change while the program runs shows in the next
// message.
QString metadata_updated_message()
{
    return QCoreApplication::translate("Engine", "Metadatos actualizados correctamente");
}

}  // namespace

// Has to stay above FORMAT_TAG_SUPPORT: constants in one source file are initialised from top to
// bottom, and row() would find an empty list here and build empty rows.
const QStringList METADATA_FIELDS = [] {
    QStringList fields;
    for (const TagField &field : TAG_FIELDS)
        fields.append(QString::fromLatin1(field.key));
    fields.append(QStringLiteral("cover"));
    return fields;
}();

// WAV keeps its tags in an ID3v2 chunk and a RIFF INFO list, and a raw ADTS
// stream in an ID3v2 header; neither has a place for a picture that other
// players read.
const QHash<AudioFormat, QMap<QString, bool>> FORMAT_TAG_SUPPORT{
    {AudioFormat::MP3, row(true)}, {AudioFormat::FLAC, row(true)}, {AudioFormat::OGG, row(true)},
    {AudioFormat::M4A, row(true)}, {AudioFormat::AAC, row(false)}, {AudioFormat::WAV, row(false)},
    {AudioFormat::OPUS, row(true)}};

const QHash<QString, AudioFormat> EXT_TO_FORMAT{
    {QStringLiteral(".mp3"), AudioFormat::MP3}, {QStringLiteral(".flac"), AudioFormat::FLAC},
    {QStringLiteral(".ogg"), AudioFormat::OGG}, {QStringLiteral(".oga"), AudioFormat::OGG},
    {QStringLiteral(".m4a"), AudioFormat::M4A}, {QStringLiteral(".aac"), AudioFormat::AAC},
    {QStringLiteral(".wav"), AudioFormat::WAV}, {QStringLiteral(".opus"), AudioFormat::OPUS}};

QMap<QString, bool> MetadataEngine::get_supported_fields(AudioFormat audio_format)
{
    return FORMAT_TAG_SUPPORT.value(audio_format);
}

std::optional<AudioFileInfo> MetadataEngine::read_metadata(const QString &file_path)
{
    std::optional<AudioFileInfo> info = ProbeService(m_ffmpeg).probe_audio(file_path);
    if (!info)
        return info;
    // FFprobe shows Ogg tags only on the stream and knows a few keys only;
    // TagLib reads every field where the tags really are.
    const TagReadResult read = kelvanta::read_tags(file_path);
    // When TagLib reads the tags, its values win even where a field is empty; otherwise FFprobe's
    // values stay as they are.
    if (read.tags) {
        info->title = read.tags->title;
        info->artist = read.tags->artist;
        info->album = read.tags->album;
        info->genre = read.tags->genre;
        info->year = read.tags->year;
        info->track = read.tags->track;
        info->has_cover = read.tags->cover.has_value();
    }
    return info;
}

TagReadResult MetadataEngine::read_tags(const QString &path) const
{
    // The namespace is needed: a bare read_tags would find this method first and call itself
    // without end.
    return kelvanta::read_tags(path);
}

ProcessingResult MetadataEngine::write_tags(const QString &input_path, const TagEdit &edit, const QString &output_path,
                                            bool overwrite, const ProgressCallback &progress_callback,
                                            const CancelTokenPtr &token)
{
    const CancelScope scope(m_ffmpeg, token);
    // The scope's token goes on, not the caller's, which is empty by default: _write_one
    // dereferences it without a check.
    return _write_one(input_path, edit, output_path, overwrite, progress_callback, scope.token());
}

// Touches no member, so the batch may run it for several files at once. Each early return fills in
// only the message and leaves the target untouched.
ProcessingResult MetadataEngine::_write_one(const QString &input_path, const TagEdit &edit, const QString &output_path,
                                            bool overwrite, const ProgressCallback &progress_callback,
                                            const CancelTokenPtr &token)
{
    ProcessingResult result;
    // The one look at the token: write_tags_safely is not given it, so a write that has begun runs
    // to its end.
    if (token->is_cancelled()) {
        result.message = cancelled_message();
        return result;
    }
    if (!safe_output::is_regular_file(input_path)) {
        result.message = input_refusal_message(input_path);
        return result;
    }

    const QString target = output_path.isEmpty() ? input_path : output_path;
    // An in-place edit never counts as overwriting. Paths are compared as text, so another
    // spelling of the input path is treated as a separate target.
    if (target != input_path && !overwrite && safe_output::exists(target)) {
        result.message = already_exists_message(target);
        return result;
    }

    // The input's name alone decides the format, not its content or the target's name: "Song.OGA"
    // gives ".oga", which maps to OGG.
    const QString extension = path_extension(input_path).toLower();
    const auto format = EXT_TO_FORMAT.constFind(extension);
    if (format == EXT_TO_FORMAT.constEnd()) {
        result.message =
            QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1").arg(extension);
        return result;
    }
    // Writing the text tags alone would report a success the user did not ask for.
    if (edit.cover_edit == CoverEdit::Replace && !format_supports_cover(*format)) {
        result.message = QCoreApplication::translate("Engine", "El formato %1 no admite carátula; %2 no se modificó.")
                             .arg(audio_format_value(*format), path_name(input_path));
        return result;
    }

    try {
        const TagWriteResult written = write_tags_safely(input_path, edit, target);
        if (!written.ok) {
            result.message = written.message;
            return result;
        }
        result.success = true;
        result.output_path = target;
        result.files_completed = 1;
        result.message = metadata_updated_message();
        // A successful write can still carry a message; it goes on a line of its own below the
        // success text.
        if (!written.message.isEmpty())
            result.message += QLatin1Char('\n') + written.message;
        if (progress_callback)
            progress_callback(100, path_name(target));
    } catch (const std::exception &error) {
        qCWarning(lcMetadata).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
        // Assigns a fresh result, which also drops any success, path or count set before the
        // throw. The exception's own text goes only to the log.
        result = {.message = internal_error_message()};
    } catch (...) {
        result = {.message = internal_error_message()};
    }
    return result;
}

ProcessingResult MetadataEngine::write_tags_batch(const QStringList &files, const TagEdit &edit,
                                                  const ProgressCallback &progress_callback,
                                                  const CancelTokenPtr &token, const BatchEvents &events)
{
    const CancelScope scope(m_ffmpeg, token);
    // Every file weighs the same: a tag write costs about the same whatever
    // the audio's length.
    const BatchJob job{.inputs = files,
                       .jobs = m_jobs.load(),
                       .step = [&](int index, const ProgressCallback &, const CancelTokenPtr &operation) {
                           // The empty output path means in place, so the false for overwrite has
                           // no effect. Calling write_tags here would open a further CancelScope
                           // for each file; the batch's one scope covers them all.
                           return _write_one(files.at(index), edit, {}, false, {}, operation);
                       }};
    ProcessingResult result = run_batch(job, progress_callback, events, scope.token());
    // Files are written in place: there is no one result to open.
    result.output_path.clear();
    result.message = batch_message(
        result,
        [](int count) {
            // The count replaces %n and lets the translation choose singular or plural.
            return QCoreApplication::translate("Engine", "Metadatos actualizados en %n archivo(s)", nullptr, count);
        },
        QCoreApplication::translate("Engine", "No se pudo actualizar los metadatos"));
    return result;
}

}  // namespace kelvanta
