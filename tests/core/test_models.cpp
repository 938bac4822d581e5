/*
 * Checks the text that audio file records show for duration, size, bitrate and name, the mapping
 * between audio formats and their strings, and the default values of the settings records. The
 * display checks are table driven: Qt Test runs the slot with the _data suffix first, then calls
 * the matching slot once per row, which builds a record from the fetched values and compares one
 * or two results. The remaining slots take no table and run once. No slot leaves state behind for
 * another, so their order does not matter.
 */
#include "core/base/models.h"

#include <QtTest>

#include <cmath>
#include <stdexcept>

using namespace kelvanta;

class ModelsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duration_str_formats_whole_seconds_data();
    void duration_str_formats_whole_seconds();
    void size_str_rounds_to_one_decimal_data();
    void size_str_rounds_to_one_decimal();
    void bitrate_str_rounds_down_to_kbps_data();
    void bitrate_str_rounds_down_to_kbps();
    void name_and_stem_follow_the_extension_rule_data();
    void name_and_stem_follow_the_extension_rule();
    void format_lookup_is_exact_and_ordered();
    void format_extension_falls_back_to_mp3();
    void fresh_records_hold_their_defaults();
};

void ModelsTest::duration_str_formats_whole_seconds_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("expected");
    // Zero and negative durations give an em dash, while 0.4 gives 0:00, so the test for a missing
    // value must look at the raw number before the fraction is dropped.
    QTest::newRow("zero") << 0.0 << QStringLiteral("\u2014");
    QTest::newRow("negative") << -1.0 << QStringLiteral("\u2014");
    QTest::newRow("fraction of a second") << 0.4 << QStringLiteral("0:00");
    QTest::newRow("just under a minute") << 59.9 << QStringLiteral("0:59");
    QTest::newRow("just under an hour") << 3599.99 << QStringLiteral("59:59");
    QTest::newRow("one hour") << 3600.0 << QStringLiteral("1:00:00");
    // The fraction is cut, not rounded: 3725 seconds is 3600 + 2 * 60 + 5, hence 1:02:05. Minutes
    // gain a leading zero only once hours are shown.
    QTest::newRow("hours minutes seconds") << 3725.9 << QStringLiteral("1:02:05");
    QTest::newRow("hours are not padded or capped") << 360000.5 << QStringLiteral("100:00:00");
}

void ModelsTest::duration_str_formats_whole_seconds()
{
    QFETCH(double, duration);
    QFETCH(QString, expected);
    // Designated initializers must follow the order in which the members are declared, and members
    // left out keep their defaults.
    const AudioFileInfo info{.path = QStringLiteral("/a.mp3"), .duration = duration};
    QCOMPARE(info.duration_str(), expected);
}

void ModelsTest::size_str_rounds_to_one_decimal_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("expected");
    // Being qint64, k keeps products such as k * k * k * k in 64 bits; plain int would overflow.
    const qint64 k = 1024;
    // The cast matters because a row value must have exactly the type its column was declared
    // with.
    QTest::newRow("zero") << qint64(0) << QStringLiteral("\u2014");
    QTest::newRow("negative") << qint64(-5) << QStringLiteral("\u2014");
    QTest::newRow("bytes") << qint64(1023) << QStringLiteral("1023 B");
    QTest::newRow("one kilobyte") << k << QStringLiteral("1.0 KB");
    // 1280 / 1024 is exactly 1.25, a tie that goes to the even digit, 1.2. The next row, 1792 /
    // 1024 = 1.75, is a tie too, and its even neighbour is 1.8.
    QTest::newRow("exact half goes to even") << qint64(1280) << QStringLiteral("1.2 KB");
    QTest::newRow("rounds up above half") << qint64(1792) << QStringLiteral("1.8 KB");
    // The unit is picked from the unrounded size: 1048575 bytes is still below 1 MB, and 1023.999
    // KB then rounds to 1024.0 KB.
    QTest::newRow("no step to MB before rounding") << k * k - 1 << QStringLiteral("1024.0 KB");
    QTest::newRow("megabytes") << qint64(5.5 * k * k) << QStringLiteral("5.5 MB");
    QTest::newRow("no step to TB before rounding") << k * k * k * k - 1 << QStringLiteral("1024.0 GB");
    QTest::newRow("terabytes") << 5 * k * k * k * k << QStringLiteral("5.0 TB");
}

void ModelsTest::size_str_rounds_to_one_decimal()
{
    QFETCH(qint64, size);
    QFETCH(QString, expected);
    const AudioFileInfo info{.path = QStringLiteral("/a.mp3"), .size = size};
    QCOMPARE(info.size_str(), expected);
}

void ModelsTest::bitrate_str_rounds_down_to_kbps_data()
{
    QTest::addColumn<qint64>("bitrate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("\u2014");
    // A kilobit is 1000 bits here, not 1024. Integer division turns 999 into 0, yet the em dash is
    // kept for a bitrate of zero itself.
    QTest::newRow("under one kbps") << qint64(999) << QStringLiteral("0 kbps");
    QTest::newRow("fraction dropped") << qint64(128500) << QStringLiteral("128 kbps");
}

void ModelsTest::bitrate_str_rounds_down_to_kbps()
{
    QFETCH(qint64, bitrate);
    QFETCH(QString, expected);
    const AudioFileInfo info{.path = QStringLiteral("/a.mp3"), .bitrate = bitrate};
    QCOMPARE(info.bitrate_str(), expected);
}

void ModelsTest::name_and_stem_follow_the_extension_rule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    QTest::newRow("plain") << QStringLiteral("/music/song.mp3") << QStringLiteral("song.mp3") << QStringLiteral("song");
    // Only the part after the last dot is removed.
    QTest::newRow("two dots") << QStringLiteral("/x/archive.tar.gz") << QStringLiteral("archive.tar.gz") << QStringLiteral("archive.tar");
    // Leading dots do not start an extension, so the stem equals the whole name; the ..ogg row
    // extends this to several dots.
    QTest::newRow("hidden file") << QStringLiteral("/x/.hidden") << QStringLiteral(".hidden") << QStringLiteral(".hidden");
    QTest::newRow("trailing dot") << QStringLiteral("/x/name.") << QStringLiteral("name.") << QStringLiteral("name");
    QTest::newRow("no folder") << QStringLiteral("tema.flac") << QStringLiteral("tema.flac") << QStringLiteral("tema");
    QTest::newRow("dots only before") << QStringLiteral("/x/..ogg") << QStringLiteral("..ogg") << QStringLiteral("..ogg");
}

void ModelsTest::name_and_stem_follow_the_extension_rule()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, stem);
    const AudioFileInfo info{.path = path};
    QCOMPARE(info.name(), name);
    QCOMPARE(info.stem(), stem);
}

void ModelsTest::format_lookup_is_exact_and_ordered()
{
    const QStringList values{QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("flac"), QStringLiteral("aac"),
                             QStringLiteral("m4a"), QStringLiteral("ogg"), QStringLiteral("opus")};
    QStringList seen;
    for (AudioFormat format : ALL_AUDIO_FORMATS) {
        seen << audio_format_value(format);
        QCOMPARE(audio_format_from_value(audio_format_value(format)), format);
        QCOMPARE(format_extension(format), QLatin1Char('.') + audio_format_value(format));
    }
    // Comparing the whole list pins both the order and the number of formats, so adding or moving
    // one means updating values as well.
    QCOMPARE(seen, values);
    // Lookup is case sensitive, and unknown or empty text throws instead of picking a default
    // format.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, audio_format_from_value(QStringLiteral("MP3")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, audio_format_from_value(QString()));
}

void ModelsTest::format_extension_falls_back_to_mp3()
{
    // 42 matches no listed format; unlike the lookup from text, this direction answers with .mp3
    // and does not throw.
    QCOMPARE(format_extension(static_cast<AudioFormat>(42)), QStringLiteral(".mp3"));
}

void ModelsTest::fresh_records_hold_their_defaults()
{
    const ConversionSettings settings;
    QCOMPARE(settings.output_format, AudioFormat::MP3);
    QCOMPARE(settings.bitrate, 192000);
    QCOMPARE(settings.sample_rate, 0);
    QCOMPARE(settings.channels, 0);
    QVERIFY(settings.output_folder.isEmpty());
    QCOMPARE(settings.name_pattern, QStringLiteral("{stem}"));
    QCOMPARE(settings.overwrite, false);
    QCOMPARE(ExtractSettings{}.audio_stream_index, -1);
}

QTEST_GUILESS_MAIN(ModelsTest)
#include "test_models.moc"
