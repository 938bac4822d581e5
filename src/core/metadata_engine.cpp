/*
 * Writes tags and a cover picture into audio files by having FFmpeg copy the audio streams into a
 * temporary file that then replaces the target. write_metadata refuses unsuitable paths and
 * formats first, probes the input, runs FFmpeg with the arguments from _build_args, compares the
 * result with what the probe found and only then replaces the target. The table of formats and
 * fields decides both whether a file is accepted and which arguments are built.
 * write_metadata_batch runs the same steps in place, file by file, under one cancel token and sums
 * up the outcomes.
 */
#include "core/metadata_engine.h"

#include "core/output_check.h"
#include "core/probe_service.h"
#include "core/safe_output.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace kelvanta {

namespace {

// The six text tags are switched together and the cover apart, so row(true, false) means tags
// without a picture.
QMap<QString, bool> row(bool tags, bool cover)
{
    return {{QStringLiteral("title"), tags}, {QStringLiteral("artist"), tags}, {QStringLiteral("album"), tags},
            {QStringLiteral("genre"), tags}, {QStringLiteral("year"), tags},   {QStringLiteral("track"), tags},
            {QStringLiteral("cover"), cover}};
}

}  // namespace

const QStringList METADATA_FIELDS{QStringLiteral("title"), QStringLiteral("artist"), QStringLiteral("album"),
                                  QStringLiteral("genre"), QStringLiteral("year"),   QStringLiteral("track"),
                                  QStringLiteral("cover")};

// A raw ADTS stream keeps tags only in an ID3v2 header, which cannot hold a
// picture the way FFmpeg writes it, so AAC takes tags but no cover.
const QHash<AudioFormat, QMap<QString, bool>> FORMAT_TAG_SUPPORT{
    {AudioFormat::MP3, row(true, true)},  {AudioFormat::FLAC, row(true, true)}, {AudioFormat::OGG, row(true, false)},
    {AudioFormat::M4A, row(true, true)},  {AudioFormat::AAC, row(true, false)}, {AudioFormat::WAV, row(false, false)},
    {AudioFormat::OPUS, row(true, false)}};

// The keys are lower case with the dot, so an extension has to be lowered before it is looked up.
const QHash<QString, AudioFormat> EXT_TO_FORMAT{
    {QStringLiteral(".mp3"), AudioFormat::MP3}, {QStringLiteral(".flac"), AudioFormat::FLAC},
    {QStringLiteral(".ogg"), AudioFormat::OGG}, {QStringLiteral(".oga"), AudioFormat::OGG},
    {QStringLiteral(".m4a"), AudioFormat::M4A}, {QStringLiteral(".aac"), AudioFormat::AAC},
    {QStringLiteral(".wav"), AudioFormat::WAV}, {QStringLiteral(".opus"), AudioFormat::OPUS}};

QMap<QString, bool> MetadataEngine::get_supported_fields(AudioFormat audio_format)
{
    // A format missing from the table gives an empty map, in which each field then reads as
    // unsupported.
    return FORMAT_TAG_SUPPORT.value(audio_format);
}

std::optional<AudioFileInfo> MetadataEngine::read_metadata(const QString &file_path)
{
    return ProbeService(m_ffmpeg).probe_audio(file_path);
}

QStringList MetadataEngine::_build_args(const QString &input_path, const MetadataInfo &metadata,
                                        const QString &temp_path)
{
    // The fields follow the input's extension. An unknown one leaves the map empty, which yields a
    // plain audio copy with neither new tags nor cover.
    const auto format = EXT_TO_FORMAT.constFind(path_extension(input_path).toLower());
    const QMap<QString, bool> fields =
        format == EXT_TO_FORMAT.constEnd() ? QMap<QString, bool>{} : get_supported_fields(*format);

    const bool use_cover = !metadata.cover_path.isEmpty() && fields.value(QStringLiteral("cover")) &&
                           QFileInfo(metadata.cover_path).isFile();

    // The order of the inputs matters: the maps below call the audio file 0 and the picture 1.
    QStringList args{QStringLiteral("-i"), input_path};
    if (use_cover)
        args << QStringLiteral("-i") << metadata.cover_path;

    const std::pair<QString, const QString *> tags[] = {
        {QStringLiteral("title"), &metadata.title}, {QStringLiteral("artist"), &metadata.artist},
        {QStringLiteral("album"), &metadata.album}, {QStringLiteral("genre"), &metadata.genre},
        {QStringLiteral("year"), &metadata.year},   {QStringLiteral("track"), &metadata.track}};
    for (const auto &[field, value] : tags) {
        // An empty value is left out because "title=" would tell FFmpeg to delete the tag. Left
        // out, the tag the file already has is carried over.
        if (value->isEmpty() || !fields.value(field))
            continue;
        // FFmpeg's common name for the year is "date", so a year of 1999 is passed as "date=1999".
        const QString tag_name = field == QLatin1String("year") ? QStringLiteral("date") : field;
        args << QStringLiteral("-metadata") << tag_name + QLatin1Char('=') + *value;
    }

    if (use_cover) {
        // Every audio stream copied; the new picture replaces any old one.
        args << QStringLiteral("-map") << QStringLiteral("0:a") << QStringLiteral("-map") << QStringLiteral("1:0")
             << QStringLiteral("-c:a") << QStringLiteral("copy") << QStringLiteral("-c:v") << QStringLiteral("mjpeg")
             << QStringLiteral("-disposition:v:0") << QStringLiteral("attached_pic");
    } else if (fields.value(QStringLiteral("cover"))) {
        // Keep the attached pictures the file already has, byte for byte: left
        // to itself FFmpeg would re-encode them (as PNG for MP3 and FLAC, as
        // H.264 for M4A, which the container refuses). "V" is video that is
        // not an attached picture, so the negative map drops real video.
        args << QStringLiteral("-map") << QStringLiteral("0:a") << QStringLiteral("-map") << QStringLiteral("0:v?")
             << QStringLiteral("-map") << QStringLiteral("-0:V") << QStringLiteral("-c") << QStringLiteral("copy");
    } else {
        // These containers cannot take a picture stream.
        args << QStringLiteral("-map") << QStringLiteral("0:a") << QStringLiteral("-c:a") << QStringLiteral("copy");
    }

    // The ADTS muxer drops every tag unless asked for an ID3v2 header.
    if (path_extension(temp_path).toLower() == QLatin1String(".aac"))
        args << QStringLiteral("-write_id3v2") << QStringLiteral("1");

    // FFmpeg applies output options to the file name that follows them, so the path has to come
    // last.
    args << temp_path;
    return args;
}

ProcessingResult MetadataEngine::write_metadata(const QString &input_path, const MetadataInfo &metadata,
                                                const QString &output_path, bool overwrite,
                                                const ProgressCallback &progress_callback, const CancelTokenPtr &token)
{
    ProcessingResult result;
    if (!safe_output::is_regular_file(input_path)) {
        result.message = file_not_found_message(input_path);
        return result;
    }

    const QString target = output_path.isEmpty() ? input_path : output_path;
    // Writing in place is not held back by `overwrite`: the target is then the input itself, which
    // is known to exist.
    if (target != input_path && !overwrite && safe_output::exists(target)) {
        result.message = already_exists_message(target);
        return result;
    }

    const QString extension = path_extension(input_path).toLower();
    const auto format = EXT_TO_FORMAT.constFind(extension);
    if (format == EXT_TO_FORMAT.constEnd()) {
        result.message =
            QCoreApplication::translate("Engine", "Formato no soportado para escritura de metadatos: %1").arg(extension);
        return result;
    }
    const QMap<QString, bool> fields = get_supported_fields(*format);
    // WAV stops here, since its row has no field set.
    if (!fields.values().contains(true)) {
        result.message = QCoreApplication::translate("Engine", "El formato %1 no soporta escritura de metadatos")
                             .arg(audio_format_value(*format));
        return result;
    }

    const CancelScope scope(m_ffmpeg, token);
    const QString temp_path = safe_output::create_temp_path(target);
    // Stays true as long as the temporary file is this function's to remove, whichever way the
    // block below is left.
    bool clean_up = true;
    try {
        // What the copy must still hold: every audio stream, the whole
        // length, and a picture where one was asked for or kept.
        ExpectedAudio expected;
        // This must run before the replace, because with an empty output_path the input is the
        // file being replaced. If the probe gives nothing, `expected` keeps its defaults.
        const std::optional<AudioFileInfo> before = ProbeService(m_ffmpeg).probe_audio(input_path, scope.token());
        if (before) {
            expected.duration = before->duration;
            expected.audio_streams = int(before->audio_streams.size());
            // A picture is expected if the file had one or a new one is supplied, and just for
            // formats that can hold it: an MP3 with a cover must still have one afterwards, an OGG
            // need not.
            expected.cover = fields.value(QStringLiteral("cover")) &&
                             (before->has_cover || safe_output::is_regular_file(metadata.cover_path));
        }
        MetadataInfo tool_metadata = metadata;
        // An empty path has to stay empty, as that is how _build_args knows that no cover was
        // asked for.
        if (!tool_metadata.cover_path.isEmpty())
            tool_metadata.cover_path = safe_output::tool_path(tool_metadata.cover_path);
        const QStringList args = _build_args(safe_output::tool_path(input_path), tool_metadata, temp_path);

        if (scope.cancelled())
            throw FFmpegCancelled();
        const CommandResult run = m_ffmpeg.run_ffmpeg(args, {}, 0.0, -1.0, scope.token());
        if (run.returncode != 0) {
            // The runner's own reason for an absent FFmpeg is not for users.
            result.message = m_ffmpeg.available() ? run_failure_message(run, target, m_ffmpeg.stall_limit())
                                                  : ffmpeg_missing_message();
            // run_failure_message may come back empty; the user then gets the first 500 characters
            // of FFmpeg's own output.
            if (result.message.isEmpty())
                result.message = QCoreApplication::translate("Engine", "Error al escribir metadatos: %1")
                                     .arg(run.stderr_text.left(500));
        } else {
            // The check reads the temporary file, so an output that fails it does not reach the
            // target.
            const OutputCheck check = check_output(m_ffmpeg, temp_path, target, expected, run, scope.token());
            // The check takes the token too, so its verdict does not count after a cancel. This is
            // also the last point at which cancelling leaves the target untouched.
            if (scope.cancelled())
                throw FFmpegCancelled();
            if (!check.ok) {
                result.message = check.message;
            } else {
                const safe_output::ReplaceOutcome replaced = safe_output::replace(temp_path, target);
                // replace has either renamed the temporary file or removed it, so there is nothing
                // left to clean up in both cases.
                clean_up = false;
                if (!replaced.ok) {
                    // The system's untranslated reason goes to the log; the user gets a translated
                    // message that tells a full disk from other failures.
                    qCWarning(lcFfmpeg).noquote() << "Cannot replace" << target << replaced.error;
                    result.message = replaced.disk_full ? disk_full_message(target) : replace_failed_message(target);
                } else {
                    result.success = true;
                    result.output_path = target;
                    result.files_completed = 1;
                    result.message = QCoreApplication::translate("Engine", "Metadatos actualizados correctamente");
                    if (replaced.other_links > 0)
                        result.message += QLatin1Char('\n') + other_links_note(target, replaced.other_links);
                    if (!check.warning.isEmpty())
                        result.message += QLatin1Char('\n') + check.warning;
                    if (progress_callback)
                        progress_callback(100, path_name(target));
                }
            }
        }
    } catch (const FFmpegCancelled &) {
        result.message = cancelled_message();
    } catch (const std::exception &error) {
        qCWarning(lcFfmpeg).noquote() << "Unexpected error:" << QString::fromLocal8Bit(error.what());
        result.message = internal_error_message();
    } catch (...) {
        result.message = internal_error_message();
    }
    // Reached after a failed run, a refused check, a cancel or an exception. FFmpeg may not have
    // created the file at all, which remove_file accepts.
    if (clean_up)
        safe_output::remove_file(temp_path);
    return result;
}

ProcessingResult MetadataEngine::write_metadata_batch(const QStringList &files, const MetadataInfo &metadata,
                                                      const ProgressCallback &progress_callback,
                                                      const CancelTokenPtr &token)
{
    const CancelScope scope(m_ffmpeg, token);
    ProcessingResult result;
    const qsizetype total = files.size();

    for (qsizetype i = 0; i < total; ++i) {
        if (scope.cancelled())
            break;
        const QString &file = files.at(i);
        // The empty output path makes each file its own target. Passing the scope's token lets one
        // cancel stop both the running file and the loop.
        const ProcessingResult one = write_metadata(file, metadata, {}, false, {}, scope.token());
        if (one.success) {
            ++result.files_completed;
        } else {
            // A failed file is recorded and the loop goes on. A file interrupted by a cancel is
            // counted here as well.
            ++result.files_failed;
            result.errors << file_error_line(path_name(file), one.message);
        }
        if (progress_callback) {
            // i + 1 counts the file just handled, failed or not: the second of three gives 66.67,
            // cut to 66, and the last gives 100.
            const int percent = static_cast<int>(static_cast<double>(i + 1) / static_cast<double>(total) * 100.0);
            progress_callback(percent, QStringLiteral("[%1/%2]").arg(i + 1).arg(total));
        }
    }

    // One updated file is enough for success, even if others failed or the batch was cancelled, so
    // callers need the counts and the message to tell these cases apart.
    result.success = result.files_completed > 0;
    const int count = static_cast<int>(total);
    if (scope.cancelled())
        result.message = cancelled_message();
    else if (result.files_completed == total)
        result.message = QCoreApplication::translate("Engine", "Metadatos actualizados en %n archivo(s)", nullptr, count);
    else if (result.files_completed > 0)
        result.message = partial_batch_message(result.files_completed, result.files_failed);
    else
        result.message = QCoreApplication::translate("Engine", "No se pudo actualizar los metadatos");
    return result;
}

}  // namespace kelvanta
