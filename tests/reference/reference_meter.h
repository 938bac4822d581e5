#pragma once
// A second loudness meter for the tests: libebur128, which shares no code
// with the program's meter nor with FFmpeg's. FFmpeg only decodes.

#include <QString>

#include <limits>

namespace kelvanta::test {

struct ReferenceFigures {
    bool ok = false;
    double integrated = std::numeric_limits<double>::quiet_NaN();  // LUFS
    double range = std::numeric_limits<double>::quiet_NaN();       // LU
    double true_peak = std::numeric_limits<double>::quiet_NaN();   // dBTP
    double sample_peak = std::numeric_limits<double>::quiet_NaN(); // dBFS
};

// The first audio stream of each file measured on its own.
ReferenceFigures reference_figures(const QString &path);
// Several files measured as one programme (an album).
ReferenceFigures reference_figures(const QStringList &paths);

}  // namespace kelvanta::test
