/*
 * Each request_text overload writes one request struct as key=value text, and the OperationRequest
 * overload visits the variant to reach the one that fits. The optional, cover and file-list
 * helpers give all of them the same spelling for those fields. only_request and requests_of go the
 * other way: they unwrap the variant from the first argument of recorded signal emissions.
 * COMPARE_REQUEST compares nothing but these texts, so a field added to a request takes no part in
 * a comparison until its overload prints it.
 */
#pragma once
// For page and window tests: a page's request as one line of text, every
// field named, so that a comparison that fails says which field differed;
// and the one request a page sent, as its own kind.

#include "ui/requests.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <optional>
#include <variant>

namespace kelvanta::test {

// Absent and zero stay apart: an optional holding 0 gives 0, an empty optional gives <absent>.
inline QString optional_text(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QStringLiteral("<absent>");
}

// The quotes keep a present but empty text, printed as "", apart from an absent one.
inline QString optional_text(const std::optional<QString> &value)
{
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("<absent>");
}

inline QString cover_edit_text(CoverEdit edit)
{
    switch (edit) {
    case CoverEdit::Leave:
        return QStringLiteral("leave");
    case CoverEdit::Replace:
        return QStringLiteral("replace");
    case CoverEdit::Remove:
        return QStringLiteral("remove");
    }
    // Reached only by a value outside the three enumerators. As there is no default label,
    // compilers that check switches can report an enumerator added later.
    return QStringLiteral("<unknown>");
}

// Order counts in the text: a.mp3 and b.mp3 give [a.mp3, b.mp3], which differs from the reverse.
// An empty list gives [].
inline QString files_text(const QStringList &files)
{
    return QLatin1Char('[') + files.join(QStringLiteral(", ")) + QLatin1Char(']');
}

inline QString request_text(const ConvertRequest &request)
{
    const ConversionSettings &s = request.settings;
    // The first arg() call puts nine strings in at one pass, so none of them is searched for
    // markers meant for the others. The later calls each fill the lowest marker left, %10 to %13,
    // so they must stay in this order. Flags print as 1 or 0.
    return QStringLiteral("convert files=%1 output_format=%2 bitrate=%3 sample_rate=%4 channels=%5 vbr_quality=%6 "
                          "compression_level=%7 output_folder=\"%8\" name_pattern=\"%9\" output_pattern=\"%10\" "
                          "overwrite=%11 skip_existing=%12 copy_covers=%13")
        .arg(files_text(request.files), audio_format_value(s.output_format), QString::number(s.bitrate),
             QString::number(s.sample_rate), QString::number(s.channels), optional_text(s.vbr_quality),
             optional_text(s.compression_level), s.output_folder, s.name_pattern)
        .arg(s.output_pattern)
        .arg(s.overwrite)
        .arg(s.skip_existing)
        .arg(request.copy_covers);
}

inline QString request_text(const TrimRequest &request)
{
    return QStringLiteral("trim file=\"%1\" start_time=%2 end_time=%3 output_format=%4 bitrate=%5")
        .arg(request.file)
        .arg(request.start_time)
        .arg(request.end_time)
        .arg(audio_format_value(request.output_format))
        .arg(request.bitrate);
}

inline QString request_text(const MergeRequest &request)
{
    return QStringLiteral("merge files=%1 output_format=%2 bitrate=%3")
        .arg(files_text(request.files), audio_format_value(request.output_format))
        .arg(request.bitrate);
}

inline QString request_text(const ExtractRequest &request)
{
    // Gives one number for each entry in list order, so counts 2 and 1 print as track_counts=[2,
    // 1].
    QStringList counts;
    for (int count : request.track_counts)
        counts.append(QString::number(count));
    return QStringLiteral("extract files=%1 output_format=%2 bitrate=%3 track=%4 all_tracks=%5 track_counts=[%6]")
        .arg(files_text(request.files), audio_format_value(request.output_format))
        .arg(request.bitrate)
        .arg(request.track)
        .arg(request.all_tracks)
        .arg(counts.join(QStringLiteral(", ")));
}

inline QString request_text(const VolumeRequest &request)
{
    // One value goes in per call, always at the lowest marker left, so a new field needs its
    // marker and its arg() call at the same position. grouping prints as a number, not as a word.
    return QStringLiteral("volume files=%1 gain_db=%2 normalize=%3 target_lufs=%4 album=%5 grouping=%6 "
                          "ceiling_dbtp=%7 limiter=%8 replaygain=%9 force=%10 output_format=%11 bitrate=%12")
        .arg(files_text(request.files))
        .arg(request.gain_db)
        .arg(request.normalize)
        .arg(request.target_lufs)
        .arg(request.album)
        .arg(int(request.grouping))
        .arg(request.ceiling_dbtp)
        .arg(request.limiter)
        .arg(request.replaygain)
        .arg(request.force)
        .arg(audio_format_value(request.output_format))
        .arg(request.bitrate);
}

inline QString request_text(const AnalyzeRequest &request)
{
    return QStringLiteral("analyze files=%1 grouping=%2").arg(files_text(request.files)).arg(int(request.grouping));
}

inline QString request_text(const TagsRequest &request)
{
    const TagEdit &e = request.edit;
    // The file list and the eight optional tags fill %1 to %9 together; the second call then fills
    // %10 and %11.
    return QStringLiteral("tags files=%1 title=%2 artist=%3 album=%4 album_artist=%5 year=%6 track=%7 genre=%8 "
                          "comment=%9 cover_edit=%10 cover_path=\"%11\"")
        .arg(files_text(request.files), optional_text(e.title), optional_text(e.artist), optional_text(e.album),
             optional_text(e.album_artist), optional_text(e.year), optional_text(e.track), optional_text(e.genre),
             optional_text(e.comment))
        .arg(cover_edit_text(e.cover_edit), request.cover_path);
}

// The generic lambda resolves to the overload of the kind held. A new kind needs its own overload
// above this function: without one, the value would convert back to the variant and select this
// overload again.
inline QString request_text(const OperationRequest &request)
{
    return std::visit([](const auto &typed) { return request_text(typed); }, request);
}

// The request of the one emission `spy` recorded. Anything else (no
// emission, several, another kind of request) fails the running test and
// gives a default request.
template <typename Request>
Request only_request(const QSignalSpy &spy)
{
    if (spy.size() != 1) {
        // qFail records the failure but does not leave the function. The QFAIL macro would expand
        // to a bare return, which a function with a result cannot use.
        QTest::qFail(qPrintable(QStringLiteral("%1 requests sent, expected one").arg(spy.size())), __FILE__,
                     __LINE__);
        return {};
    }
    // The first index picks the emission, the second its first argument.
    const auto request = spy.at(0).at(0).value<OperationRequest>();
    // Checked before std::get, which would throw on another kind; the message prints the request
    // that did arrive.
    if (!std::holds_alternative<Request>(request)) {
        QTest::qFail(qPrintable(QStringLiteral("another kind of request: ") + request_text(request)), __FILE__,
                     __LINE__);
        return {};
    }
    return std::get<Request>(request);
}

// The requests of one kind among those `spy` recorded, in order.
template <typename Request>
QList<Request> requests_of(const QSignalSpy &spy)
{
    QList<Request> found;
    // Other kinds are skipped without failing the test, and a spy that recorded nothing gives an
    // empty list.
    for (const QList<QVariant> &arguments : spy) {
        const auto request = arguments.at(0).value<OperationRequest>();
        if (std::holds_alternative<Request>(request))
            found.append(std::get<Request>(request));
    }
    return found;
}

}  // namespace kelvanta::test

// Compares two requests of one kind field by field; the message shows both.
#define COMPARE_REQUEST(actual, expected) QCOMPARE(kelvanta::test::request_text(actual), kelvanta::test::request_text(expected))
