#include "core/audio/encoders.h"
#include "core/audio_engine.h"
#include "support/media.h"
#include "ui/widgets/encoder_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

void choose_format(EncoderSettingsWidget &widget, AudioFormat format)
{
    widget.fmt->setCurrentIndex(widget.fmt->findData(QVariant::fromValue(format)));
}

QList<int> values(const QComboBox *combo)
{
    QList<int> out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemData(i).toInt());
    return out;
}

QString describe(AudioFormat format, const EncoderSettings &settings)
{
    QString text = QStringLiteral("%1 rate %2 channels %3")
                       .arg(audio_format_value(format))
                       .arg(settings.sample_rate)
                       .arg(settings.channels);
    if (settings.bitrate > 0)
        text += QStringLiteral(" bitrate %1").arg(settings.bitrate);
    if (settings.vbr_quality)
        text += QStringLiteral(" V%1").arg(*settings.vbr_quality);
    if (settings.compression_level)
        text += QStringLiteral(" level %1").arg(*settings.compression_level);
    return text;
}

}  // namespace

// The settings widget offers only what each encoder takes; what it offers
// is encoded with the real FFmpeg through the engine.
class EncoderSettingsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void never_offers_what_the_encoder_refuses_data();
    void never_offers_what_the_encoder_refuses();
    void bitrate_follows_rate_and_channels_keeping_the_nearest();
    void settings_carry_only_what_the_format_has_data();
    void settings_carry_only_what_the_format_has();
    void every_offered_combination_encodes_data();
    void every_offered_combination_encodes();
    void plain_bitrate_combo_follows_the_format();

private:
    QTemporaryDir m_dir;
    QString m_tone;
};

void EncoderSettingsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = make_tone(m_dir.path(), QStringLiteral("tone.wav"), 0.2, 440, 44100, 2);
    QVERIFY(!m_tone.isEmpty());
}

void EncoderSettingsTest::never_offers_what_the_encoder_refuses_data()
{
    // A combination the encoder refuses to open: the rate is not offered at
    // all, or, once rate and channels are chosen, the bit rate is not.
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<int>("rate");      // 0: Original
    QTest::addColumn<int>("channels");  // 0: Original
    QTest::addColumn<bool>("rate_offered");
    QTest::addColumn<QList<int>>("refused_bitrates");
    QTest::newRow("opus at 44.1 kHz") << AudioFormat::OPUS << 44100 << 0 << false << QList<int>{};
    QTest::newRow("opus mono 320 kbps") << AudioFormat::OPUS << 0 << 1 << true << QList<int>{320000};
    QTest::newRow("opus mono 320 kbps at 48 kHz") << AudioFormat::OPUS << 48000 << 1 << true << QList<int>{320000};
    QTest::newRow("vorbis at 96 kHz") << AudioFormat::OGG << 96000 << 0 << false << QList<int>{};
    QTest::newRow("vorbis mono 256 kbps and more") << AudioFormat::OGG << 0 << 1 << true
                                                   << QList<int>{256000, 320000};
    QTest::newRow("vorbis mono 256 kbps at 48 kHz") << AudioFormat::OGG << 48000 << 1 << true
                                                    << QList<int>{256000, 320000};
    QTest::newRow("vorbis 22.05 kHz at 192 kbps") << AudioFormat::OGG << 22050 << 0 << true << QList<int>{192000};
    QTest::newRow("vorbis 22.05 kHz stereo at 192 kbps") << AudioFormat::OGG << 22050 << 2 << true
                                                         << QList<int>{192000};
    QTest::newRow("mp3 at 96 kHz") << AudioFormat::MP3 << 96000 << 0 << false << QList<int>{};
    QTest::newRow("mp3 at 22.05 kHz above 160 kbps") << AudioFormat::MP3 << 22050 << 2 << true
                                                     << QList<int>{192000, 320000};
}

void EncoderSettingsTest::never_offers_what_the_encoder_refuses()
{
    QFETCH(AudioFormat, format);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(bool, rate_offered);
    QFETCH(QList<int>, refused_bitrates);
    EncoderSettingsWidget widget;
    choose_format(widget, format);
    QCOMPARE(widget.sr->findData(rate) >= 0, rate_offered);
    if (!rate_offered)
        return;
    widget.sr->setCurrentIndex(widget.sr->findData(rate));
    widget.ch->setCurrentIndex(widget.ch->findData(channels));
    QVERIFY(widget.br->count() > 0);
    for (int bitrate : refused_bitrates)
        QVERIFY2(widget.br->findData(bitrate) < 0,
                 qPrintable(QStringLiteral("%1 kbps offered among %2").arg(bitrate / 1000).arg(widget.br->count())));
}

void EncoderSettingsTest::bitrate_follows_rate_and_channels_keeping_the_nearest()
{
    EncoderSettingsWidget widget;
    widget.show();
    QCOMPARE(widget.fmt->currentData().value<AudioFormat>(), AudioFormat::MP3);
    QCOMPARE(widget.br->currentData().toInt(), 192000);
    widget.br->setCurrentIndex(widget.br->findData(320000));

    // MPEG-2 rates end at 160 kbps: the nearest is kept.
    widget.sr->setCurrentIndex(widget.sr->findData(22050));
    QCOMPARE(values(widget.br), bitrate_choices(AudioFormat::MP3, 22050, 0));
    QCOMPARE(widget.br->currentData().toInt(), 160000);
    // Back at 44.1 kHz the user's own choice returns.
    widget.sr->setCurrentIndex(widget.sr->findData(44100));
    QCOMPARE(widget.br->currentData().toInt(), 320000);

    // Vorbis takes no 96 kHz: the nearest rate it takes is chosen; mono at
    // 48 kHz ends at 239 kbps, so 224 is the nearest offered.
    choose_format(widget, AudioFormat::AAC);
    widget.sr->setCurrentIndex(widget.sr->findData(96000));
    choose_format(widget, AudioFormat::OGG);
    QCOMPARE(widget.sr->currentData().toInt(), 48000);
    widget.ch->setCurrentIndex(widget.ch->findData(1));
    QCOMPARE(widget.br->currentData().toInt(), 224000);
    QVERIFY(widget.br->isVisibleTo(&widget));

    // WAV has no bit rate to offer; rate and channels stay.
    choose_format(widget, AudioFormat::WAV);
    QCOMPARE(widget.br->count(), 0);
    QVERIFY(!widget.br->isVisibleTo(&widget));
    QCOMPARE(widget.sr->currentData().toInt(), 96000);  // WAV takes it, and it was asked for
    QCOMPARE(widget.ch->currentData().toInt(), 1);
}

void EncoderSettingsTest::settings_carry_only_what_the_format_has_data()
{
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<bool>("variable");
    QTest::addColumn<bool>("mode_shown");
    QTest::addColumn<bool>("bitrate_shown");
    QTest::addColumn<bool>("vbr_shown");
    QTest::addColumn<bool>("level_shown");
    QTest::addColumn<EncoderSettings>("expected");
    QTest::newRow("mp3 by bit rate") << AudioFormat::MP3 << false << true << true << false << false
                                     << EncoderSettings{.bitrate = 192000};
    QTest::newRow("mp3 by quality level") << AudioFormat::MP3 << true << true << false << true << false
                                          << EncoderSettings{.vbr_quality = 2};
    QTest::newRow("opus has no quality mode") << AudioFormat::OPUS << true << false << true << false << false
                                              << EncoderSettings{.bitrate = 192000};
    QTest::newRow("flac: compression level only") << AudioFormat::FLAC << false << false << false << false << true
                                                  << EncoderSettings{.compression_level = 5};
    QTest::newRow("wav: nothing but rate and channels") << AudioFormat::WAV << false << false << false << false
                                                        << false << EncoderSettings{};
}

void EncoderSettingsTest::settings_carry_only_what_the_format_has()
{
    QFETCH(AudioFormat, format);
    QFETCH(bool, variable);
    QFETCH(bool, mode_shown);
    QFETCH(bool, bitrate_shown);
    QFETCH(bool, vbr_shown);
    QFETCH(bool, level_shown);
    QFETCH(EncoderSettings, expected);
    EncoderSettingsWidget widget;
    widget.show();
    widget.mode->setCurrentIndex(variable ? 1 : 0);
    choose_format(widget, format);
    QCOMPARE(widget.mode->isVisibleTo(&widget), mode_shown);
    QCOMPARE(widget.br->isVisibleTo(&widget), bitrate_shown);
    QCOMPARE(widget.vbr->isVisibleTo(&widget), vbr_shown);
    QCOMPARE(widget.level->isVisibleTo(&widget), level_shown);
    QVERIFY2(widget.settings() == expected, qPrintable(describe(format, widget.settings())));
}

void EncoderSettingsTest::every_offered_combination_encodes_data()
{
    QTest::addColumn<AudioFormat>("format");
    EncoderSettingsWidget widget;
    for (int i = 0; i < widget.fmt->count(); ++i) {
        const AudioFormat format = widget.fmt->itemData(i).value<AudioFormat>();
        QTest::newRow(qPrintable(audio_format_value(format))) << format;
    }
}

// Every rate, channel choice and bit rate, quality or compression level the
// widget offers is checked against the table without FFmpeg: the engine must
// not have to change any of it. The encodes cover each offered value at least
// once rather than every combination of them: each rate, each channel choice
// with both the lowest and the highest bit rate offered (the ranges are
// contiguous, so their ends are where an encoder refuses, and they move with
// rate and channels), each quality level and each compression level, walked
// side by side so that every encode also tries another rate.
void EncoderSettingsTest::every_offered_combination_encodes()
{
    QFETCH(AudioFormat, format);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    AudioEngine engine;
    QVERIFY(engine.available());

    EncoderSettingsWidget widget;
    choose_format(widget, format);
    QStringList failures;
    const auto unchanged = [&](const EncoderSettings &chosen) {
        // Rate and channels the widget leaves to the input are this tone's.
        const ResolvedEncoderSettings resolved = nearest_valid(format, chosen, 44100, 2);
        if (!resolved.requested_changes.isEmpty())
            failures.append(describe(format, chosen) + QStringLiteral(" changed: ") +
                            resolved.requested_changes.join(QLatin1Char(' ')));
    };
    const bool has_vbr = !vbr_choices(format).isEmpty();
    const bool has_levels = !compression_level_choices(format).isEmpty();
    for (int r = 0; r < widget.sr->count(); ++r) {
        widget.sr->setCurrentIndex(r);
        for (int c = 0; c < widget.ch->count(); ++c) {
            widget.ch->setCurrentIndex(c);
            widget.mode->setCurrentIndex(0);
            for (int b = 0; b < widget.br->count(); ++b) {
                widget.br->setCurrentIndex(b);
                unchanged(widget.settings());
            }
            if (has_vbr) {
                widget.mode->setCurrentIndex(1);
                for (int v = 0; v < widget.vbr->count(); ++v) {
                    widget.vbr->setCurrentIndex(v);
                    unchanged(widget.settings());
                }
                widget.mode->setCurrentIndex(0);
            }
            for (int l = 0; has_levels && l < widget.level->count(); ++l) {
                widget.level->setCurrentIndex(l);
                unchanged(widget.settings());
            }
        }
    }

    const int rates = widget.sr->count();
    const int channels = widget.ch->count();
    const int vbr_levels = has_vbr ? widget.vbr->count() : 0;
    const int levels = has_levels ? widget.level->count() : 0;
    // Quality levels first, then a round of channel choices at the highest
    // bit rate and another at the lowest.
    const int count = std::max({rates, vbr_levels + 2 * channels, levels});
    QSet<int> rates_done;
    QSet<int> channels_done;
    for (int i = 0; i < count; ++i) {
        widget.sr->setCurrentIndex(i % rates);
        widget.ch->setCurrentIndex(i % channels);
        const bool by_quality = i < vbr_levels;
        widget.mode->setCurrentIndex(by_quality ? 1 : 0);
        if (by_quality)
            widget.vbr->setCurrentIndex(i);
        if (levels > 0)
            widget.level->setCurrentIndex(i % levels);
        const int by_bitrate = i - vbr_levels;
        if (!by_quality && widget.br->count() > 0)
            widget.br->setCurrentIndex(by_bitrate / channels % 2 == 0 ? widget.br->count() - 1 : 0);
        rates_done.insert(widget.sr->currentIndex());
        channels_done.insert(widget.ch->currentIndex());

        const EncoderSettings chosen = widget.settings();
        const ProcessingResult result =
            engine.convert(m_tone, {.output_format = format,
                                    .bitrate = chosen.bitrate,
                                    .sample_rate = chosen.sample_rate,
                                    .channels = chosen.channels,
                                    .vbr_quality = chosen.vbr_quality,
                                    .compression_level = chosen.compression_level,
                                    .output_folder = out.path(),
                                    .overwrite = true});
        if (!result.success)
            failures.append(describe(format, chosen) + QStringLiteral(": ") + result.message);
    }
    QCOMPARE(rates_done.size(), rates);
    QCOMPARE(channels_done.size(), channels);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void EncoderSettingsTest::plain_bitrate_combo_follows_the_format()
{
    QWidget page;
    auto *fmt = new QComboBox(&page);
    for (AudioFormat format : ALL_AUDIO_FORMATS)
        fmt->addItem(audio_format_value(format), QVariant::fromValue(format));
    auto *br = new QComboBox(&page);
    auto *label = new QLabel(&page);
    follow_format_with_bitrates(fmt, br, label);
    page.show();

    fmt->setCurrentIndex(fmt->findData(QVariant::fromValue(AudioFormat::MP3)));
    QCOMPARE(values(br), bitrate_choices(AudioFormat::MP3, 0, 0));
    QCOMPARE(br->currentData().toInt(), 192000);
    br->setCurrentIndex(br->findData(320000));

    fmt->setCurrentIndex(fmt->findData(QVariant::fromValue(AudioFormat::FLAC)));
    QCOMPARE(br->count(), 0);
    QVERIFY(!br->isVisibleTo(&page));
    QVERIFY(!label->isVisibleTo(&page));

    // Vorbis in stereo at 44.1 kHz ends at 499 kbps: 320 is still offered;
    // the choice made for MP3 survives the format without bit rate.
    fmt->setCurrentIndex(fmt->findData(QVariant::fromValue(AudioFormat::OGG)));
    QCOMPARE(values(br), bitrate_choices(AudioFormat::OGG, 0, 0));
    QVERIFY(br->isVisibleTo(&page) && label->isVisibleTo(&page));
    QCOMPARE(br->currentData().toInt(), 320000);
}

QTEST_MAIN(EncoderSettingsTest)
#include "test_encoder_settings.moc"
