#pragma once
// What a loudness analysis found, row by row, and the two forms it is saved
// in (CSV for spreadsheets, JSON for programs). Pure data and formatting:
// the measuring is VolumeEngine::analyze's.

#include "core/audio/loudness.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <vector>

namespace kelvanta {

struct AnalysisRow {
    QString path;   // the file; empty for an album's row
    QString album;  // the album the row belongs to (a folder, or the album tag); empty: none
    bool is_album = false;
    int files = 1;  // album rows: the files measured together
    bool ok = false;
    LoudnessMeasurement measurement;
    QString error;  // translated, when !ok
    // Short-term loudness (LUFS) every 100 ms, the first point at 3 s;
    // kept only when the analysis was asked for curves.
    std::vector<float> short_term;
};

struct LoudnessAnalysis {
    QList<AnalysisRow> rows;  // each album's files, then the album's own row
    int failed = 0;           // files that could not be measured
    bool cancelled = false;
};

// One line per row under a header line: kind ("track" or "album"), file,
// album, integrated_lufs, loudness_range_lu, true_peak_dbtp,
// sample_peak_dbfs, duration_s, error. Numbers with a dot and two decimals
// ("-inf" for nothing measurable); texts quoted where they need it.
QString analysis_csv(const QList<AnalysisRow> &rows);
// The same fields as objects; null for nothing measurable.
QJsonArray analysis_json(const QList<AnalysisRow> &rows);

}  // namespace kelvanta
