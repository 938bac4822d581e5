#pragma once
// Small makers shared by widgets and pages: style-classed labels and the
// format and bit-rate selectors. Every widget made here is owned by the
// parent it is given.

#include "core/base/models.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace kelvanta {

// A label with its style-class object name (empty: none).
QLabel *make_label(const QString &text, const QString &object_name, QWidget *parent);

// One item per output format in declaration order: upper-case value text,
// the AudioFormat as item data. The first (MP3) is current.
void fill_format_combo(QComboBox *combo);

// Removes every item whose AudioFormat is not in `available` (the formats
// the installed FFmpeg can write).
void keep_available_formats(QComboBox *combo, const QList<AudioFormat> &available);

// One item per bit rate (bits per second): "<kbps> kbps", the integer as item data.
void fill_bitrate_combo(QComboBox *combo, const QList<int> &bitrates, int current_index);

}  // namespace kelvanta
