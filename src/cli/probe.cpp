// kelvanta-audio-cli probe: what FFprobe says about each file.

#include "cli/command.h"
#include "cli/engine_adapter.h"
#include "core/base/messages.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace kelvanta::cli {

namespace {

// One audio track as FFprobe described it: its number among the audio
// tracks (from 1), codec, rate, channels and language ("" when untagged).
QJsonObject track_object(int number, const QVariantMap &stream)
{
    // FFprobe's JSON gives the sample rate as a string ("44100") but the channel count as a
    // number, hence the two conversions. A key that is absent ends up as 0 or as empty text.
    return {{QStringLiteral("number"), number},
            {QStringLiteral("codec"), stream.value(QStringLiteral("codec_name")).toString()},
            {QStringLiteral("sample_rate"), stream.value(QStringLiteral("sample_rate")).toString().toInt()},
            {QStringLiteral("channels"), stream.value(QStringLiteral("channels")).toInt()},
            {QStringLiteral("language"),
             stream.value(QStringLiteral("tags")).toMap().value(QStringLiteral("language")).toString()}};
}

// Numbers the tracks by their place in audio_streams, plus one: the stream at index 0 becomes
// track 1. Both the JSON object and the text listing take their tracks from here, so the numbers
// agree.
QJsonArray tracks_array(const AudioFileInfo &info)
{
    QJsonArray tracks;
    for (qsizetype i = 0; i < info.audio_streams.size(); ++i)
        tracks.append(track_object(static_cast<int>(i + 1), info.audio_streams.at(i)));
    return tracks;
}

// In this object "audio_streams" is the count, while "tracks" holds the description of each one.
// Scripts read these key names, so renaming one changes the command's output format.
QJsonObject info_object(const AudioFileInfo &info)
{
    return {{QStringLiteral("format_name"), info.format_name},
            {QStringLiteral("format_long"), info.format_long},
            {QStringLiteral("duration"), info.duration},
            {QStringLiteral("size"), info.size},
            {QStringLiteral("bitrate"), info.bitrate},
            {QStringLiteral("sample_rate"), info.sample_rate},
            {QStringLiteral("channels"), info.channels},
            {QStringLiteral("codec"), info.codec},
            {QStringLiteral("codec_long"), info.codec_long},
            {QStringLiteral("audio_streams"), static_cast<int>(info.audio_streams.size())},
            {QStringLiteral("has_cover"), info.has_cover},
            {QStringLiteral("tracks"), tracks_array(info)}};
}

// Builds the whole text for one file, which Reporter::_print writes as it is in place of its usual
// "Hecho" line. That is why it carries the input's name and ends with its own line break.
QString info_text(const QString &input, const AudioFileInfo &info)
{
    // translate() puts the channel count in for %n and picks the plural form first; the arg()
    // calls then fill the numbered places.
    const QStringList lines{
        input,
        QCoreApplication::translate("Cli", "Formato: %1 (%2)").arg(info.format_name, info.format_long),
        QCoreApplication::translate("Cli", "Duración: %1").arg(info.duration_str()),
        QCoreApplication::translate("Cli", "Tamaño: %1").arg(info.size_str()),
        QCoreApplication::translate("Cli", "Tasa de bits: %1").arg(info.bitrate_str()),
        QCoreApplication::translate("Cli", "Audio: %1, %2 Hz, %n canal(es)", nullptr, info.channels)
            .arg(info.codec)
            .arg(info.sample_rate),
    };
    QStringList all = lines;
    // Every audio track when there are several (a film with two languages).
    if (info.audio_streams.size() > 1) {
        // Goes through the JSON form of the tracks, so both outputs share one reading of FFprobe's
        // fields. With a single track this is skipped, as the "Audio" line above has already
        // described it.
        for (const QJsonValue &value : tracks_array(info)) {
            const QJsonObject track = value.toObject();
            const QString language = track.value(QLatin1String("language")).toString();
            const int channels = track.value(QLatin1String("channels")).toInt();
            // There are two whole sentences, with and without a language, so that a translator
            // never has to deal with a fragment and an untagged track shows no empty "idioma".
            const QString line =
                language.isEmpty()
                    ? QCoreApplication::translate("Cli", "Pista %1: %2, %3 Hz, %n canal(es)", nullptr, channels)
                          .arg(track.value(QLatin1String("number")).toInt())
                          .arg(track.value(QLatin1String("codec")).toString())
                          .arg(track.value(QLatin1String("sample_rate")).toInt())
                    : QCoreApplication::translate("Cli", "Pista %1: %2, %3 Hz, %n canal(es), idioma %4", nullptr,
                                                  channels)
                          .arg(track.value(QLatin1String("number")).toInt())
                          .arg(track.value(QLatin1String("codec")).toString())
                          .arg(track.value(QLatin1String("sample_rate")).toInt())
                          .arg(language);
            all.append(line);
        }
    }
    // The separator carries the indent: the input's name stands at the left edge and each line
    // after it starts two spaces in.
    return all.join(QStringLiteral("\n  ")) + QLatin1Char('\n');
}

}  // namespace

// Runs the checks from cheap to costly: the arguments, then the number of files, then FFmpeg. Each
// file then becomes one FileOutcome, and a bad file yields an outcome with a message instead of
// ending the run.
int run_probe(EngineAdapter &engine, const QStringList &args)
{
    const CommandSyntax syntax{.name = QStringLiteral("probe"),
                           .arguments = QCoreApplication::translate("Cli", "ARCHIVO..."),
                           .description = QCoreApplication::translate("Cli", "Muestra el formato, la duración y el audio de cada archivo."),
                           .options = {json_option()}};
    ParsedArguments parsed;
    // A value here is the exit code to return at once, with no file looked at.
    if (const auto stop = parse_or_stop(syntax, args, parsed))
        return *stop;
    if (parsed.positional.isEmpty())
        return usage_error(syntax.name, QCoreApplication::translate("Cli", "Indique al menos un archivo."));
    if (!require_ffmpeg(engine))
        return EXIT_FAILED;

    Reporter reporter(syntax.name, parsed.has(QStringLiteral("json")));
    // The callback takes a ProgressCallback but has no use for it: a probe reports no steps of its
    // own. It holds engine by reference, which stays valid because run_files returns the exit code
    // of the finished run.
    return run_files(engine, reporter, parsed.positional, 1, [&](const QString &input, const ProgressCallback &) {
        // Comes before the probe, so FFprobe isn't started on a folder or a missing path and the
        // user gets the reason for the refusal itself.
        if (!safe_output::is_regular_file(input))
            return FileOutcome{.input = input, .message = input_refusal_message(input)};
        const auto info = engine.probe(input);
        // From here on info is dereferenced, so this test has to stay ahead of the ones below.
        if (!info)
            return FileOutcome{.input = input,
                               .message = QCoreApplication::translate(
                                              "Cli", "FFprobe no pudo leer %1: no es un archivo multimedia que "
                                                     "reconozca, o está dañado.")
                                              .arg(input)};
        // FFprobe can read a file that has no sound, such as a silent video or a picture; that
        // gets its own message, apart from the one for an unreadable file.
        if (info->audio_streams.isEmpty())
            return FileOutcome{.input = input,
                               .message = QCoreApplication::translate("Cli", "%1 no tiene ninguna pista de audio.")
                                              .arg(input)};
        // A track can be listed without usable values. A header with no audio behind it may give 0
        // Hz or 0 channels, and this reports the file as failed instead of printing those zeros as
        // facts.
        if (info->sample_rate <= 0 || info->channels <= 0)
            return FileOutcome{.input = input,
                               .message = QCoreApplication::translate(
                                              "Cli", "El audio de %1 no se puede leer (ni su frecuencia ni sus "
                                                     "canales): el archivo está vacío o dañado.")
                                              .arg(input)};
        // The details go under one "info" key, since _print merges extra into the file's own
        // record and equal names would overwrite each other there. Both forms are filled in, and
        // the reporter picks JSON or text.
        return FileOutcome{.input = input,
                           .success = true,
                           .extra = {{QStringLiteral("info"), info_object(*info)}},
                           .text = info_text(input, *info)};
    });
}

}  // namespace kelvanta::cli
