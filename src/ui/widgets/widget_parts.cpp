/*
 * Builds labels and fills or trims combo boxes; the value behind a choice travels as item data, so
 * callers need not parse the shown text.
 */
#include "ui/widgets/widget_parts.h"

#include <QComboBox>
#include <QLabel>

namespace kelvanta {

QLabel *make_label(const QString &text, const QString &object_name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (!object_name.isEmpty())
        label->setObjectName(object_name);
    return label;
}

void fill_format_combo(QComboBox *combo)
{
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        combo->addItem(audio_format_value(format).toUpper(), QVariant::fromValue(format));
    combo->setCurrentIndex(0);
}

void keep_available_formats(QComboBox *combo, const QList<AudioFormat> &available)
{
    // Goes from the last item to the first, because a removal shifts the indices after it.
    for (int i = combo->count() - 1; i >= 0; --i) {
        const QVariant data = combo->itemData(i);
        // An item whose data is no AudioFormat goes too.
        if (data.metaType() != QMetaType::fromType<AudioFormat>() || !available.contains(data.value<AudioFormat>()))
            combo->removeItem(i);
    }
}

void fill_bitrate_combo(QComboBox *combo, const QList<int> &bitrates, int current_index)
{
    for (int bitrate : bitrates)
        combo->addItem(QStringLiteral("%1 kbps").arg(bitrate / 1000), bitrate);
    combo->setCurrentIndex(current_index);
}

}  // namespace kelvanta
