/*
 * Lets the user choose an output format and its encoder settings, offering only values that the
 * format supports. A format change refills the levels, then rates and channels, then bit rates,
 * and finally shows or hides rows; the order matters because later steps read earlier lists. The
 * wanted rate and bit rate are kept apart from the lists, so a choice that one format cannot offer
 * returns with a format that can. settings() reads the lists into a request and apply() does the
 * reverse. A free function at the end gives a bare pair of format and bit rate lists the same
 * memory.
 */
#include "ui/widgets/encoder_settings.h"

#include "ui/widgets/widget_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace kelvanta {

namespace {

// Stored as item data of `mode`; code finds and compares these values, not row positions.
constexpr int kModeConstant = 0;
constexpr int kModeVariable = 1;
constexpr int kDefaultVbrLevel = 2;       // transparent for most listeners at about 190 kbps
constexpr int kDefaultCompressionLevel = 5;  // the FLAC encoder's own default

// An empty list, or an item whose data is of another type, gives nullopt. The type is compared
// exactly, so a plain integer is not taken for a format.
std::optional<AudioFormat> format_of(const QComboBox *fmt)
{
    const QVariant data = fmt->currentData();
    if (data.metaType() != QMetaType::fromType<AudioFormat>())
        return std::nullopt;
    return data.value<AudioFormat>();
}

// Selects the item whose integer data is closest to wanted; between two
// equally close, the higher.
void select_nearest(QComboBox *combo, int wanted)
{
    // With items 128 and 192 and 160 wanted, both are 32 away and 192 wins. The same rule covers
    // the 0 of "Original": with items 0 and 44100, a wanted 22050 selects 44100. An empty list
    // ends with no selection.
    int best = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const int distance = std::abs(combo->itemData(i).toInt() - wanted);
        const int best_distance = std::abs(combo->itemData(best).toInt() - wanted);
        if (distance < best_distance ||
            (distance == best_distance && combo->itemData(i).toInt() > combo->itemData(best).toInt()))
            best = i;
    }
    combo->setCurrentIndex(best);
}

// Refills combo with the bit rates of `choices`, keeping the nearest to wanted.
void refill_bitrates(QComboBox *combo, const QList<int> &choices, int wanted)
{
    // Clearing and refilling would otherwise emit index changes that look like a choice by the
    // user and overwrite the remembered bit rate.
    const QSignalBlocker blocker(combo);
    combo->clear();
    fill_bitrate_combo(combo, choices, choices.isEmpty() ? -1 : 0);
    select_nearest(combo, wanted);
}

}  // namespace

EncoderSettingsWidget::EncoderSettingsWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    fmt = new QComboBox(this);
    fill_format_combo(fmt);
    fmt->setMinimumWidth(100);
    mode = new QComboBox(this);
    // Texts stay blank here; _retranslate_ui() finds the items by their data and names them.
    mode->addItem(QString(), kModeConstant);
    mode->addItem(QString(), kModeVariable);
    br = new QComboBox(this);
    br->setMinimumWidth(120);
    vbr = new QComboBox(this);
    level = new QComboBox(this);
    sr = new QComboBox(this);
    sr->setMinimumWidth(130);
    ch = new QComboBox(this);
    ch->setMinimumWidth(110);

    layout->addWidget(_add_row(fmt, &m_format_label));
    layout->addWidget(m_mode_row = _add_row(mode, &m_mode_label));
    layout->addWidget(m_bitrate_row = _add_row(br, &m_bitrate_label));
    layout->addWidget(m_vbr_row = _add_row(vbr, &m_vbr_label));
    layout->addWidget(m_level_row = _add_row(level, &m_level_label));
    layout->addWidget(_add_row(sr, &m_rate_label));
    layout->addWidget(_add_row(ch, &m_channels_label));

    // Needed before the first fill, which selects the bit rate nearest to this value. The rows and
    // labels must exist by then too, as the fill sets their texts and visibility.
    m_wanted_bitrate = encoder_capabilities(AudioFormat::MP3).default_bitrate;
    _on_format_changed();

    connect(fmt, &QComboBox::currentIndexChanged, this, &EncoderSettingsWidget::_on_format_changed);
    connect(sr, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_refilling)
            m_wanted_rate = sr->currentData().toInt();
        // The bit rates on offer depend on sample rate and channels, so they are refilled before
        // the signal; a receiver that calls settings() then gets a matching combination.
        _refill_bitrates();
        Q_EMIT settingsChanged();
    });
    connect(ch, &QComboBox::currentIndexChanged, this, [this] {
        _refill_bitrates();
        Q_EMIT settingsChanged();
    });
    connect(br, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_refilling && br->currentIndex() >= 0)
            m_wanted_bitrate = br->currentData().toInt();
        Q_EMIT settingsChanged();
    });
    connect(mode, &QComboBox::currentIndexChanged, this, [this] {
        _update_rows();
        Q_EMIT settingsChanged();
    });
    for (QComboBox *combo : {vbr, level})
        connect(combo, &QComboBox::currentIndexChanged, this, &EncoderSettingsWidget::settingsChanged);
    _retranslate_ui();
}

// Puts label and field in one widget, so hiding the returned row hides both. The label goes back
// through the pointer for _retranslate_ui() to name.
QWidget *EncoderSettingsWidget::_add_row(QComboBox *field, QLabel **label)
{
    auto *row = new QWidget(this);
    auto *row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    *label = new QLabel(row);
    field->setParent(row);
    row_layout->addWidget(*label);
    row_layout->addWidget(field);
    row_layout->addStretch();
    return row;
}

std::optional<AudioFormat> EncoderSettingsWidget::format() const
{
    return format_of(fmt);
}

// Without a valid format only rate and channels are filled in, where 0 stands for "Original". At
// most one of VBR quality and bit rate is set.
EncoderSettings EncoderSettingsWidget::settings() const
{
    EncoderSettings chosen{.sample_rate = sr->currentData().toInt(), .channels = ch->currentData().toInt()};
    const std::optional<AudioFormat> chosen_format = format();
    if (!chosen_format)
        return chosen;
    const EncoderCapabilities &caps = encoder_capabilities(*chosen_format);
    // `mode` keeps its choice while its row is hidden, so the format is asked too: with "variable"
    // left over from before, a format without VBR still reports its bit rate. The count checks
    // keep an empty list from being read as a real 0.
    if (caps.has_vbr && vbr->count() > 0 && mode->currentData().toInt() == kModeVariable)
        chosen.vbr_quality = vbr->currentData().toInt();
    else if (caps.has_bitrate && br->count() > 0)
        chosen.bitrate = br->currentData().toInt();
    if (caps.has_compression_level && level->count() > 0)
        chosen.compression_level = level->currentData().toInt();
    return chosen;
}

// Selects the given format and the nearest offered values. Returns false, with nothing changed,
// when the format is not in the list.
bool EncoderSettingsWidget::apply(AudioFormat format, const EncoderSettings &wanted)
{
    int index = -1;
    for (int i = 0; i < fmt->count() && index < 0; ++i) {
        const QVariant data = fmt->itemData(i);
        if (data.metaType() == QMetaType::fromType<AudioFormat>() && data.value<AudioFormat>() == format)
            index = i;
    }
    if (index < 0)
        return false;
    const EncoderCapabilities &caps = encoder_capabilities(format);
    // Set before the format changes, because the refill that follows selects around these two
    // values. A bit rate of 0 or less counts as not given and takes the format's default.
    m_wanted_rate = wanted.sample_rate;
    m_wanted_bitrate = wanted.bitrate > 0 ? wanted.bitrate : caps.default_bitrate;
    // Setting the index it already has emits no signal, so the refill has to be run by hand.
    if (fmt->currentIndex() == index)
        _on_format_changed();
    else
        fmt->setCurrentIndex(index);  // refills every list around the wanted values
    select_nearest(sr, wanted.sample_rate);
    // The format refill kept the previous channel choice, so the wanted one is applied here; the
    // bit rates are refilled afterwards because they depend on it.
    select_nearest(ch, wanted.channels);
    _refill_bitrates();
    select_nearest(br, m_wanted_bitrate);
    // This tests whether a quality is present, not its value, so quality 0 also selects variable
    // mode.
    mode->setCurrentIndex(mode->findData(wanted.vbr_quality && caps.has_vbr ? kModeVariable : kModeConstant));
    if (wanted.vbr_quality)
        select_nearest(vbr, *wanted.vbr_quality);
    select_nearest(level, wanted.compression_level.value_or(kDefaultCompressionLevel));
    _update_rows();
    // Earlier steps can announce states in between; this last signal comes once the lists and rows
    // are all settled.
    Q_EMIT settingsChanged();
    return true;
}

void EncoderSettingsWidget::_on_format_changed()
{
    // Levels come first because their items are added without text and _refill_rates() ends by
    // naming them. Bit rates follow the rates and channels they are computed from, and
    // _update_rows() needs the final item counts.
    _refill_levels();
    _refill_rates();
    _refill_bitrates();
    _update_rows();
    Q_EMIT settingsChanged();
}

void EncoderSettingsWidget::_refill_levels()
{
    const AudioFormat format = this->format().value_or(AudioFormat::MP3);
    const auto refill = [](QComboBox *combo, const QList<int> &levels, int fallback) {
        // Read before clear(), which drops the selection. The choice lives only in the list
        // itself, so after a format with no levels the fallback is used again.
        const int wanted = combo->currentIndex() >= 0 ? combo->currentData().toInt() : fallback;
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (int value : levels)
            combo->addItem(QString(), value);
        select_nearest(combo, wanted);
    };
    refill(vbr, vbr_choices(format), kDefaultVbrLevel);
    refill(level, compression_level_choices(format), kDefaultCompressionLevel);
}

void EncoderSettingsWidget::_refill_rates()
{
    const AudioFormat format = this->format().value_or(AudioFormat::MP3);
    const int wanted_channels = ch->currentIndex() >= 0 ? ch->currentData().toInt() : 0;
    m_refilling = true;
    {
        const QSignalBlocker rate_blocker(sr);
        const QSignalBlocker channel_blocker(ch);
        sr->clear();
        sr->addItem(QString(), 0);
        for (int rate : sample_rate_choices(format))
            sr->addItem(QStringLiteral("%1 Hz").arg(rate), rate);
        // Selects from the remembered rate, not the one last shown: if 96000 was chosen and a
        // format stops at 48000, 48000 is shown, and 96000 returns with a format that has it.
        // Channels have no such memory; only the current choice is carried over.
        select_nearest(sr, m_wanted_rate);
        ch->clear();
        ch->addItem(QString(), 0);
        for (int channels : channel_choices(format))
            ch->addItem(QString(), channels);
        select_nearest(ch, wanted_channels);
    }
    m_refilling = false;
    _retranslate_ui();
}

void EncoderSettingsWidget::_refill_bitrates()
{
    const AudioFormat format = this->format().value_or(AudioFormat::MP3);
    m_refilling = true;
    // The remembered bit rate is not lowered to fit: with 320 wanted and a list ending at 160, 160
    // is selected, and 320 comes back once the list offers it again.
    refill_bitrates(br, bitrate_choices(format, sr->currentData().toInt(), ch->currentData().toInt()),
                    m_wanted_bitrate);
    m_refilling = false;
}

void EncoderSettingsWidget::_update_rows()
{
    const EncoderCapabilities &caps = encoder_capabilities(format().value_or(AudioFormat::MP3));
    // The same test as in settings(), so the visible quality row is the one whose value is
    // reported. Hiding a row leaves its selection alone.
    const bool variable = caps.has_vbr && vbr->count() > 0 && mode->currentData().toInt() == kModeVariable;
    m_mode_row->setVisible(caps.has_vbr && vbr->count() > 0);
    m_bitrate_row->setVisible(caps.has_bitrate && !variable);
    m_vbr_row->setVisible(variable);
    m_level_row->setVisible(caps.has_compression_level && level->count() > 0);
}

void EncoderSettingsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate_ui();
    QWidget::changeEvent(event);
}

void EncoderSettingsWidget::_retranslate_ui()
{
    m_format_label->setText(tr("Formato:"));
    m_mode_label->setText(tr("Modo:"));
    m_bitrate_label->setText(tr("Calidad:"));
    m_vbr_label->setText(tr("Calidad:"));
    m_level_label->setText(tr("Compresión:"));
    m_rate_label->setText(tr("Frecuencia:"));
    m_channels_label->setText(tr("Canales:"));
    // Items are found by their value: setting a text leaves the choice alone.
    mode->setItemText(mode->findData(kModeConstant), tr("Tasa de bits constante (CBR)"));
    mode->setItemText(mode->findData(kModeVariable), tr("Tasa de bits variable (VBR)"));
    // The wording relies on list order: the first level is labelled best quality and the last
    // smallest file. The compression list below likewise runs from fastest to smallest.
    for (int i = 0; i < vbr->count(); ++i) {
        const int quality = vbr->itemData(i).toInt();
        QString text = QStringLiteral("V%1").arg(quality);
        if (i == 0)
            text = tr("V%1 (mejor calidad)").arg(quality);
        else if (i == vbr->count() - 1)
            text = tr("V%1 (archivo más pequeño)").arg(quality);
        vbr->setItemText(i, text);
    }
    for (int i = 0; i < level->count(); ++i) {
        const int compression = level->itemData(i).toInt();
        QString text = QString::number(compression);
        if (i == 0)
            text = tr("%1 (más rápido)").arg(compression);
        else if (i == level->count() - 1)
            text = tr("%1 (archivo más pequeño)").arg(compression);
        level->setItemText(i, text);
    }
    sr->setItemText(sr->findData(0), tr("Original"));
    ch->setItemText(ch->findData(0), tr("Original"));
    // Mono and stereo are named only if the format offers them. _refill_rates() adds channel items
    // without text, so another channel count would need its name set here.
    if (const int mono = ch->findData(1); mono >= 0)
        ch->setItemText(mono, tr("Mono"));
    if (const int stereo = ch->findData(2); stereo >= 0)
        ch->setItemText(stereo, tr("Estéreo"));
}

// Fills the bit rates at once and again on each format change, hiding list and label when the
// format has none. Both connections end with `br`, but the label is held as a plain pointer and
// must live as long as they do.
void follow_format_with_bitrates(QComboBox *fmt, QComboBox *br, QLabel *br_label)
{
    // The user's last choice survives a format without bit rate in between.
    const auto wanted = std::make_shared<int>(encoder_capabilities(AudioFormat::MP3).default_bitrate);
    const auto refill = [fmt, br, br_label, wanted] {
        const AudioFormat format = format_of(fmt).value_or(AudioFormat::MP3);
        // The zeros mean that no particular sample rate or channel count narrows the list.
        const QList<int> choices = bitrate_choices(format, 0, 0);
        refill_bitrates(br, choices, *wanted);
        br->setVisible(!choices.isEmpty());
        br_label->setVisible(!choices.isEmpty());
    };
    refill();
    // Refills block br's signals, so only a choice from outside lands here.
    QObject::connect(br, &QComboBox::currentIndexChanged, br, [br, wanted] {
        if (br->currentIndex() >= 0)
            *wanted = br->currentData().toInt();
    });
    QObject::connect(fmt, &QComboBox::currentIndexChanged, br, refill);
}

}  // namespace kelvanta
