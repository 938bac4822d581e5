/*
 * Turns analysis rows into CSV text or a JSON array, with numbers rounded to two decimals. Both
 * exporters walk the rows in the order given and share no state. Measurements are read only from
 * rows marked ok. The two forms differ on values that are not finite: CSV leaves NaN empty and
 * writes infinities as words, while JSON has null for both.
 */
#include "core/audio/loudness_report.h"

#include <QJsonObject>

#include <cmath>

namespace kelvanta {

namespace {

QString csv_number(double value)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    double rounded = std::round(value * 100.0) / 100.0;
    // Rounding a tiny negative gives minus zero: -0.004 becomes -0.4, then -0.0. It compares equal
    // to 0.0, so this swaps in plain zero and keeps a minus sign off "0.00".
    if (rounded == 0.0)
        rounded = 0.0;
    return QString::number(rounded, 'f', 2);
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled.
QString csv_text(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    // replace() edits in place, hence the copy of the const text. A field holding a"b comes out as
    // "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QJsonValue json_number(double value)
{
    // JSON has no way to write NaN or infinity as a number.
    if (!std::isfinite(value))
        return QJsonValue::Null;
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

QString analysis_csv(const QList<AnalysisRow> &rows)
{
    QString csv = QStringLiteral(
        "kind,file,album,integrated_lufs,loudness_range_lu,true_peak_dbtp,sample_peak_dbfs,duration_s,error\n");
    for (const AnalysisRow &row : rows) {
        const LoudnessMeasurement &m = row.measurement;
        // A failed row still gets its five number fields, left empty, so the error text stays in
        // the ninth column. The fields must keep the header's order.
        const bool shown = row.ok;
        const QStringList fields{
            row.is_album ? QStringLiteral("album") : QStringLiteral("track"),
            csv_text(row.path),
            csv_text(row.album),
            shown ? csv_number(m.integrated_lufs) : QString(),
            shown ? csv_number(m.loudness_range_lu) : QString(),
            shown ? csv_number(m.true_peak_dbtp) : QString(),
            shown ? csv_number(m.sample_peak_dbfs) : QString(),
            shown ? csv_number(m.duration) : QString(),
            csv_text(row.error),
        };
        csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}

QJsonArray analysis_json(const QList<AnalysisRow> &rows)
{
    QJsonArray array;
    for (const AnalysisRow &row : rows) {
        QJsonObject object{{QStringLiteral("kind"), row.is_album ? QStringLiteral("album") : QStringLiteral("track")},
                           {QStringLiteral("file"), row.path},
                           {QStringLiteral("album"), row.album},
                           {QStringLiteral("ok"), row.ok}};
        if (row.is_album)
            object.insert(QStringLiteral("files"), row.files);
        // A row carries either the measurement keys or the error key, so readers should look at
        // "ok" first.
        if (row.ok) {
            const LoudnessMeasurement &m = row.measurement;
            object.insert(QStringLiteral("integrated_lufs"), json_number(m.integrated_lufs));
            object.insert(QStringLiteral("loudness_range_lu"), json_number(m.loudness_range_lu));
            object.insert(QStringLiteral("true_peak_dbtp"), json_number(m.true_peak_dbtp));
            object.insert(QStringLiteral("sample_peak_dbfs"), json_number(m.sample_peak_dbfs));
            object.insert(QStringLiteral("duration_s"), json_number(m.duration));
        } else {
            object.insert(QStringLiteral("error"), row.error);
        }
        array.append(object);
    }
    return array;
}

}  // namespace kelvanta
