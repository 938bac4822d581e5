#pragma once
// The output settings of a page that encodes: format, bit rate or quality
// level, compression level, sample rate and channels. It offers only what
// the chosen format's encoder takes (core/encoders.h), so no choice made
// here can make the encoder refuse to start; whenever the format, rate or
// channels change, the dependent lists are rebuilt around the value the user
// last chose. The page that shows it owns it and reads settings() when it
// builds its request.

#include "core/audio/encoders.h"
#include "core/base/models.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QEvent;
class QLabel;

namespace kelvanta {

class EncoderSettingsWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EncoderSettingsWidget)

public:
    // The labels of its rows, for a page that lines them up with its own.
    QList<QLabel *> labels() const
    {
        return {m_format_label, m_mode_label, m_bitrate_label, m_vbr_label, m_level_label, m_rate_label,
                m_channels_label};
    }

    explicit EncoderSettingsWidget(QWidget *parent = nullptr);

    // Item data: fmt AudioFormat (the window may remove formats its FFmpeg
    // cannot write), mode 0 constant bit rate / 1 variable by quality, br
    // bits per second, vbr and level the encoder's number, sr Hz and ch a
    // count (0 in both: the input's).
    QComboBox *fmt = nullptr;
    QComboBox *mode = nullptr;
    QComboBox *br = nullptr;
    QComboBox *vbr = nullptr;
    QComboBox *level = nullptr;
    QComboBox *sr = nullptr;
    QComboBox *ch = nullptr;

    // The chosen format; absent when the format list is empty.
    std::optional<AudioFormat> format() const;
    // What is chosen, with only the settings the format has: no bit rate
    // for WAV and FLAC or in MP3's quality mode, no quality level outside
    // it, a compression level only for FLAC.
    EncoderSettings settings() const;
    // Chooses `format` and, as near as its encoder allows, `wanted` (a bit
    // rate of 0: the format's default). False, and nothing changed, when the
    // format is not on offer.
    bool apply(AudioFormat format, const EncoderSettings &wanted);

Q_SIGNALS:
    void settingsChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *_add_row(QComboBox *field, QLabel **label);
    void _on_format_changed();
    void _refill_levels();
    void _refill_rates();
    void _refill_bitrates();
    void _update_rows();
    void _retranslate_ui();

    bool m_refilling = false;  // list rebuilds do not count as the user's choice
    int m_wanted_rate = 0;
    int m_wanted_bitrate = 0;

    QWidget *m_mode_row = nullptr;
    QWidget *m_bitrate_row = nullptr;
    QWidget *m_vbr_row = nullptr;
    QWidget *m_level_row = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_mode_label = nullptr;
    QLabel *m_bitrate_label = nullptr;
    QLabel *m_vbr_label = nullptr;
    QLabel *m_level_label = nullptr;
    QLabel *m_rate_label = nullptr;
    QLabel *m_channels_label = nullptr;
};

// For pages with a plain format and bit-rate pair: keeps br to the bit
// rates the chosen format takes at its usual rate in stereo (the engine fits
// them to each input), the nearest to the previous choice selected, and
// hides br and its label for formats without a bit rate.
void follow_format_with_bitrates(QComboBox *fmt, QComboBox *br, QLabel *br_label);

}  // namespace kelvanta
