// Typed times for the trim page: what reads as a time and why the rest is
// refused, how times are shown back, and how a start and end pair is judged
// against the file's length.

#include "core/base/time_text.h"

#include <QtTest>

using namespace kelvanta;

// QTest::addColumn and QFETCH carry these enums through Qt's type system, which needs them
// declared as metatypes. The macro has to stand at global scope, so the names are written out in
// full.
Q_DECLARE_METATYPE(kelvanta::TimeRefusal)
Q_DECLARE_METATYPE(kelvanta::TrimRefusal)

class TimeTextTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data, then runs it once per row.
    // Rename both together, or QFETCH finds no columns.
    void typed_times_read_as_seconds_or_say_why_not_data();
    void typed_times_read_as_seconds_or_say_why_not();
    void shown_times_round_to_tenths_and_read_back_data();
    void shown_times_round_to_tenths_and_read_back();
    void cut_times_are_judged_against_the_file_data();
    void cut_times_are_judged_against_the_file();
};

void TimeTextTest::typed_times_read_as_seconds_or_say_why_not_data()
{
    // Rows stream their values in the order of these columns and with exactly these types; a
    // mismatch shows up only at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<TimeRefusal>("refusal");
    QTest::addColumn<double>("seconds");  // when accepted

    const auto accepted = [](const char *name, const QString &text, double seconds) {
        QTest::newRow(name) << text << TimeRefusal::None << seconds;
    };
    // The 0.0 only fills the column; the test compares seconds for accepted rows alone.
    const auto refused = [](const char *name, const QString &text, TimeRefusal refusal) {
        QTest::newRow(name) << text << refusal << 0.0;
    };
    accepted("minutes and seconds with tenths", QStringLiteral("1:23.5"), 83.5);
    accepted("seconds with a point", QStringLiteral("83.5"), 83.5);
    accepted("seconds with a comma", QStringLiteral("83,5"), 83.5);
    accepted("minutes and seconds with a comma", QStringLiteral("1:23,5"), 83.5);
    // 1 * 3600 + 2 * 60 + 3.25 = 3723.25.
    accepted("hours, minutes, seconds and hundredths", QStringLiteral("1:02:03.25"), 3723.25);
    accepted("zero padded hours", QStringLiteral("00:01:30"), 90.0);
    accepted("whole seconds", QStringLiteral("90"), 90.0);
    accepted("zero", QStringLiteral("0"), 0.0);
    // Parts are not capped at 59: 75 minutes give 75 * 60 = 4500, and 1:75 below gives 60 + 75 =
    // 135.
    accepted("minutes beyond 59", QStringLiteral("0:75:00"), 4500.0);
    accepted("seconds beyond 59", QStringLiteral("1:75"), 135.0);
    accepted("blanks around parts", QStringLiteral("  1 : 02 : 03.25 "), 3723.25);
    accepted("trailing point", QStringLiteral("0:5."), 5.0);
    accepted("leading point", QStringLiteral(".5"), 0.5);
    accepted("leading comma", QStringLiteral("0:,5"), 0.5);
    accepted("plus sign", QStringLiteral("+1:30"), 90.0);
    // A minus sign alone is not grounds for refusal; the value must be below zero. Compare " -0,5"
    // further down, which is refused as Negative.
    accepted("minus zero is the start", QStringLiteral("-0:00"), 0.0);

    refused("empty", QString(), TimeRefusal::Empty);
    refused("blanks only", QStringLiteral("   "), TimeRefusal::Empty);
    refused("letters", QStringLiteral("abc"), TimeRefusal::NotATime);
    refused("unit letters", QStringLiteral("83s"), TimeRefusal::NotATime);
    refused("four parts", QStringLiteral("1:2:3:4"), TimeRefusal::NotATime);
    // Only the last part may carry a fraction, whichever mark is used; minutes and hours must be
    // whole.
    refused("minutes not whole", QStringLiteral("1.5:00"), TimeRefusal::NotATime);
    refused("hours not whole", QStringLiteral("0.5:00:00"), TimeRefusal::NotATime);
    refused("empty seconds part", QStringLiteral("1:"), TimeRefusal::NotATime);
    refused("empty minutes part", QStringLiteral(":30"), TimeRefusal::NotATime);
    // A sign may only lead the whole text, not a later part.
    refused("sign inside", QStringLiteral("1:-30"), TimeRefusal::NotATime);
    refused("two signs", QStringLiteral("--5"), TimeRefusal::NotATime);
    refused("two decimal marks", QStringLiteral("1.2.3"), TimeRefusal::NotATime);
    refused("point and comma", QStringLiteral("1,2.3"), TimeRefusal::NotATime);
    refused("exponent", QStringLiteral("1e2"), TimeRefusal::NotATime);
    refused("infinity", QStringLiteral("inf"), TimeRefusal::NotATime);
    refused("not a number", QStringLiteral("nan"), TimeRefusal::NotATime);
    // Negative is for text that otherwise reads as a time; "--5" above is malformed and stays
    // NotATime.
    refused("negative seconds", QStringLiteral("-5"), TimeRefusal::Negative);
    refused("negative minutes and seconds", QStringLiteral("-1:23.5"), TimeRefusal::Negative);
    refused("negative with a comma", QStringLiteral(" -0,5"), TimeRefusal::Negative);
}

void TimeTextTest::typed_times_read_as_seconds_or_say_why_not()
{
    QFETCH(QString, text);
    QFETCH(TimeRefusal, refusal);
    QFETCH(double, seconds);
    const TimeText parsed = parse_time_text(text);
    // Compared as int so that a failure prints both values.
    QCOMPARE(int(parsed.refusal), int(refusal));
    QCOMPARE(parsed.accepted(), refusal == TimeRefusal::None);
    if (parsed.accepted())
        QCOMPARE(parsed.seconds, seconds);
}

void TimeTextTest::shown_times_round_to_tenths_and_read_back_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0:00");
    QTest::newRow("whole seconds without tenths") << 3.0 << QStringLiteral("0:03");
    QTest::newRow("tenths shown") << 83.5 << QStringLiteral("1:23.5");
    QTest::newRow("rounded to the nearest tenth") << 83.46 << QStringLiteral("1:23.5");
    // Rounding must come before the split into minutes and seconds: 59.96 becomes 60.0 and then
    // 1:00, where the other order could show 0:60.
    QTest::newRow("rounding carries into the minute") << 59.96 << QStringLiteral("1:00");
    // 3723.25 lies halfway between two tenths and goes up to 3723.3.
    QTest::newRow("hours") << 3723.25 << QStringLiteral("1:02:03.3");
    QTest::newRow("an hour exactly") << 3600.0 << QStringLiteral("1:00:00");
    QTest::newRow("negative shows the start") << -2.0 << QStringLiteral("0:00");
}

void TimeTextTest::shown_times_round_to_tenths_and_read_back()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(time_text(seconds), text);
    const TimeText back = parse_time_text(text);
    QVERIFY(back.accepted());
    // Rounding to tenths moves a value by at most 0.05, and 3723.25 read back as 3723.3 sits right
    // at that limit, so 1e-9 absorbs floating point error. Negative input is shown as 0:00, hence
    // the comparison with 0 instead of -2.
    QVERIFY2(qAbs(back.seconds - std::max(0.0, seconds)) <= 0.05 + 1e-9,
             qPrintable(QStringLiteral("%1 read back as %2").arg(text).arg(back.seconds)));
}

void TimeTextTest::cut_times_are_judged_against_the_file_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<double>("file_duration");
    QTest::addColumn<TrimRefusal>("refusal");
    QTest::addColumn<double>("start_time");
    QTest::addColumn<double>("end_time");
    QTest::addColumn<bool>("past_file");

    const auto row = [](const char *name, const char *start, const char *end, double file_duration,
                        TrimRefusal refusal, double start_time, double end_time, bool past_file) {
        QTest::newRow(name) << QString::fromUtf8(start) << QString::fromUtf8(end) << file_duration << refusal
                            << start_time << end_time << past_file;
    };
    const double file = 10.0;
    const auto None = TrimRefusal::None;
    row("inside the file", "1.5", "0:08", file, None, 1.5, 8.0, false);
    row("the whole file", "0:00", "0:10", file, None, 0.0, 10.0, false);
    // A length of 10.04 is shown as 0:10, so typing that back must mean the real end. The result
    // is 10.04 rather than 10.0, and no notice is raised.
    row("end as shown, rounded below the length", "0", "0:10", 10.04, None, 0.0, 10.04, false);
    row("end past the file is moved back, with a notice", "2", "0:12", file, None, 2.0, 10.0, true);
    // A file_duration of 0 stands for an unknown length, so the end stays at 60 and is neither
    // moved back nor flagged.
    row("length unknown: only the order counts", "2", "1:00", 0.0, None, 2.0, 60.0, false);
    // When either text is refused by itself, the two times are fillers that the test does not
    // compare.
    row("start not a time", "x", "5", file, TrimRefusal::StartNotATime, 0.0, 0.0, false);
    row("start empty", "", "5", file, TrimRefusal::StartEmpty, 0.0, 0.0, false);
    row("start negative", "-1", "5", file, TrimRefusal::StartNegative, 0.0, 0.0, false);
    row("end not a time", "1", "5:x", file, TrimRefusal::EndNotATime, 0.0, 0.0, false);
    row("end empty", "1", " ", file, TrimRefusal::EndEmpty, 0.0, 0.0, false);
    row("end negative", "1", "-5", file, TrimRefusal::EndNegative, 0.0, 0.0, false);
    // A start equal to the length is already too late, as nothing would be left to keep. The end
    // stays at 12 as typed: moving it back to 10 applies only to accepted pairs.
    row("start at the file's end", "0:10", "0:12", file, TrimRefusal::StartPastFileEnd, 10.0, 12.0, false);
    row("start past the file's end", "11", "12", file, TrimRefusal::StartPastFileEnd, 11.0, 12.0, false);
    // Equal times are refused too, since the cut would be empty.
    row("end at the start", "4", "0:04", file, TrimRefusal::EndNotAfterStart, 4.0, 4.0, false);
    row("end before the start", "5", "3", file, TrimRefusal::EndNotAfterStart, 5.0, 3.0, false);
    row("end before the start, length unknown", "5", "3", 0.0, TrimRefusal::EndNotAfterStart, 5.0, 3.0, false);
}

void TimeTextTest::cut_times_are_judged_against_the_file()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(double, file_duration);
    QFETCH(TrimRefusal, refusal);
    QFETCH(double, start_time);
    QFETCH(double, end_time);
    QFETCH(bool, past_file);
    const TrimTimes times = check_trim_times(start, end, file_duration);
    QCOMPARE(int(times.refusal), int(refusal));
    QCOMPARE(times.accepted(), refusal == TrimRefusal::None);
    // Times are checked for accepted pairs and for the two refusals where both texts were
    // readable; those still report the times that were typed.
    if (refusal == TrimRefusal::None || refusal == TrimRefusal::StartPastFileEnd ||
        refusal == TrimRefusal::EndNotAfterStart) {
        QCOMPARE(times.start, start_time);
        QCOMPARE(times.end, end_time);
    }
    // Checked for refused rows as well: an end of 12 in a 10 second file must not raise the flag
    // when the start is what got the pair refused.
    QCOMPARE(times.end_past_file, past_file);
}

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TimeTextTest)
#include "test_time_text.moc"
