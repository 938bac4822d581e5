// The seven pages on their own: what each emits for given files and choices,
// what it shows, what it refuses, and how a language switch treats it.

#include "core/audio/encoders.h"
#include "core/audio/waveform.h"
#include "core/base/models.h"
#include "core/base/time_text.h"
#include "support/drop_files.h"
#include "support/media.h"
#include "support/request_text.h"
#include "ui/i18n.h"
#include "ui/preferences.h"
#include "ui/presets.h"
#include "ui/views/convert.h"
#include "ui/views/extract.h"
#include "ui/views/home.h"
#include "ui/views/merge.h"
#include "ui/views/metadata.h"
#include "ui/views/page_parts.h"
#include "ui/views/trim.h"
#include "ui/views/volume.h"
#include "ui/widgets/audio_drop_zone.h"
#include "ui/widgets/encoder_settings.h"
#include "ui/widgets/waveform_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QApplication>
#include <QTimer>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMediaPlayer>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <algorithm>

using namespace kelvanta;
using namespace kelvanta::test;

namespace {

// The format lists store the enum itself as item data, so a search needs a variant of that same
// type.
QVariant fmt_value(AudioFormat format)
{
    return QVariant::fromValue(format);
}

// A QVariant of what a request holds or leaves out, as the data rows give it.
QVariant as_variant(const std::optional<int> &value)
{
    // Without a value the variant is invalid, which differs from a variant holding 0. The "MP3 V0"
    // row depends on it: quality level 0 is sent there, while the other rows send no level.
    return value ? QVariant(*value) : QVariant();
}

// The user presses "Elegir archivos" and picks `paths` in the dialog.
void choose_files(AudioDropZone *zone, const QStringList &paths)
{
    // The chooser takes the place of the file dialog, so browse() goes on at once with these
    // paths. It stays installed on the zone after the call and ignores whether one file or several
    // were asked for.
    zone->set_file_chooser([paths](QWidget *, bool) { return paths; });
    zone->browse();
}

// A press at from_x, a move to to_x and a release there, halfway down.
void drag(QWidget *widget, int from_x, int to_x)
{
    // The events are sent, not posted, so the widget has handled all three when this returns. The
    // move names no button of its own but reports the left one as held; the release reports it as
    // the cause and none as held.
    const QPointF from(from_x, widget->height() / 2);
    const QPointF to(to_x, widget->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

int index_of_format(const QComboBox *combo, AudioFormat format)
{
    // Gives -1 for a format that is not listed, and setCurrentIndex(-1) would then leave the list
    // with nothing chosen.
    return combo->findData(fmt_value(format));
}

// No test creates these files; pages list and send the paths as given. Two folders and three
// extensions make a mixed-up path or a lost folder show in a comparison.
const QString kA = QStringLiteral("/music/a.mp3");
const QString kB = QStringLiteral("/music/b.wav");
const QString kC = QStringLiteral("/other/c.flac");

}  // namespace

// Each test builds its own pages, so what passes from one to the next is the applied language and
// the settings file. That file also holds the saved presets, which is why the preset tests clear
// that group first.
class ViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void home_cards_follow_the_tool_order_and_navigate();
    void home_card_ignores_other_buttons_and_disabled_state();
    void home_without_ffmpeg_warns_and_disables_cards();
    void home_while_ffmpeg_is_checked_opens_only_the_tag_editor();
    void home_forwards_dropped_files_unchanged();
    void tool_card_icon_is_drawn_only_when_its_file_exists();

    void format_lists_hold_every_format_in_order();
    void narrowed_format_list_still_sends_the_chosen_format();

    void convert_request_carries_every_choice();
    void ready_presets_set_the_request_data();
    void ready_presets_set_the_request();
    void saved_presets_come_back_in_a_new_page();
    void presets_keep_the_naming_and_skipping_choices();
    void convert_defaults_and_empty_folder();
    void convert_output_folder_can_be_set_back_to_beside_each_original();
    void convert_lists_each_path_once_and_counts_data();
    void convert_lists_each_path_once_and_counts();
    void convert_clear_keeps_settings();
    void convert_without_files_emits_nothing();

    void parse_time_data();
    void parse_time();
    void trim_request_only_for_a_usable_range_data();
    void trim_request_only_for_a_usable_range();
    void trim_loads_only_the_first_file();
    void trim_times_refused_with_a_reason_data();
    void trim_times_refused_with_a_reason();
    void trim_end_defaults_to_the_length_unless_typed();
    void trim_handles_and_fields_follow_each_other();
    void trim_refused_times_keep_the_last_range_data();
    void trim_refused_times_keep_the_last_range();
    void waveform_ruler_steps_fit_their_labels_data();
    void waveform_ruler_steps_fit_their_labels();
    void trim_handles_move_from_the_keyboard_data();
    void trim_handles_move_from_the_keyboard();
    void trim_another_file_resets_the_page();
    void trim_play_without_audio_output_says_so();
    void trim_first_play_starts_at_the_selection();

    void merge_keeps_duplicates_in_the_request();
    void merge_reordering_reaches_the_request();
    void merge_move_at_the_edges_changes_nothing();
    void merge_row_buttons_act_only_where_they_can_data();
    void merge_row_buttons_act_only_where_they_can();
    void merge_remove_last_entry_returns_to_empty_state();
    void merge_offers_the_encoders_bitrates_data();
    void merge_offers_the_encoders_bitrates();
    void merge_with_fewer_than_two_files_emits_nothing();
    void merge_total_adds_the_lengths_read();

    void extract_request_and_video_mode();
    void extract_and_volume_hide_drop_until_cleared();
    void batch_pages_remove_rows_and_add_files_data();
    void batch_pages_remove_rows_and_add_files();
    void volume_gain_spin_limits_and_steps();
    void volume_request_carries_each_mode_and_its_settings();

    void language_switch_keeps_counts_and_selections();
    void language_switch_translates_labels_but_not_file_names();

private:
    // Holds the settings of this run and is deleted together with the test object.
    QTemporaryDir m_settings_dir;
};

void ViewsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Test mode alone shares one settings file among all test programs, and
    // CTest runs them in parallel: keep this program's language to itself.
    QVERIFY(m_settings_dir.isValid());
    // Must come before the first QSettings object is made: the path does not change for objects
    // that exist already.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings_dir.path());
}

void ViewsTest::init()
{
    // The expected words below are Spanish, and some tests switch language, so each test and data
    // row starts by going back to it.
    save_language(QStringLiteral("es"));
    apply_language(QStringLiteral("es"));
}

// ---- home ------------------------------------------------------------------

void ViewsTest::home_cards_follow_the_tool_order_and_navigate()
{
    HomeView home;
    // The order is the expected reading order of the cards, three to a row.
    const QStringList keys{QStringLiteral("convert"), QStringLiteral("trim"),   QStringLiteral("merge"),
                           QStringLiteral("extract"), QStringLiteral("volume"), QStringLiteral("metadata")};
    QCOMPARE(home.tool_buttons.size(), keys.size());
    // A layout set on a widget is its child object, so the grid is reached through the parent of
    // one card. Should the cards move to another container, this lookup fails first.
    auto *grid = home.tool_buttons.value(keys.first())->parentWidget()->findChild<QGridLayout *>();
    QVERIFY(grid);
    QSignalSpy spy(&home, &HomeView::navigateRequested);
    for (int i = 0; i < keys.size(); ++i) {
        ToolCard *card = home.tool_buttons.value(keys.at(i));
        QVERIFY2(card, qPrintable(keys.at(i)));
        // Row and column follow from the position in the list: "volume" is at index 4 and so
        // belongs at row 1, column 1.
        QLayoutItem *cell = grid->itemAtPosition(i / 3, i % 3);
        QVERIFY2(cell && cell->widget() == card, qPrintable(QStringLiteral("%1 not at its grid cell").arg(keys.at(i))));
        QTest::mouseClick(card, Qt::LeftButton);
        // The count grows by one for each click, so a card that emits twice is caught as well as
        // one that emits nothing.
        QCOMPARE(spy.size(), i + 1);
        QCOMPARE(spy.last().at(0).toString(), keys.at(i));
    }
}

void ViewsTest::home_card_ignores_other_buttons_and_disabled_state()
{
    HomeView home;
    QSignalSpy spy(&home, &HomeView::navigateRequested);
    ToolCard *card = home.tool_buttons.value(QStringLiteral("trim"));
    // Neither the right nor the middle button may open a tool, so the spy stays empty until the
    // left press below.
    QTest::mouseClick(card, Qt::RightButton);
    QTest::mouseClick(card, Qt::MiddleButton);
    QCOMPARE(spy.size(), 0);

    // A left press released outside the card is still delivered to it and counts.
    QTest::mousePress(card, Qt::LeftButton);
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(spy.size(), 1);
}

void ViewsTest::home_without_ffmpeg_warns_and_disables_cards()
{
    HomeView home;
    // The page is not shown in this test, so isVisible() would be false for everything on it.
    // isHidden() and isVisibleTo() tell what the page itself has set, and the tests of unshown
    // pages use them for that reason.
    QVERIFY(home.ffmpeg_warning->isHidden());
    QSignalSpy spy(&home, &HomeView::navigateRequested);

    home.set_ffmpeg_available(false);
    QVERIFY(home.ffmpeg_warning->isVisibleTo(&home));
    // Every tool but the tag editor, which works without FFmpeg.
    for (auto it = home.tool_buttons.cbegin(); it != home.tool_buttons.cend(); ++it) {
        const bool tags = it.key() == QLatin1String("metadata");
        QCOMPARE(it.value()->isEnabled(), tags);
        QCOMPARE(it.value()->toolTip(), tags ? QString() : QStringLiteral("Requiere FFmpeg instalado"));
        // Each card is clicked, the disabled ones too, so a single signal after the loop proves
        // that the other five sent nothing.
        QTest::mouseClick(it.value(), Qt::LeftButton);
    }
    QCOMPARE(spy.size(), 1);
    // takeFirst() also empties the spy, so the click at the end of the test counts from zero
    // again.
    QCOMPARE(spy.takeFirst().at(0).toString(), QStringLiteral("metadata"));
    // The drop zone stays usable: files still lead to conversion.
    QVERIFY(home.drop->isEnabled());

    home.set_ffmpeg_available(true);
    QVERIFY(home.ffmpeg_warning->isHidden());
    for (ToolCard *card : std::as_const(home.tool_buttons)) {
        QVERIFY(card->isEnabled());
        QVERIFY(card->toolTip().isEmpty());
    }
    QTest::mouseClick(home.tool_buttons.value(QStringLiteral("metadata")), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
}

void ViewsTest::home_while_ffmpeg_is_checked_opens_only_the_tag_editor()
{
    HomeView home;
    QVERIFY(home.ffmpeg_checking->isHidden());
    QSignalSpy spy(&home, &HomeView::navigateRequested);

    // A third state beside found and not found: the notice is neutral, no card carries the tooltip
    // about a required FFmpeg, and yet a click still opens just the tag editor.
    home.set_ffmpeg_pending();
    QVERIFY(home.ffmpeg_checking->isVisibleTo(&home));
    QCOMPARE(home.ffmpeg_checking->text(), QStringLiteral("Comprobando la instalación de FFmpeg…"));
    QVERIFY(home.ffmpeg_warning->isHidden());
    for (ToolCard *card : std::as_const(home.tool_buttons)) {
        QVERIFY(card->toolTip().isEmpty());
        QTest::mouseClick(card, Qt::LeftButton);
    }
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("metadata"));
    QVERIFY(home.drop->isEnabled());

    // The answer replaces the notice, either way.
    home.set_ffmpeg_available(false);
    QVERIFY(home.ffmpeg_checking->isHidden());
    QVERIFY(home.ffmpeg_warning->isVisibleTo(&home));
    // Goes back to the pending state so that both ways out of it are tested, first to the warning
    // and now to cards that all work.
    home.set_ffmpeg_pending();
    home.set_ffmpeg_available(true);
    QVERIFY(home.ffmpeg_checking->isHidden());
    QVERIFY(home.ffmpeg_warning->isHidden());
    for (ToolCard *card : std::as_const(home.tool_buttons))
        QVERIFY(card->isEnabled());
}

void ViewsTest::home_forwards_dropped_files_unchanged()
{
    HomeView home;
    QSignalSpy spy(&home, &HomeView::filesSelected);
    // Three files arrive as one signal with the whole list, in the dropped order.
    drop_files(home.drop, {kA, kB, kC});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({kA, kB, kC}));

    // The same path twice is passed on twice. Whether a repeat counts is left to the page that
    // receives the files: the convert page lists it once, the merge page keeps both.
    choose_files(home.drop, {kC, kC});
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toStringList(), QStringList({kC, kC}));
}

void ViewsTest::tool_card_icon_is_drawn_only_when_its_file_exists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A small drawing written by the test, so the result does not depend on which icon files are
    // installed.
    const QString svg = dir.filePath(QStringLiteral("glyph.svg"));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
               "<rect x='1' y='1' width='8' height='8' fill='#000'/></svg>");
    file.close();

    // Finds the icon's label by its fixed size: a text label has neither that exact size nor that
    // minimum. The cast in the last line gives both returns the one type that a lambda's deduced
    // return type needs.
    const auto icon_label = [](ToolCard &card) {
        for (QLabel *label : card.findChildren<QLabel *>()) {
            if (label->size() == QSize(28, 28) && label->minimumSize() == QSize(28, 28))
                return label;
        }
        return static_cast<QLabel *>(nullptr);
    };

    ToolCard with_icon(QStringLiteral("Unir audios"), QStringLiteral("d"), svg);
    QLabel *label = icon_label(with_icon);
    QVERIFY(label);
    // The drawing is 26 pixels wide in a label of 28, which leaves a pixel free on each side.
    QCOMPARE(label->pixmap().size(), QSize(26, 26));

    // With no file at that path the label keeps its place but holds no picture, and the card must
    // still answer a click.
    ToolCard without_icon(QStringLiteral("Unir audios"), QStringLiteral("d"), dir.filePath(QStringLiteral("no.svg")));
    label = icon_label(without_icon);
    QVERIFY(label);
    QVERIFY(label->pixmap().isNull());
    QSignalSpy spy(&without_icon, &ToolCard::clicked);
    QTest::mouseClick(&without_icon, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
}

// ---- format lists ----------------------------------------------------------

void ViewsTest::format_lists_hold_every_format_in_order()
{
    ConvertView convert;
    TrimView trim;
    ExtractView extract;
    VolumeView volume;
    MergeView merge;
    // Written out in the order of ALL_AUDIO_FORMATS. The loops compare the text and the stored
    // format of each row, so a label next to the wrong format fails.
    const QStringList texts{QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("FLAC"), QStringLiteral("AAC"),
                            QStringLiteral("M4A"), QStringLiteral("OGG"), QStringLiteral("OPUS")};
    for (QComboBox *combo : {convert.fmt, trim.fmt, extract.fmt, volume.fmt}) {
        QCOMPARE(combo->count(), 7);
        QCOMPARE(combo->currentIndex(), 0);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(combo->itemText(i), texts.at(i));
            QCOMPARE(combo->itemData(i).value<AudioFormat>(), ALL_AUDIO_FORMATS.at(size_t(i)));
        }
    }
    QCOMPARE(merge.format_combo->count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(merge.format_combo->itemText(i), texts.at(i));
        QCOMPARE(merge.format_combo->itemData(i).value<AudioFormat>(), ALL_AUDIO_FORMATS.at(size_t(i)));
    }
}

void ViewsTest::narrowed_format_list_still_sends_the_chosen_format()
{
    // The window drops the formats the installed FFmpeg cannot write; what
    // remains must still carry its own format into the request.
    ConvertView convert;
    ExtractView extract;
    MergeView merge;
    // Removing rows shifts those after them. OGG is at row 5 of the full list and at row 4 once
    // AAC is gone, and row 4 of the full list is M4A: a page that took the format from the row
    // number would send the wrong one.
    for (QComboBox *combo : {convert.fmt, extract.fmt}) {
        combo->removeItem(index_of_format(combo, AudioFormat::OPUS));
        combo->removeItem(index_of_format(combo, AudioFormat::AAC));
        combo->setCurrentIndex(combo->findText(QStringLiteral("OGG")));
    }
    // Same shift on the merge page: without AAC, M4A moves to row 3, which is AAC in the full
    // list.
    merge.format_combo->removeItem(index_of_format(merge.format_combo, AudioFormat::AAC));
    merge.format_combo->setCurrentIndex(merge.format_combo->findText(QStringLiteral("M4A")));

    convert._on_files({kA});
    extract._on_files({kA});
    merge._on_files({kA, kB});
    QSignalSpy convert_spy(&convert, &ConvertView::requested);
    QSignalSpy extract_spy(&extract, &ExtractView::requested);
    QSignalSpy merge_spy(&merge, &MergeView::requested);
    convert._convert();
    extract._extract();
    merge._merge();
    QCOMPARE(only_request<ConvertRequest>(convert_spy).settings.output_format, AudioFormat::OGG);
    QCOMPARE(only_request<ExtractRequest>(extract_spy).output_format, AudioFormat::OGG);
    QCOMPARE(only_request<MergeRequest>(merge_spy).output_format, AudioFormat::M4A);

    // Nothing left to choose: the merge page sends nothing rather than a guess.
    merge.format_combo->clear();
    merge._merge();
    // The single request is the one sent before the list was emptied.
    QCOMPARE(merge_spy.size(), 1);
}

// ---- convert ---------------------------------------------------------------

void ViewsTest::ready_presets_set_the_request_data()
{
    // A ready preset chosen after other settings, and the encoder keys of
    // the request it then makes (absent: not in the request).
    QTest::addColumn<QString>("preset");
    QTest::addColumn<AudioFormat>("format");
    // Zero stands for no bit rate in the request, as for a quality level or a lossless format.
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<QVariant>("vbr_quality");
    QTest::addColumn<QVariant>("compression_level");
    // Level 0 is a value and must reach the request; the invalid variant beside it says that no
    // compression level may be sent.
    QTest::newRow("MP3 V0") << "MP3 V0" << AudioFormat::MP3 << 0 << QVariant(0) << QVariant();
    QTest::newRow("Opus 128 kbps") << "Opus 128 kbps" << AudioFormat::OPUS << 128000 << QVariant() << QVariant();
    QTest::newRow("FLAC") << "FLAC" << AudioFormat::FLAC << 0 << QVariant() << QVariant(5);
}

void ViewsTest::ready_presets_set_the_request()
{
    QFETCH(QString, preset);
    QFETCH(AudioFormat, format);
    QFETCH(int, bitrate);
    QFETCH(QVariant, vbr_quality);
    QFETCH(QVariant, compression_level);
    ConvertView view;
    view._on_files({kA});
    // Something else first, which the preset must replace.
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::OGG));
    // Set after the format, since the bit rates on offer depend on it. The rate, the channels and
    // this value are all ones the preset has to undo.
    view.br->setCurrentIndex(view.br->findData(320000));
    view.ch->setCurrentIndex(view.ch->findData(1));
    view.sr->setCurrentIndex(view.sr->findData(48000));

    const int index = view.preset_combo->findData(preset);
    // Refuses both -1, a name that is not listed, and row 0, which none of the presets may take.
    QVERIFY2(index > 0, qPrintable(preset));
    view.preset_combo->setCurrentIndex(index);
    // The explicit call applies the chosen row, whichever signal of the list the page itself
    // listens to.
    view._apply_preset();
    QVERIFY(!view.preset_remove->isEnabled());  // the program's own stay
    QSignalSpy spy(&view, &ConvertView::requested);
    view._convert();
    const ConversionSettings request = only_request<ConvertRequest>(spy).settings;
    QCOMPARE(request.output_format, format);
    QCOMPARE(request.bitrate, bitrate);
    QCOMPARE(as_variant(request.vbr_quality), vbr_quality);
    QCOMPARE(as_variant(request.compression_level), compression_level);
    // A preset names no rate or channels: the input's are kept.
    QCOMPARE(request.sample_rate, 0);
    QCOMPARE(request.channels, 0);
}

void ViewsTest::saved_presets_come_back_in_a_new_page()
{
    // Presets outlive a test in the settings file, and the row counts below hold only when no
    // saved one is left from before.
    user_settings().remove(QStringLiteral("presets"));
    // Declared outside the block so that it outlives the first page. That page is destroyed before
    // the second is built, so the preset can come back only through the settings.
    ConvertRequest chosen;
    {
        ConvertView view;
        view._on_files({kA});
        view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::OGG));
        view.sr->setCurrentIndex(view.sr->findData(48000));
        view.ch->setCurrentIndex(view.ch->findData(1));
        // The bit rate comes last: the format, rate and channels chosen above may change which bit
        // rates are offered, and a value set earlier could be replaced.
        view.br->setCurrentIndex(view.br->findData(96000));
        QSignalSpy spy(&view, &ConvertView::requested);
        view._convert();
        chosen = only_request<ConvertRequest>(spy);

        // Refused: no name, or the name of one of the program's own.
        view._save_preset();
        QVERIFY(!view.preset_status->isHidden());
        // A refused save adds no row, so the count stays at the 4 of a page without saved presets.
        QCOMPARE(view.preset_combo->count(), 4);
        // Differs from the ready preset "FLAC" in case alone, so the refusal shows that names are
        // compared without regard to case.
        view.preset_name->setText(QStringLiteral("flac"));
        view._save_preset();
        QCOMPARE(view.preset_combo->count(), 4);

        // The slash matters: QSettings reads it as a separator between groups, so a name used as a
        // key would be split in two. The accent checks that other letters survive as well.
        view.preset_name->setText(QStringLiteral("Coche / móvil"));
        view._save_preset();
        QVERIFY2(view.preset_combo->count() == 5, qPrintable(view.preset_status->text()));
        // Saving also selects the new entry, and as one of the user's own it can be removed.
        QCOMPARE(view.preset_combo->currentData().toString(), QStringLiteral("Coche / móvil"));
        QVERIFY(view.preset_remove->isEnabled());
    }

    ConvertView later;
    later._on_files({kA});
    const int index = later.preset_combo->findData(QStringLiteral("Coche / móvil"));
    QVERIFY(index > 0);
    later.preset_combo->setCurrentIndex(index);
    later._apply_preset();
    QSignalSpy spy(&later, &ConvertView::requested);
    later._convert();
    // Compares the whole request, files included, which is why the second page was given the same
    // file as the first.
    COMPARE_REQUEST(only_request<ConvertRequest>(spy), chosen);

    // Removes the selected entry. It has to go from the list on the page and from the settings, or
    // it would return in the next page.
    later._remove_preset();
    QCOMPARE(later.preset_combo->findData(QStringLiteral("Coche / móvil")), -1);
    QVERIFY(!find_preset(QStringLiteral("Coche / móvil")));
}

void ViewsTest::presets_keep_the_naming_and_skipping_choices()
{
    user_settings().remove(QStringLiteral("presets"));
    // Uses each part of the pattern syntax: a fallback name after the bar, folders, a two-digit
    // number and plain text between fields.
    const QString pattern = QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}");
    {
        ConvertView view;
        view._on_files({kA});
        view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::OPUS));
        view.pattern_edit->setText(pattern);
        view.skip_check->setChecked(true);
        view.covers_check->setChecked(true);
        view.preset_name->setText(QStringLiteral("Biblioteca"));
        view._save_preset();
        QCOMPARE(view.preset_combo->currentData().toString(), QStringLiteral("Biblioteca"));

        // A pattern that cannot be used is not stored.
        view.pattern_edit->setText(QStringLiteral("{album"));
        // A valid name, so the refusal can come only from the pattern, whose brace is not closed.
        view.preset_name->setText(QStringLiteral("Roto"));
        view._save_preset();
        QVERIFY(!find_preset(QStringLiteral("Roto")));
        // The object name of the status label selects its look, so the test reads from it that the
        // message is a warning and not a confirmation.
        QCOMPARE(view.preset_status->objectName(), QStringLiteral("warningText"));
    }
    const std::optional<Preset> stored = find_preset(QStringLiteral("Biblioteca"));
    QVERIFY(stored);
    QVERIFY2(stored->options == (PresetOptions{.pattern = pattern, .skip_existing = true, .copy_covers = true}),
             "the saved preset lost its pattern or options");

    // An entry written before naming and skipping were stored.
    {
        // Writes the entry by hand, without the keys for the pattern, skipping and covers. The
        // block ends the QSettings object, which writes out what is pending, before find_preset()
        // reads the entry.
        QSettings settings = user_settings();
        settings.beginGroup(QStringLiteral("presets/old"));
        settings.setValue(QStringLiteral("name"), QStringLiteral("Antiguo"));
        settings.setValue(QStringLiteral("format"), QStringLiteral("ogg"));
        settings.setValue(QStringLiteral("sample_rate"), 0);
        settings.setValue(QStringLiteral("channels"), 0);
        settings.setValue(QStringLiteral("bitrate"), 160000);
        settings.endGroup();
    }
    const std::optional<Preset> old = find_preset(QStringLiteral("Antiguo"));
    QVERIFY2(old, "an entry without the new keys no longer loads");
    QCOMPARE(old->format, AudioFormat::OGG);
    QCOMPARE(old->encoder.bitrate, 160000);
    // Users may still have such entries, so each absent key has to read as its default and must
    // not make the entry fail to load.
    QVERIFY2(old->options == PresetOptions{}, "missing keys did not read as the defaults");

    ConvertView later;
    later._on_files({kA});
    // Chooses by name and applies in one step; the name must be listed, or the index would be -1.
    const auto apply = [&later](const QString &name) {
        later.preset_combo->setCurrentIndex(later.preset_combo->findData(name));
        later._apply_preset();
    };
    apply(QStringLiteral("Biblioteca"));
    QCOMPARE(later.pattern_edit->text(), pattern);
    QVERIFY(later.skip_check->isChecked());
    QVERIFY(later.covers_check->isChecked());
    QCOMPARE(later.fmt->currentData(), fmt_value(AudioFormat::OPUS));

    // A ready preset changes the encoding only.
    apply(QStringLiteral("FLAC"));
    QCOMPARE(later.fmt->currentData(), fmt_value(AudioFormat::FLAC));
    // The pattern and both boxes are still those of "Biblioteca", applied just before, so the test
    // sees whether a ready preset touches them.
    QCOMPARE(later.pattern_edit->text(), pattern);
    QVERIFY(later.skip_check->isChecked());
    QVERIFY(later.covers_check->isChecked());

    // The old entry applies its defaults: outputs keep their names again.
    apply(QStringLiteral("Antiguo"));
    QCOMPARE(later.fmt->currentData(), fmt_value(AudioFormat::OGG));
    QCOMPARE(later.pattern_edit->text(), QString());
    QVERIFY(!later.skip_check->isChecked());
    QVERIFY(!later.covers_check->isChecked());
    QSignalSpy spy(&later, &ConvertView::requested);
    later._convert();
    const ConvertRequest request = only_request<ConvertRequest>(spy);
    // The request is checked beside the fields, since it is the request that decides how the
    // outputs are named.
    QCOMPARE(request.settings.output_pattern, QString());
    QCOMPARE(request.copy_covers, false);
}

void ViewsTest::convert_output_folder_can_be_set_back_to_beside_each_original()
{
    ConvertView view;
    drop_files(view.drop, {kA});
    QVERIFY(!view.folder_reset->isEnabled());
    // The button follows the text of the field: it can be pressed while a folder is set and goes
    // off again once the field is empty.
    view.folder_edit->setText(QStringLiteral("/out"));
    QVERIFY(view.folder_reset->isEnabled());
    view.folder_reset->click();
    QCOMPARE(view.folder_edit->text(), QString());
    QVERIFY(!view.folder_reset->isEnabled());

    QSignalSpy spy(&view, &ConvertView::requested);
    view.go->click();
    // An empty folder in the request is how the page says that each output goes beside its
    // original.
    QCOMPARE(only_request<ConvertRequest>(spy).settings.output_folder, QString());
}

void ViewsTest::convert_request_carries_every_choice()
{
    ConvertView view;
    // The files come in by a real drop, and the button that was off without files must be on.
    drop_files(view.drop, {kA, kC});
    QVERIFY(view.go->isEnabled());
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::MP3));
    // Chosen by the words the user sees; the comparison below shows that "320 kbps" is sent as
    // 320000, "48000 Hz" as 48000 and "Mono" as 1.
    view.br->setCurrentIndex(view.br->findText(QStringLiteral("320 kbps")));
    view.sr->setCurrentIndex(view.sr->findText(QStringLiteral("48000 Hz")));
    view.ch->setCurrentIndex(view.ch->findText(QStringLiteral("Mono")));
    view.folder_edit->setText(QStringLiteral("/out"));
    view.ow->setChecked(true);
    view.skip_check->setChecked(true);
    view.covers_check->setChecked(true);
    // The blanks at both ends are typed on purpose of the check: the request must carry the
    // pattern without them, as they would become part of file names.
    view.pattern_edit->setText(QStringLiteral(" {albumartist|artist}/{album}/{track:02} - {title} "));

    QSignalSpy spy(&view, &ConvertView::requested);
    view.go->click();
    // The parentheses around the braced value keep its commas from being read as further arguments
    // of the macro.
    COMPARE_REQUEST(only_request<ConvertRequest>(spy),
                    (ConvertRequest{
                        .files = {kA, kC},
                        .settings =
                            ConversionSettings{
                                .output_format = AudioFormat::MP3,
                                .bitrate = 320000,
                                .sample_rate = 48000,
                                .channels = 1,
                                .output_folder = QStringLiteral("/out"),
                                .output_pattern = QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}"),
                                .overwrite = true,
                                .skip_existing = true,
                            },
                        .copy_covers = true,
                    }));
    // The page keeps its list after sending, ready for another run.
    QCOMPARE(view.files, QStringList({kA, kC}));

    // By quality level, MP3 sends the level and no bit rate.
    view.encoder->mode->setCurrentIndex(1);
    view.encoder->vbr->setCurrentIndex(view.encoder->vbr->findData(0));
    // The spy is emptied before each further press, so that the request read next is the new one
    // and not one from before.
    spy.clear();
    view.go->click();
    ConversionSettings request = only_request<ConvertRequest>(spy).settings;
    // Compared with an optional that holds 0: level 0 is a real choice and differs from no level
    // at all.
    QCOMPARE(request.vbr_quality, std::optional<int>(0));
    QCOMPARE(request.bitrate, 0);
    QVERIFY(!request.compression_level);

    // FLAC sends its compression level, no bit rate and no quality level.
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::FLAC));
    // The level list belongs to FLAC, so it is set after the format.
    view.encoder->level->setCurrentIndex(view.encoder->level->findData(8));
    spy.clear();
    view.go->click();
    request = only_request<ConvertRequest>(spy).settings;
    QCOMPARE(request.compression_level, std::optional<int>(8));
    QCOMPARE(request.bitrate, 0);
    // The rate and channels were chosen before the format changed, and both have to survive the
    // change.
    QCOMPARE(request.sample_rate, 48000);
    QCOMPARE(request.channels, 1);
    QVERIFY(!request.vbr_quality);
}

void ViewsTest::convert_defaults_and_empty_folder()
{
    ConvertView view;
    QCOMPARE(view.br->currentText(), QStringLiteral("192 kbps"));
    // The page offers exactly as many bit rates as the encoder table gives for MP3, and the list
    // starts at the lowest.
    QCOMPARE(view.br->count(), bitrate_choices(AudioFormat::MP3, 0, 0).size());
    QCOMPARE(view.br->itemData(0).toInt(), 32000);
    QCOMPARE(view.sr->currentText(), QStringLiteral("Original"));
    QCOMPARE(view.ch->currentText(), QStringLiteral("Original"));
    // The user cannot type a folder here. Tests still fill the field with setText(), which works
    // on a read-only field and sends the same change signal.
    QVERIFY(view.folder_edit->isReadOnly());
    QVERIFY(!view.go->isEnabled());
    QVERIFY(view.list_frame->isHidden());

    view._on_files({kB});
    QSignalSpy spy(&view, &ConvertView::requested);
    view._convert();
    // Choices left at "Original" are sent as 0, and nothing is overwritten, skipped or copied
    // unless the user asks for it.
    COMPARE_REQUEST(only_request<ConvertRequest>(spy),
                    (ConvertRequest{
                        .files = {kB},
                        .settings =
                            ConversionSettings{
                                .output_format = AudioFormat::MP3,
                                .bitrate = 192000,
                                .sample_rate = 0,
                                .channels = 0,
                                .output_folder = QString(),
                                .output_pattern = QString(),
                                .overwrite = false,
                                .skip_existing = false,
                            },
                        .copy_covers = false,
                    }));
}

void ViewsTest::convert_lists_each_path_once_and_counts_data()
{
    // Each inner list is one arrival, so a row can tell a repeat inside one drop from a repeat of
    // a file that is listed already.
    QTest::addColumn<QList<QStringList>>("arrivals");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("count");
    QTest::newRow("one file") << QList<QStringList>{{kA}} << QStringList{kA} << file_count_text(1);
    QTest::newRow("two files") << QList<QStringList>{{kA, kB}} << QStringList{kA, kB} << file_count_text(2);
    QTest::newRow("duplicate inside one drop") << QList<QStringList>{{kA, kA, kB}} << QStringList{kA, kB}
                                               << file_count_text(2);
    QTest::newRow("already listed file adds nothing")
        << QList<QStringList>{{kA, kB}, {kB}} << QStringList{kA, kB} << file_count_text(2);
    // The first arrival lists c. The second brings a, c and b: c is passed over, and the others go
    // after it, which gives c, a, b and a count of 3.
    QTest::newRow("later arrivals append")
        << QList<QStringList>{{kC}, {kA, kC, kB}} << QStringList{kC, kA, kB} << file_count_text(3);
}

void ViewsTest::convert_lists_each_path_once_and_counts()
{
    QFETCH(QList<QStringList>, arrivals);
    QFETCH(QStringList, files);
    QFETCH(QString, count);
    ConvertView view;
    QSignalSpy spy(&view, &ConvertView::filesSelected);
    // Arrivals are fed one by one, as separate drops would be, so the page has to compare each
    // with what it holds.
    for (const QStringList &paths : arrivals)
        view._on_files(paths);
    QCOMPARE(view.files, files);
    QCOMPARE(view.file_list->count(), files.size());
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(view.file_list->item(i)->text(), path_name(files.at(i)));
    QCOMPARE(view.count_label->text(), count);
    QVERIFY(view.list_frame->isVisibleTo(&view));
    QVERIFY(view.drop->isVisibleTo(&view));  // always there on this page
    // Every arrival is announced as received, duplicates included.
    QCOMPARE(spy.size(), arrivals.size());
    // The signal carries the list as it came in, before repeats are dropped, so its size can
    // differ from that of the page's own list.
    for (int i = 0; i < arrivals.size(); ++i)
        QCOMPARE(spy.at(i).at(0).toStringList(), arrivals.at(i));
}

void ViewsTest::convert_clear_keeps_settings()
{
    ConvertView view;
    view._on_files({kA, kB, kC});
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::OPUS));
    // Chosen as a value away from the default of 192 kbps, so that a clear which reset the
    // settings would show.
    view.br->setCurrentIndex(view.br->findData(64000));
    view.sr->setCurrentIndex(view.sr->findData(48000));
    view.ch->setCurrentIndex(view.ch->findData(2));
    view.folder_edit->setText(QStringLiteral("/out"));
    view.ow->setChecked(true);
    QSignalSpy files_spy(&view, &ConvertView::filesSelected);

    view.clear_btn->click();
    QVERIFY(view.files.isEmpty());
    QCOMPARE(view.file_list->count(), 0);
    QVERIFY(view.list_frame->isHidden());
    QVERIFY(!view.go->isEnabled());
    QCOMPARE(files_spy.size(), 0);
    // The label keeps its old words after a clear. It is out of sight with the list's frame, and
    // the next arrival writes it anew, as the last line of this test checks.
    QCOMPARE(view.count_label->text(), file_count_text(3));
    QCOMPARE(view.fmt->currentData().value<AudioFormat>(), AudioFormat::OPUS);
    QCOMPARE(view.br->currentData().toInt(), 64000);
    QCOMPARE(view.sr->currentData().toInt(), 48000);
    QCOMPARE(view.ch->currentData().toInt(), 2);
    QCOMPARE(view.folder_edit->text(), QStringLiteral("/out"));
    QVERIFY(view.ow->isChecked());

    view._on_files({kC});
    QCOMPARE(view.files, QStringList{kC});
    QCOMPARE(view.count_label->text(), file_count_text(1));
}

void ViewsTest::convert_without_files_emits_nothing()
{
    ConvertView view;
    QSignalSpy spy(&view, &ConvertView::requested);
    // Called directly because the button is disabled without files, so a click would not reach the
    // check inside. It is tried on a fresh page and again after a clear, when a list existed
    // before.
    view._convert();
    view._on_files({kA});
    view._clear();
    view._convert();
    QCOMPARE(spy.size(), 0);
}

// ---- trim ------------------------------------------------------------------

void ViewsTest::parse_time_data()
{
    QTest::addColumn<QString>("text");
    // A result of -1 means that the text is no usable time. Since negative times are refused as
    // well, it cannot be mistaken for a real answer.
    QTest::addColumn<double>("seconds");
    QTest::newRow("h:m:s") << QStringLiteral("00:01:30") << 90.0;
    QTest::newRow("seconds alone") << QStringLiteral("90") << 90.0;
    QTest::newRow("decimal seconds") << QStringLiteral("0:0:12.5") << 12.5;
    QTest::newRow("m:s with decimals") << QStringLiteral("1:30.5") << 90.5;
    QTest::newRow("m:s whole") << QStringLiteral("1:30") << 90.0;
    QTest::newRow("hours count") << QStringLiteral("2:00:01") << 7201.0;
    // Parts are not limited to 59: 75 minutes give 75 * 60 = 4500 seconds.
    QTest::newRow("minutes beyond 59") << QStringLiteral("0:75:00") << 4500.0;
    // Just the last part may have decimals; a fraction of a minute or an hour followed by more
    // parts is refused.
    QTest::newRow("minutes not whole") << QStringLiteral("1.5:00") << -1.0;
    QTest::newRow("hours not whole") << QStringLiteral("0.5:00:00") << -1.0;
    QTest::newRow("empty") << QString() << -1.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << -1.0;
    QTest::newRow("four parts are no time") << QStringLiteral("1:2:3:4") << -1.0;
    QTest::newRow("four parts, first unreadable") << QStringLiteral("x:2:3:4") << -1.0;
    // Refused times share one value, so the parser alone does not tell a negative time from
    // letters.
    QTest::newRow("negative seconds are refused") << QStringLiteral("-5") << -1.0;
    QTest::newRow("a sign inside is no time") << QStringLiteral("+1:-30") << -1.0;
    QTest::newRow("leading plus sign") << QStringLiteral("+1:30") << 90.0;
    // Blanks around each part are dropped: 1 * 3600 + 2 * 60 + 3.25 = 3723.25.
    QTest::newRow("blanks around parts") << QStringLiteral("  1 : 02 : 03.25 ") << 3723.25;
    QTest::newRow("trailing point") << QStringLiteral("0:5.") << 5.0;
    QTest::newRow("leading point") << QStringLiteral("0:.5") << 0.5;
    QTest::newRow("letters") << QStringLiteral("abc") << -1.0;
    QTest::newRow("empty seconds part") << QStringLiteral("1:") << -1.0;
    // A comma counts as a decimal point, so this reads as 0:01.5 and not as two numbers.
    QTest::newRow("comma as decimal separator") << QStringLiteral("0:1,5") << 1.5;
    QTest::newRow("seconds with a decimal comma") << QStringLiteral("83,5") << 83.5;
    // Forms that a general number parser would accept, such as an exponent, infinity or
    // not-a-number, are refused as times.
    QTest::newRow("no exponent") << QStringLiteral("1e2") << -1.0;
    QTest::newRow("no infinity") << QStringLiteral("inf") << -1.0;
    QTest::newRow("no nan") << QStringLiteral("nan") << -1.0;
    QTest::newRow("two points") << QStringLiteral("1.2.3") << -1.0;
}

void ViewsTest::parse_time()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    // A static function, so no page has to be built for the rows.
    QCOMPARE(TrimView::_parse_time(text), seconds);
}

void ViewsTest::trim_request_only_for_a_usable_range_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<double>("start_time");
    QTest::addColumn<double>("end_time");
    // Rows that send nothing carry 0.0 for both times; the test returns before it reads them.
    QTest::newRow("both zero right after loading") << QStringLiteral("00:00:00") << QStringLiteral("00:00:00")
                                                   << false << 0.0 << 0.0;
    QTest::newRow("end before start") << QStringLiteral("00:00:10") << QStringLiteral("00:00:05") << false << 0.0
                                      << 0.0;
    QTest::newRow("start unreadable") << QStringLiteral("abc") << QStringLiteral("00:00:05") << false << 0.0 << 0.0;
    QTest::newRow("end unreadable") << QStringLiteral("0") << QStringLiteral("1:x") << false << 0.0 << 0.0;
    QTest::newRow("negative start") << QStringLiteral("-1") << QStringLiteral("5") << false << 0.0 << 0.0;
    QTest::newRow("zero to one minute") << QStringLiteral("0") << QStringLiteral("1:00") << true << 0.0 << 60.0;
    QTest::newRow("fractions") << QStringLiteral("0:0:1.25") << QStringLiteral("00:00:02.5") << true << 1.25 << 2.5;
}

void ViewsTest::trim_request_only_for_a_usable_range()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, emitted);
    QFETCH(double, start_time);
    QFETCH(double, end_time);
    TrimView view;
    // No length is set for this file, so an end cannot be checked against it: the row that asks
    // for a whole minute is accepted here. Ends past a known length are tested further down.
    choose_files(view.drop, {kB});
    view.start_edit->setText(start);
    view.end_edit->setText(end);
    // Chosen before the format turns to WAV, so the 0 in the expected request shows that the
    // earlier 256 kbps is dropped and not sent along.
    view.br->setCurrentIndex(view.br->findText(QStringLiteral("256 kbps")));
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::WAV));
    QSignalSpy spy(&view, &TrimView::requested);
    // The press goes through the button, which stays enabled while a file is loaded: refusing the
    // times is the page's work at that moment, not the button's.
    view.go->click();
    if (!emitted) {
        QCOMPARE(spy.size(), 0);
        // The fields keep what was typed.
        QCOMPARE(view.start_edit->text(), start);
        QCOMPARE(view.end_edit->text(), end);
        return;
    }
    COMPARE_REQUEST(only_request<TrimRequest>(spy), (TrimRequest{
                                                        .file = kB,
                                                        .start_time = start_time,
                                                        .end_time = end_time,
                                                        .output_format = AudioFormat::WAV,
                                                        .bitrate = 0,  // WAV has none
                                                    }));
}

void ViewsTest::trim_loads_only_the_first_file()
{
    TrimView view;
    QVERIFY(!view.go->isEnabled());
    QVERIFY(view.go->isVisibleTo(&view));
    QVERIFY(view.panel->isHidden());
    QCOMPARE(view.br->currentText(), QStringLiteral("192 kbps"));
    QCOMPARE(view.br->count(), bitrate_choices(AudioFormat::MP3, 0, 0).size());
    QSignalSpy files_spy(&view, &TrimView::filesSelected);

    QSignalSpy durations_spy(&view, &TrimView::durationsWanted);
    QSignalSpy waveform_spy(&view, &TrimView::waveformWanted);

    // Its file dialog asks for one file.
    auto *browse = view.drop->findChild<QPushButton *>();
    QVERIFY(browse);
    QCOMPARE(browse->text(), QStringLiteral("Elegir archivo"));
    // Records what the zone asks the dialog for. The chooser returns an empty list, as a cancelled
    // dialog does, and the page must stay as it was.
    QList<bool> asked_for_many;
    view.drop->set_file_chooser([&asked_for_many](QWidget *, bool multiple) {
        asked_for_many << multiple;
        return QStringList();
    });
    browse->click();
    QCOMPARE(asked_for_many, QList<bool>{false});

    // Left over from before the file arrives: loading has to replace both texts, as times of
    // another file mean nothing for this one.
    view.start_edit->setText(QStringLiteral("00:00:03"));
    view.end_edit->setText(QStringLiteral("00:00:09"));
    // Two files are dropped and the first is taken. The signal checked below still names both, as
    // received.
    drop_files(view.drop, {kC, kA});
    QCOMPARE(view.file_path, kC);
    QCOMPARE(view.file_label->text(), QStringLiteral("c.flac"));
    QCOMPARE(view.info_label->text(), QStringLiteral("Archivo: ") + kC);
    // A new file starts at its beginning; the end waits for its length.
    QCOMPARE(view.start_edit->text(), QStringLiteral("0:00"));
    QCOMPARE(view.end_edit->text(), QString());
    // Loading sends two questions, for the length and for the outline, and the page says that it
    // is waiting until set_durations() and show_waveform() bring the answers.
    QCOMPARE(view.duration_label->text(), QStringLiteral("Duración del archivo: calculando…"));
    QCOMPARE(durations_spy.size(), 1);
    QCOMPARE(durations_spy.at(0).at(0).toStringList(), QStringList{kC});
    QCOMPARE(waveform_spy.size(), 1);
    QCOMPARE(waveform_spy.at(0).at(0).toString(), kC);
    // Nothing is said about the empty end until a button is pressed.
    QVERIFY(view.times_label->isHidden());
    QVERIFY(view.panel->isVisibleTo(&view));
    QVERIFY(view.drop->isHidden());
    QVERIFY(view.go->isEnabled());
    QCOMPARE(files_spy.size(), 1);
    QCOMPARE(files_spy.at(0).at(0).toStringList(), QStringList({kC, kA}));

    // An empty arrival leaves the loaded file alone and is not announced, so the count of signals
    // stays at 1.
    view._on_files({});
    QCOMPARE(view.file_path, kC);
    QCOMPARE(files_spy.size(), 1);
}

void ViewsTest::trim_times_refused_with_a_reason_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");  // empty: none shown
    QTest::addColumn<QString>("marked");  // the field refused: "start", "end" or none
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<double>("start_time");
    QTest::addColumn<double>("end_time");
    // Keeps a row to one call. Refused rows pass 0.0 for both times, which the test does not read.
    const auto row = [](const char *name, const char *start, const char *end, const QString &message,
                        const char *marked, bool emitted, double start_time, double end_time) {
        QTest::newRow(name) << QString::fromUtf8(start) << QString::fromUtf8(end) << message
                            << QString::fromUtf8(marked) << emitted << start_time << end_time;
    };
    const QString example = QStringLiteral(" Escríbelo como 1:23.5, 83.5 o 1:02:03.25.");
    // Text that cannot be read gets the sentence and an example of how to write a time. Negative
    // times below get a sentence of their own, although the parser answers -1 to both.
    row("start not a time", "abc", "0:05", QStringLiteral("El tiempo inicial no es un tiempo válido.") + example,
        "start", false, 0.0, 0.0);
    row("end not a time", "0", "0:5:x", QStringLiteral("El tiempo final no es un tiempo válido.") + example, "end",
        false, 0.0, 0.0);
    row("negative start", "-1", "5", QStringLiteral("El tiempo inicial no puede ser negativo."), "start", false, 0.0,
        0.0);
    row("negative end", "0", "-0:05", QStringLiteral("El tiempo final no puede ser negativo."), "end", false, 0.0,
        0.0);
    // The file is 10 seconds long, so a start at 0:10 leaves nothing to cut. The start is named
    // here although the end, 0:12, is past the file as well.
    row("start at the end of the file", "0:10", "0:12",
        QStringLiteral("El tiempo inicial debe ser anterior al final del archivo (0:10)."), "start", false, 0.0, 0.0);
    row("end before start", "5", "3", QStringLiteral("El tiempo final debe ser posterior al tiempo inicial."), "end",
        false, 0.0, 0.0);
    row("end emptied", "1", "", QStringLiteral("Escribe el tiempo final, por ejemplo 1:23.5."), "end", false, 0.0,
        0.0);
    // Accepted, not refused: the end of 12 is cut to the length of 10, the request goes out as 2
    // to 10, and the message is a notice that marks neither field.
    row("end past the file: notice, cut to its end", "2", "0:12",
        QStringLiteral("El tiempo final pasa del final del archivo: el recorte termina al final del archivo (0:10)."),
        "", true, 2.0, 10.0);
    // Both fields take a comma: 1,5 is 1.5 and 0:08,25 is 8.25, and nothing is shown.
    row("decimal commas", "1,5", "0:08,25", QString(), "", true, 1.5, 8.25);
}

void ViewsTest::trim_times_refused_with_a_reason()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, marked);
    QFETCH(bool, emitted);
    QFETCH(double, start_time);
    QFETCH(double, end_time);
    TrimView view;
    view._on_files({kB});
    // The length has to be known before the times are set, since several rows are judged against
    // these 10 seconds.
    view.set_durations({kB}, {10.0});
    view.start_edit->setText(start);
    view.end_edit->setText(end);
    QSignalSpy spy(&view, &TrimView::requested);
    view.go->click();

    QCOMPARE(view.times_label->text(), message);
    QCOMPARE(view.times_label->isVisibleTo(&view), !message.isEmpty());
    // The object name selects the look of the line: an error marks one of the fields, a notice
    // marks none. Rows without a message leave the name unchecked.
    if (!message.isEmpty())
        QCOMPARE(view.times_label->objectName(),
                 marked.isEmpty() ? QStringLiteral("fieldNotice") : QStringLiteral("fieldError"));
    // The refused field is marked, and only that one.
    QCOMPARE(view.start_edit->property("error").toBool(), marked == QLatin1String("start"));
    QCOMPARE(view.end_edit->property("error").toBool(), marked == QLatin1String("end"));
    if (!emitted) {
        QCOMPARE(spy.size(), 0);
        QCOMPARE(view.cut_label->text(),
                 QStringLiteral("Duración del recorte: sin calcular hasta que los tiempos sean válidos."));
        return;
    }
    const TrimRequest request = only_request<TrimRequest>(spy);
    QCOMPARE(request.start_time, start_time);
    QCOMPARE(request.end_time, end_time);
    // The length of the cut is counted from the times sent, not from those typed: for 2 to 0:12 it
    // is 10 - 2 = 8 seconds.
    QCOMPARE(view.cut_label->text(), QStringLiteral("Duración del recorte: ") + time_text(end_time - start_time));
}

void ViewsTest::trim_end_defaults_to_the_length_unless_typed()
{
    TrimView view;
    view._on_files({kA});
    // The length of another file (asked for by another page) changes nothing.
    view.set_durations({kB}, {5.0});
    // The list names this page's file too, but beside another. The page asks with a list of one,
    // and only the answer to that very list counts; otherwise the answer to another page's
    // question would fill in the end.
    view.set_durations({kA, kB}, {5.0, 6.0});
    QCOMPARE(view.end_edit->text(), QString());
    QCOMPARE(view.duration_label->text(), QStringLiteral("Duración del archivo: calculando…"));

    view.set_durations({kA}, {83.46});
    // The full value is kept for the request, while the fields show tenths: 83.46 seconds appear
    // as 1:23.5.
    QCOMPARE(view.file_duration(), 83.46);
    QCOMPARE(view.end_edit->text(), QStringLiteral("1:23.5"));
    QCOMPARE(view.duration_label->text(), QStringLiteral("Duración del archivo: 1:23.5"));
    QCOMPARE(view.cut_label->text(), QStringLiteral("Duración del recorte: 1:23.5"));
    QVERIFY(view.times_label->isHidden());
    // The end as shown, rounded up past the length, still means the file's end, without a notice.
    QSignalSpy spy(&view, &TrimView::requested);
    view.go->click();
    // The field reads 83.5, which is 0.04 past the length. The request still carries 83.46, and
    // the difference made by rounding raises no notice.
    QCOMPARE(only_request<TrimRequest>(spy).end_time, 83.46);
    QVERIFY(view.times_label->isHidden());

    // Typed before the length arrived: the typed end stays.
    view._on_files({kB});
    // The user was faster than the length. When the length comes it may fill in an empty end, but
    // must not replace one that was typed.
    view.end_edit->setText(QStringLiteral("0:05"));
    view.set_durations({kB}, {10.0});
    QCOMPARE(view.end_edit->text(), QStringLiteral("0:05"));
    QCOMPARE(view.cut_label->text(), QStringLiteral("Duración del recorte: 0:05"));

    // No length from the tags or FFprobe: said so, and the end must be typed.
    view._on_files({kC});
    // A length of 0 means that none could be read, which is a different state from one still
    // awaited and is worded differently.
    view.set_durations({kC}, {0.0});
    QCOMPARE(view.duration_label->text(), QStringLiteral("No se pudo leer la duración del archivo."));
    QCOMPARE(view.end_edit->text(), QString());
    view.go->click();
    QCOMPARE(view.times_label->text(), QStringLiteral("Escribe el tiempo final, por ejemplo 1:23.5."));
    // Still the one request from the first file: the press without an end sent nothing.
    QCOMPARE(spy.size(), 1);
    // The decoded outline knows the length after all.
    view.show_waveform(kC, Waveform{.peaks = {0.5F, 0.25F}, .duration = 2.0});
    QCOMPARE(view.duration_label->text(), QStringLiteral("Duración del archivo: 0:02"));
    // The length that came with the outline takes the place of the one that could not be read, so
    // the empty end is filled in and the message about it goes away.
    QCOMPARE(view.end_edit->text(), QStringLiteral("0:02"));
    QVERIFY(view.times_label->isHidden());
}

void ViewsTest::trim_handles_and_fields_follow_each_other()
{
    TrimView view;
    // Large enough for the outline to be at least 200 pixels wide, as checked below; on a narrower
    // one a pixel would stand for too much time.
    view.resize(900, 1100);
    view._on_files({kA});
    view.set_durations({kA}, {10.0});
    view.show();
    // The widths used by x_for() are final only once the window is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    WaveformView *wave = view.waveform;
    QVERIFY2(wave->width() >= 200, qPrintable(QString::number(wave->width())));
    QCOMPARE(wave->start(), 0.0);
    QCOMPARE(wave->end(), 10.0);
    // One pixel's worth of time, and the rounding to tenths of the fields.
    const double slack = 10.0 / (wave->width() - 16) + 0.05;

    // The 16 pixels in the slack are the outline's margins. On a widget 600 wide, a pixel is 10 /
    // 584 or about 0.017 s, which with 0.05 for the rounding allows about 0.067 s.
    drag(wave, wave->x_for(10.0), wave->x_for(6.0));
    QVERIFY2(qAbs(wave->end() - 6.0) < slack, qPrintable(QString::number(wave->end())));
    // The field shows the handle's own time, so the exact pixel the drag ended on does not matter.
    QCOMPARE(view.end_edit->text(), time_text(wave->end()));
    QCOMPARE(wave->start(), 0.0);
    drag(wave, wave->x_for(0.0), wave->x_for(2.5));
    QVERIFY2(qAbs(wave->start() - 2.5) < slack, qPrintable(QString::number(wave->start())));
    QCOMPARE(view.start_edit->text(), time_text(wave->start()));
    // The start stops short of the end.
    drag(wave, wave->x_for(wave->start()), wave->x_for(9.0));
    // The end is near 6 and the drag aims at 9, so the handle has to stop before the other one and
    // leave a range that can still be cut.
    QVERIFY2(wave->start() < wave->end(), qPrintable(QStringLiteral("%1 %2").arg(wave->start()).arg(wave->end())));
    QVERIFY(view.checked_times().accepted());
    QCOMPARE(view.start_edit->text(), time_text(wave->start()));

    // Typed times move the handles; refused ones leave them.
    view.start_edit->setText(QStringLiteral("1,5"));
    // The outline follows the text as it changes, with no key to confirm it.
    QCOMPARE(wave->start(), 1.5);
    view.end_edit->setText(QStringLiteral("0:07.5"));
    QCOMPARE(wave->end(), 7.5);
    view.start_edit->setText(QStringLiteral("x"));
    QCOMPARE(wave->start(), 1.5);
    // While the start is refused, the outline keeps the last range that could be cut.
    view.end_edit->setText(QStringLiteral("20"));
    QCOMPARE(wave->end(), 7.5);
    // With a readable start the waiting end counts as well: 20 is cut to the length, so the end
    // handle goes from 7.5 to 10.
    view.start_edit->setText(QStringLiteral("1,5"));
    QCOMPARE(wave->start(), 1.5);
    QCOMPARE(wave->end(), 10.0);
}

void ViewsTest::trim_refused_times_keep_the_last_range_data()
{
    // A 10 s file cut from 0:04 to 0:08; one field is typed over, key by key.
    QTest::addColumn<QString>("field");  // "start" or "end"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("start");  // the range the outline shows then
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("marked");  // the field said to be refused: "start", "end" or none
    // The times are those the outline shows after the last key, which may come from a text on the
    // way there and not from the final one.
    const auto row = [](const char *name, const char *field, const char *typed, double start, double end,
                        const char *marked) {
        QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(typed) << start << end
                            << QString::fromUtf8(marked);
    };
    // The "1" is a start of 1 second and moves the handle. "1:" is no time, "1:7" is 67 seconds
    // and past the file, and the letter spoils the rest, so the handle stays at 1.
    row("a letter ends the start", "start", "1:7x", 1.0, 8.0, "start");
    // Here "1" is refused, being before the start at 4. "1:7" is 67 seconds, which as an end is
    // cut to the length, so the handle goes to 10 and stays there when the letter follows.
    row("a letter ends the end", "end", "1:7x", 4.0, 10.0, "end");
    row("a start that is no time", "start", "abc", 4.0, 8.0, "start");
    // After "1" has moved the handle to 1, both "1:0" and "1:07" are past the 10 second file, so
    // the outline does not follow.
    row("a start past the file's end", "start", "1:07", 1.0, 8.0, "start");
    // A start of 9 is a good time by itself, so it is the end at 0:08 that is said to be wrong,
    // although the start was typed.
    row("a start past the end", "start", "9", 4.0, 8.0, "end");
    row("an end before the start", "end", "3", 4.0, 8.0, "end");
    row("a negative end", "end", "-0:05", 4.0, 8.0, "end");
    // An empty field cannot be cut with, but while the user is still typing it is not marked as
    // wrong.
    row("an emptied start", "start", "", 4.0, 8.0, "");
}

void ViewsTest::trim_refused_times_keep_the_last_range()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, marked);
    TrimView view;
    view.resize(900, 1100);
    view._on_files({kA});
    view.set_durations({kA}, {10.0});
    view.start_edit->setText(QStringLiteral("0:04"));
    view.end_edit->setText(QStringLiteral("0:08"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    WaveformView *wave = view.waveform;
    QLineEdit *edit = field == QLatin1String("start") ? view.start_edit : view.end_edit;

    // Typed with keys because the texts in between matter: setText() would give the page the last
    // one alone. For the emptied row the Backspace is all that happens.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(wave->start(), start);
    QCOMPARE(wave->end(), end);
    QVERIFY(!view.checked_times().accepted());
    QCOMPARE(view.start_edit->property("error").toBool(), marked == QLatin1String("start"));
    QCOMPARE(view.end_edit->property("error").toBool(), marked == QLatin1String("end"));

    // A time that can be cut moves the handle again.
    const bool start_typed = edit == view.start_edit;
    // Both values fit the field that was not touched: 0:02 is before the end at 0:08, and 0:09 is
    // after the start at 0:04. The handle moves and both marks go.
    edit->setText(start_typed ? QStringLiteral("0:02") : QStringLiteral("0:09"));
    QCOMPARE(wave->start(), start_typed ? 2.0 : 4.0);
    QCOMPARE(wave->end(), start_typed ? 8.0 : 9.0);
    QVERIFY(!view.start_edit->property("error").toBool() && !view.end_edit->property("error").toBool());
}

void ViewsTest::waveform_ruler_steps_fit_their_labels_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("span");         // the outline's width in pixels
    QTest::addColumn<int>("label_width");  // one label and the gap after it
    QTest::addColumn<double>("step");
    // One second is the smallest step, even when the file is shorter than that.
    QTest::newRow("half a second") << 0.5 << 584 << 40 << 1.0;
    QTest::newRow("10 s, wide") << 10.0 << 584 << 40 << 1.0;
    // Over 184 pixels a second has 18.4, too few for a label of 40, and two would have 36.8. Five
    // seconds have 92, so that step is used.
    QTest::newRow("10 s, narrowest") << 10.0 << 184 << 40 << 5.0;
    QTest::newRow("a minute") << 60.0 << 584 << 40 << 5.0;
    // 10 seconds of 100 over 400 pixels are exactly 40 pixels, and a step that just fits is taken.
    QTest::newRow("ticks exactly a label apart") << 100.0 << 400 << 40 << 10.0;
    QTest::newRow("three minutes") << 180.0 << 584 << 40 << 15.0;
    QTest::newRow("ten minutes") << 600.0 << 584 << 40 << 60.0;
    QTest::newRow("ten minutes, narrowest") << 600.0 << 184 << 40 << 300.0;
    // The labels are wider here, and 300 seconds still fit them: 300 * 584 / 3600 is about 48.7
    // pixels for 48.
    QTest::newRow("an hour") << 3600.0 << 584 << 48 << 300.0;
    QTest::newRow("three hours") << 10800.0 << 584 << 56 << 1800.0;
    // The longest row: 72000 seconds are 20 hours, which have about 76.7 of the 184 pixels, enough
    // for a label of 64.
    QTest::newRow("two days, narrowest") << 172800.0 << 184 << 64 << 72000.0;
    QTest::newRow("no length, no ruler") << 0.0 << 584 << 40 << 0.0;
}

void ViewsTest::waveform_ruler_steps_fit_their_labels()
{
    QFETCH(double, duration);
    QFETCH(int, span);
    QFETCH(int, label_width);
    QFETCH(double, step);
    QCOMPARE(WaveformView::choose_ruler_step(duration, span, label_width), step);
    // Guarded because the row without a length has a step of 0, and the division by the duration
    // would have no meaning there.
    if (step > 0.0)
        QVERIFY(step * span / duration >= label_width);

    // The widget's own ruler, for that length and width in its own font:
    // no label reaches the next tick.
    WaveformView wave;
    // The outline is 16 pixels narrower than its widget, so this width gives it the span of the
    // row.
    wave.resize(span + 16, wave.sizeHint().height());
    wave.set_duration(duration);
    const double used = wave.ruler_step();
    QCOMPARE(used > 0.0, duration > 0.0);
    const QFontMetrics metrics = wave.fontMetrics();
    // Looks at each label that has a further tick after it. The check on the step keeps the loop
    // from running for a file without a length, where every tick would fall on 0.
    for (int i = 0; used > 0.0 && (i + 1) * used <= duration; ++i) {
        const QString label = time_text(i * used);
        // Measured between rounded pixel positions, as they are drawn, so a label that fits by
        // calculation but not after rounding is caught.
        const int room = wave.x_for((i + 1) * used) - wave.x_for(i * used);
        QVERIFY2(room > metrics.horizontalAdvance(label),
                 qPrintable(QStringLiteral("%1 has %2 px").arg(label).arg(room)));
    }
}

using KeyPresses = QList<QPair<int, Qt::KeyboardModifiers>>;

void ViewsTest::trim_handles_move_from_the_keyboard_data()
{
    // The keys are pressed in order on one page, with the start handle taking the first of them.
    // Times are those of a 10 second file.
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("keeps_focus");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("right moves the start a tenth") << KeyPresses{{Qt::Key_Right, none}} << 0.1 << 10.0 << true;
    // Two presses with Shift add a second each, and one to the left without it takes off a tenth:
    // 1 + 1 - 0.1 = 1.9.
    QTest::newRow("with shift, a second a press")
        << KeyPresses{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, none}} << 1.9 << 10.0 << true;
    QTest::newRow("left at the beginning stays") << KeyPresses{{Qt::Key_Left, none}} << 0.0 << 10.0 << true;
    QTest::newRow("tab takes the end handle")
        << KeyPresses{{Qt::Key_Tab, none}, {Qt::Key_Left, none}} << 0.0 << 9.9 << true;
    // A tenth of 10 seconds is 1, so the start goes up to 1 and, after the Tab, the end goes down
    // to 9.
    QTest::newRow("page keys move a tenth of the length")
        << KeyPresses{{Qt::Key_PageUp, none}, {Qt::Key_Tab, none}, {Qt::Key_PageDown, none}} << 1.0 << 9.0 << true;
    // The key aims at the end of the file, but the handles keep a tenth between them: 10 - 0.1 =
    // 9.9.
    QTest::newRow("end key stops the start short of the end")
        << KeyPresses{{Qt::Key_End, none}} << 9.9 << 10.0 << true;
    // The start is moved to 1 first, so the end stops at 1 + 0.1 = 1.1 instead of going to 0.
    QTest::newRow("home key stops the end short of the start")
        << KeyPresses{{Qt::Key_PageUp, none}, {Qt::Key_Tab, none}, {Qt::Key_Home, none}} << 1.0 << 1.1 << true;
    // Qt reports Shift with Tab as a key of its own, Backtab, so the row sends that one.
    QTest::newRow("shift tab goes back to the start")
        << KeyPresses{{Qt::Key_Tab, none}, {Qt::Key_Backtab, shift}, {Qt::Key_Up, none}} << 0.1 << 10.0 << true;
    // The first Tab goes from the start handle to the end handle inside the outline; the second
    // must let the focus out, or the keyboard would be caught there.
    QTest::newRow("a second tab leaves the outline")
        << KeyPresses{{Qt::Key_Tab, none}, {Qt::Key_Tab, none}} << 0.0 << 10.0 << false;
}

void ViewsTest::trim_handles_move_from_the_keyboard()
{
    QFETCH(KeyPresses, keys);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, keeps_focus);
    TrimView view;
    view.resize(900, 1100);
    view._on_files({kA});
    view.set_durations({kA}, {10.0});
    view.show();
    // Keyboard focus needs an active window, which is more than a visible one, so the test asks
    // for it and waits.
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    WaveformView *wave = view.waveform;
    wave->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(wave->hasFocus());
    // The receiver is looked up again for each key. Once a Tab has moved the focus away, later
    // keys go where a user's would, and not to the outline.
    for (const auto &[key, modifiers] : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    QCOMPARE(wave->hasFocus(), keeps_focus);
    // Steps of a tenth are not exact in binary, and a comparison relative to size would not help
    // around 0, so a small fixed difference is allowed.
    QVERIFY2(qAbs(wave->start() - start) < 1e-9, qPrintable(QString::number(wave->start())));
    QVERIFY2(qAbs(wave->end() - end) < 1e-9, qPrintable(QString::number(wave->end())));
    // The fields follow, and the range they give is the one shown.
    QCOMPARE(view.start_edit->text(), time_text(start));
    QCOMPARE(view.end_edit->text(), time_text(end));
    QVERIFY(view.checked_times().accepted());
}

void ViewsTest::trim_another_file_resets_the_page()
{
    TrimView view;
    // Answers for the dialog that the button for another file opens.
    view.drop->set_file_chooser([](QWidget *, bool) { return QStringList{kB}; });
    view._on_files({kA});
    view.set_durations({kA}, {10.0});
    // Fills the page as far as it goes, with peaks, a length and a changed start, so that whatever
    // is not reset by the next file shows up below.
    view.show_waveform(kA, Waveform{.peaks = {0.5F, 0.25F}, .duration = 10.0});
    view.start_edit->setText(QStringLiteral("2"));
    QCOMPARE(view.waveform->peaks().size(), 2);
    QSignalSpy durations_spy(&view, &TrimView::durationsWanted);
    QSignalSpy waveform_spy(&view, &TrimView::waveformWanted);

    view.other_btn->click();
    QCOMPARE(view.file_path, kB);
    QCOMPARE(view.file_label->text(), QStringLiteral("b.wav"));
    QCOMPARE(view.start_edit->text(), QStringLiteral("0:00"));
    QCOMPARE(view.end_edit->text(), QString());
    // A length of 0 means not known yet. The end stays empty until the new file's length arrives,
    // so the old 10 seconds cannot be used for it.
    QCOMPARE(view.file_duration(), 0.0);
    QCOMPARE(view.duration_label->text(), QStringLiteral("Duración del archivo: calculando…"));
    QVERIFY(view.waveform->peaks().isEmpty());
    QCOMPARE(view.waveform->duration(), 0.0);
    QCOMPARE(view.waveform->message(), QStringLiteral("Leyendo la forma de onda…"));
    QCOMPARE(durations_spy.size(), 1);
    QCOMPARE(durations_spy.at(0).at(0).toStringList(), QStringList{kB});
    QCOMPARE(waveform_spy.size(), 1);
    QCOMPARE(waveform_spy.at(0).at(0).toString(), kB);
    // The page also says how many peaks it wants, so the reader knows how finely to divide the
    // file.
    QCOMPARE(waveform_spy.at(0).at(1).toInt(), TrimView::WAVEFORM_BUCKETS);

    // Answers about the file that went arrive late and are ignored.
    view.set_durations({kA}, {10.0});
    // Each answer names the file it is about, and the page compares that with the file it now
    // holds: a slow reader must not draw the outline of the previous one.
    view.show_waveform(kA, Waveform{.peaks = {0.5F}, .duration = 10.0});
    QCOMPARE(view.end_edit->text(), QString());
    QVERIFY(view.waveform->peaks().isEmpty());
    view.show_waveform(kB, Waveform{.error = QStringLiteral("Invalid data found when processing input")});
    // The page shows its own translated sentence; the English text of the error is not put before
    // the user.
    QCOMPARE(view.waveform->message(), QStringLiteral("No se pudo leer la forma de onda de este archivo."));

    // A file dropped on the page replaces this one too.
    drop_files(&view, {kC});
    // Dropped on the page as a whole, because the drop zone is hidden while a file is loaded.
    QCOMPARE(view.file_path, kC);
    QCOMPARE(view.waveform->message(), QStringLiteral("Leyendo la forma de onda…"));
    // Nothing was played, so nothing to play with was made.
    QVERIFY(!view.player());
}

void ViewsTest::trim_play_without_audio_output_says_so()
{
    TrimView view;
    view._on_files({kB});
    view.set_durations({kB}, {10.0});
    QCOMPARE(view.play_btn->text(), QStringLiteral("Reproducir selección"));
    // Refused times are said, and nothing is played.
    view.end_edit->setText(QStringLiteral("x"));
    // The times are checked before a player is made, so refused ones leave player() null on any
    // machine.
    view.play_btn->click();
    QVERIFY(view.times_label->isVisibleTo(&view));
    QVERIFY(!view.player());

    view.end_edit->setText(QStringLiteral("0:02"));
    view.play_btn->click();
    // Either branch can run, depending on the machine. In both the page has to give a reason in
    // words, and the button has to be back at its first text.
    if (TrimView::_has_audio_output()) {
        // A real device: the player is made on this first press, and the
        // file (not found here) fails in words on the page.
        QVERIFY(view.player());
        // The player reports a file it cannot open some time after the press, so the message is
        // waited for.
        QTRY_VERIFY(view.play_label->isVisibleTo(&view));
        QVERIFY2(view.play_label->text().startsWith(QStringLiteral("No se pudo reproducir la selección: ")),
                 qPrintable(view.play_label->text()));
    } else {
        QVERIFY(!view.player());
        QVERIFY(view.play_label->isVisibleTo(&view));
        QCOMPARE(view.play_label->text(), QStringLiteral("No hay ninguna salida de audio en este equipo: no se puede "
                                                         "reproducir la selección."));
    }
    QCOMPARE(view.play_btn->text(), QStringLiteral("Reproducir selección"));
    // The page still works.
    QSignalSpy spy(&view, &TrimView::requested);
    // A failed playback must not stand in the way of cutting: the times are still good, so the
    // request goes out.
    view.go->click();
    QCOMPARE(spy.size(), 1);
}

void ViewsTest::trim_first_play_starts_at_the_selection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A real file of 12 seconds, because positions come only from something that is really
    // decoded. The selection from 4 to 5 lies well inside it, with sound on both sides.
    const QString tone = make_tone(dir.path(), QStringLiteral("tone.wav"), 12.0);
    QVERIFY(!tone.isEmpty());
    TrimView view;
    // Played whether or not this machine has an audio device: GStreamer's
    // player runs without one, and where no player can, the test says so.
    view.m_output_required = false;
    view._on_files({tone});
    view.set_durations({tone}, {12.0});
    view.start_edit->setText(QStringLiteral("0:04"));
    view.end_edit->setText(QStringLiteral("0:05"));

    // The two presses take different ways: the first makes the player and loads the file, the
    // second finds both ready. A start position set before loading is done could be lost on the
    // first one alone.
    for (const char *press : {"first press after loading", "second press"}) {
        // Where the player says it is while it plays.
        QList<qint64> heard;
        view.play_btn->click();
        QMediaPlayer *player = view.player();
        QVERIFY(player);
        QCOMPARE(view.play_btn->text(), QStringLiteral("Detener"));
        // Notes positions while the player says it is playing, which leaves out reports made when
        // it loads or is set to its start.
        const QMetaObject::Connection watch =
            connect(player, &QMediaPlayer::positionChanged, player, [&heard, player](qint64 msecs) {
                if (player->playbackState() == QMediaPlayer::PlayingState)
                    heard << msecs;
            });
        // Ends on the first position heard or on a reported problem, so a machine that cannot play
        // skips the test without waiting the whole 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty() || view.m_play_problem != TrimView::PlayProblem::None, 10000);
        if (view.m_play_problem != TrimView::PlayProblem::None)
            QSKIP(qPrintable(QStringLiteral("Qt Multimedia cannot play here: ") + view.play_label->text()));
        // It stops at the selection's end by itself.
        QTRY_COMPARE_WITH_TIMEOUT(player->playbackState(), QMediaPlayer::StoppedState, 10000);
        // The lambda refers to the list of this round, which is destroyed at the end of the loop
        // body while the player lives on. Left connected, the next press would write into a list
        // that is gone.
        disconnect(watch);
        QCOMPARE(view.play_btn->text(), QStringLiteral("Reproducir selección"));
        // Reports come a few times a second, and the one that stops it may be
        // past the end (stopping reports 0:00 last, still as playing).
        const qint64 first = heard.constFirst();
        // The largest value, not the last: the last report may be the return to 0.
        const qint64 furthest = *std::max_element(heard.cbegin(), heard.cend());
        // The selection is 4000 to 5000 ms. A first report below 4000 means that playing began
        // before the selection; 7000 leaves room for a late stop, yet fails if the file ran on to
        // its end at 12000.
        QVERIFY2(first >= 4000 && first < 5000 && furthest < 7000,
                 qPrintable(QStringLiteral("%1: heard from %2 to %3 ms")
                                .arg(QLatin1String(press))
                                .arg(first)
                                .arg(furthest)));
    }
}

// ---- merge -----------------------------------------------------------------

void ViewsTest::merge_keeps_duplicates_in_the_request()
{
    MergeView view;
    // Without files there is nothing to merge, so the button is out of sight and not just
    // disabled.
    QVERIFY(view.merge_btn->isHidden());
    choose_files(view.drop, {kA, kB, kA});
    QVERIFY(view.drop->isHidden());
    QVERIFY(view.list_frame->isVisibleTo(&view));
    QVERIFY(view.merge_btn->isVisibleTo(&view));
    QCOMPARE(view.file_list->count(), 3);
    QCOMPARE(view.file_list->item(2)->text(), QStringLiteral("a.mp3"));
    // The row shows the name alone and keeps the whole path in the user role, which tells apart
    // files of the same name from different folders.
    QCOMPARE(view.file_list->item(2)->data(Qt::UserRole).toString(), kA);

    QSignalSpy spy(&view, &MergeView::requested);
    view._merge();
    // The repeated file has to arrive twice and in its place: joining a piece twice is a normal
    // wish here, unlike on the pages that treat each file once.
    COMPARE_REQUEST(only_request<MergeRequest>(spy), (MergeRequest{
                                                         .files = {kA, kB, kA},
                                                         .output_format = AudioFormat::MP3,
                                                         .bitrate = 192000,
                                                     }));
}

void ViewsTest::merge_reordering_reaches_the_request()
{
    MergeView view;
    view._on_files({kA, kB, kC});
    view.file_list->setCurrentRow(0);
    // Row 0 goes down one: a, b, c becomes b, a, c. The selection goes with the file to row 1, so
    // pressing again would move the same one.
    view.down_btn->click();
    QCOMPARE(view.file_list->currentRow(), 1);
    QCOMPARE(view.files, QStringList({kB, kA, kC}));

    // Row 2 is now c; moved up it gives b, c, a. Removing row 0 after that leaves c, a, which the
    // request must carry in this order.
    view.file_list->setCurrentRow(2);
    view.up_btn->click();
    QCOMPARE(view.file_list->currentRow(), 1);
    QCOMPARE(view.files, QStringList({kB, kC, kA}));

    view.file_list->setCurrentRow(0);
    view.remove_btn->click();
    QCOMPARE(view.files, QStringList({kC, kA}));

    // The list shows the same order as the request will carry.
    for (int i = 0; i < view.files.size(); ++i)
        QCOMPARE(view.file_list->item(i)->data(Qt::UserRole).toString(), view.files.at(i));
    QSignalSpy spy(&view, &MergeView::requested);
    view.merge_btn->click();
    QCOMPARE(only_request<MergeRequest>(spy).files, QStringList({kC, kA}));
}

void ViewsTest::merge_move_at_the_edges_changes_nothing()
{
    MergeView view;
    view._on_files({kA, kB, kC});
    const QStringList order{kA, kB, kC};
    // No row is current. The slots are called directly, since the buttons are disabled in this
    // state and a click would not reach them.
    view.file_list->setCurrentRow(-1);
    view._move_up();
    view._move_down();
    view._remove_selected();
    QCOMPARE(view.files, order);
    view.file_list->setCurrentRow(0);
    view._move_up();
    QCOMPARE(view.files, order);
    QCOMPARE(view.file_list->currentRow(), 0);
    // At the last row, as at the first, the selection must stay as well as the order; a wrong row
    // would make the next press act on another file.
    view.file_list->setCurrentRow(2);
    view._move_down();
    QCOMPARE(view.files, order);
    QCOMPARE(view.file_list->currentRow(), 2);
}

void ViewsTest::merge_row_buttons_act_only_where_they_can_data()
{
    QTest::addColumn<int>("row");  // the current row of three; -1: none
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("remove");
    QTest::newRow("nothing chosen") << -1 << false << false << false;
    QTest::newRow("the first") << 0 << false << true << true;
    QTest::newRow("one in the middle") << 1 << true << true << true;
    QTest::newRow("the last") << 2 << true << false << true;
}

void ViewsTest::merge_row_buttons_act_only_where_they_can()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, remove);
    MergeView view;
    view._on_files({kA, kB, kC});
    // Setting the row is enough to update the three buttons; no click is needed.
    view.file_list->setCurrentRow(row);
    QCOMPARE(view.up_btn->isEnabled(), up);
    QCOMPARE(view.down_btn->isEnabled(), down);
    QCOMPARE(view.remove_btn->isEnabled(), remove);

    // The buttons follow the row as it moves, and the list as it shrinks.
    if (down) {
        view.down_btn->click();
        QCOMPARE(view.file_list->currentRow(), row + 1);
        QCOMPARE(view.up_btn->isEnabled(), true);
        // The file is now at row + 1, and it can go further down only if a row follows: from row 0
        // it can, from row 1 it has reached the last of the three.
        QCOMPARE(view.down_btn->isEnabled(), row + 2 < 3);
    }
    view.file_list->setCurrentRow(0);
    // Removes the first row and then the last one each time, so the buttons are followed through
    // every size of the list down to none.
    while (!view.files.isEmpty()) {
        QVERIFY(view.remove_btn->isEnabled());
        view.remove_btn->click();
        if (!view.files.isEmpty())
            view.file_list->setCurrentRow(view.file_list->count() - 1);
    }
    QVERIFY(!view.up_btn->isEnabled());
    QVERIFY(!view.down_btn->isEnabled());
    QVERIFY(!view.remove_btn->isEnabled());
}

void ViewsTest::merge_remove_last_entry_returns_to_empty_state()
{
    MergeView view;
    view._on_files({kA});
    view.file_list->setCurrentRow(0);
    // The page has to return to its first state, with the drop zone back, or there would be no way
    // left to add files. The clear button below must lead to the same state.
    view._remove_selected();
    QVERIFY(view.files.isEmpty());
    QCOMPARE(view.file_list->count(), 0);
    QVERIFY(view.drop->isVisibleTo(&view));
    QVERIFY(view.list_frame->isHidden());
    QVERIFY(view.merge_btn->isHidden());

    view._on_files({kB, kC});
    view.clear_btn->click();
    QVERIFY(view.files.isEmpty());
    QVERIFY(view.drop->isVisibleTo(&view));
    QVERIFY(view.merge_btn->isHidden());
}

void ViewsTest::merge_offers_the_encoders_bitrates_data()
{
    // A format, the bit rate chosen after it (empty: none offered) and what
    // the request then carries.
    QTest::addColumn<AudioFormat>("format");
    QTest::addColumn<QString>("text");
    // The value expected in the request, 0 where the format has no bit rate.
    QTest::addColumn<int>("bitrate");
    QTest::newRow("mp3 128") << AudioFormat::MP3 << QStringLiteral("128 kbps") << 128000;
    QTest::newRow("mp3 320") << AudioFormat::MP3 << QStringLiteral("320 kbps") << 320000;
    QTest::newRow("opus 256") << AudioFormat::OPUS << QStringLiteral("256 kbps") << 256000;
    QTest::newRow("wav: no bit rate") << AudioFormat::WAV << QString() << 0;
    QTest::newRow("flac: no bit rate") << AudioFormat::FLAC << QString() << 0;
}

void ViewsTest::merge_offers_the_encoders_bitrates()
{
    QFETCH(AudioFormat, format);
    QFETCH(QString, text);
    QFETCH(int, bitrate);
    MergeView view;
    QCOMPARE(view.bitrate_combo->currentText(), QStringLiteral("192 kbps"));
    view._on_files({kA, kB});
    // Changing the format refills the list of bit rates, so it is done before one is chosen.
    view.format_combo->setCurrentIndex(index_of_format(view.format_combo, format));
    // What the encoder table allows for the format, and nothing for lossless.
    const QList<int> allowed = bitrate_choices(format, 0, 0);
    QCOMPARE(view.bitrate_combo->count(), allowed.size());
    // Compared value by value and in order with the encoder table, so a choice the encoder would
    // refuse cannot slip in.
    for (int i = 0; i < view.bitrate_combo->count(); ++i)
        QCOMPARE(view.bitrate_combo->itemData(i).toInt(), allowed.at(i));
    // A format without bit rates hides the list, as an empty one would only raise questions.
    QCOMPARE(view.bitrate_combo->isVisibleTo(&view), !allowed.isEmpty());
    if (!text.isEmpty()) {
        const int index = view.bitrate_combo->findText(text);
        QVERIFY(index >= 0);
        view.bitrate_combo->setCurrentIndex(index);
    }
    QSignalSpy spy(&view, &MergeView::requested);
    view._merge();
    COMPARE_REQUEST(only_request<MergeRequest>(spy), (MergeRequest{
                                                         .files = {kA, kB},
                                                         .output_format = format,
                                                         .bitrate = bitrate,
                                                     }));
}

void ViewsTest::merge_with_fewer_than_two_files_emits_nothing()
{
    MergeView view;
    QSignalSpy spy(&view, &MergeView::requested);
    // Tried with no file and then with one. The button is on screen from the first file, so the
    // check for two has to be in the slot itself; the empty arrival must not count as a second
    // file.
    view._merge();
    view._on_files({kA});
    QVERIFY(view.merge_btn->isVisibleTo(&view));
    view._merge();
    view._on_files({});
    view._merge();
    QCOMPARE(spy.size(), 0);
}

void ViewsTest::merge_total_adds_the_lengths_read()
{
    MergeView view;
    QSignalSpy wanted(&view, &MergeView::durationsWanted);
    QCOMPARE(view.total_label->text(), QStringLiteral("Duración total estimada: 0:00"));
    // Three entries but two different paths: the question lists each path once, while the total
    // below needs all three.
    view._on_files({kA, kB, kA});
    // Each path is asked for once; until the lengths arrive the line says so.
    QCOMPARE(wanted.size(), 1);
    QCOMPARE(wanted.first().at(0).toStringList(), QStringList({kA, kB}));
    QCOMPARE(view.total_label->text(), QStringLiteral("Duración total estimada: 0:00 (calculando…)"));
    // 61.5 + 120 + 61.5 = 243 seconds, shown as 4:03.
    view.set_durations({kA, kB}, {61.5, 120.0});
    // A file listed twice is joined, and counted, twice.
    QCOMPARE(view.total_label->text(), QStringLiteral("Duración total estimada: 4:03"));
    view._on_files({QStringLiteral("/music/broken.mp3")});
    // A length of 0 means that it could not be read. The file stays in the list, adds nothing to
    // the total, and the line says that it was left out.
    view.set_durations({QStringLiteral("/music/broken.mp3")}, {0.0});
    QCOMPARE(view.total_label->text(),
             QStringLiteral("Duración total estimada: 4:03, sin contar 1 archivo cuya duración no se pudo leer"));
    // Dragging rows reorders the join: the list's model moves, the files follow.
    QVERIFY(view.file_list->model()->moveRow(QModelIndex(), 3, QModelIndex(), 0));
    // The fourth row went to the top. A drag moves rows in the list's own model, so the page has
    // to take its file order from there, or the request would keep the old one.
    QCOMPARE(view.files, QStringList({QStringLiteral("/music/broken.mp3"), kA, kB, kA}));
    // A language change rebuilds the line from the list, not from the old text.
    view.total_label->clear();
    // The label was emptied first, so its words can only come from a rebuild; switching there and
    // back makes one happen and ends in Spanish again.
    apply_language(QStringLiteral("en"));
    apply_language(QStringLiteral("es"));
    QCOMPARE(view.total_label->text(),
             QStringLiteral("Duración total estimada: 4:03, sin contar 1 archivo cuya duración no se pudo leer"));
    view._clear();
    apply_language(QStringLiteral("es"));
    // Counts again with the list empty: no sum, no waiting and no note about the unreadable file
    // may be left over.
    view._update_total();
    QCOMPARE(view.total_label->text(), QStringLiteral("Duración total estimada: 0:00"));
}

// ---- extract and volume ----------------------------------------------------

void ViewsTest::extract_request_and_video_mode()
{
    ExtractView view;
    // In this mode the drop zone takes videos as well as audio files, where the other pages take
    // audio.
    QVERIFY(view.drop->video_mode());
    const QString video = QStringLiteral("/videos/clip.mkv");
    const QString audio = QStringLiteral("/videos/voice.MP3");
    // The text file is filtered out by its extension, and the capitals in ".MP3" must not matter.
    drop_files(view.drop, {video, audio, QStringLiteral("/videos/notes.txt")});
    QCOMPARE(view.files, QStringList({video, audio}));
    QCOMPARE(view.count_label->text(), file_count_text(2));
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::M4A));
    view.br->setCurrentIndex(view.br->findText(QStringLiteral("128 kbps")));
    QSignalSpy spy(&view, &ExtractView::requested);
    view.go->click();
    // Before the files are probed nothing is known about their tracks, so the request names the
    // first track and carries no track counts.
    COMPARE_REQUEST(only_request<ExtractRequest>(spy), (ExtractRequest{
                                                           .files = {video, audio},
                                                           .output_format = AudioFormat::M4A,
                                                           .bitrate = 128000,
                                                           .track = ExtractView::FIRST_TRACK,
                                                       }));

    // Once probed: a video with two tracks, and a file without audio, which
    // is left out of the request instead of failing in the run.
    VideoProbeRecord two{.path = video};
    // The second stream has no language, so the list of tracks must cope with one that is not
    // named.
    two.audio_streams = {AudioStreamRecord{.index = 1, .codec = QStringLiteral("aac"), .channels = 2,
                                           .language = QStringLiteral("spa")},
                         AudioStreamRecord{.index = 2, .codec = QStringLiteral("ac3"), .channels = 6}};
    // The three answers match the three paths by position. The second file has no audio streams,
    // and the third has no answer at all and is not in this page's list.
    view.set_tracks({video, audio, QStringLiteral("/videos/gone.mkv")}, {two, VideoProbeRecord{.path = audio}, std::nullopt});
    QVERIFY(!view.track_notice->isHidden());
    QCOMPARE(view.track_combo->count(), 4);  // first, track 1, track 2, every track
    view.track_combo->setCurrentIndex(view.track_combo->findData(ExtractView::EVERY_TRACK));
    view.go->click();
    // Takes the newest signal, since the spy still holds the earlier request. With every track
    // chosen, the silent file is left out and the counts have one entry for each file that
    // remains, here 2.
    COMPARE_REQUEST(spy.takeLast().at(0).value<OperationRequest>(),
                    OperationRequest(ExtractRequest{
                        .files = {video},
                        .output_format = AudioFormat::M4A,
                        .bitrate = 128000,
                        .track = ExtractView::FIRST_TRACK,
                        .all_tracks = true,
                        .track_counts = {2},
                    }));
    view.track_combo->setCurrentIndex(view.track_combo->findData(1));
    view.go->click();
    const OperationRequest second = spy.takeLast().at(0).value<OperationRequest>();
    // Checked first because std::get() throws when the variant holds another kind of request.
    QVERIFY(std::holds_alternative<ExtractRequest>(second));
    QCOMPARE(std::get<ExtractRequest>(second).track, 1);

    // Nothing left with audio: nothing is asked for, and the notice says why.
    ExtractView silent_only;
    drop_files(silent_only.drop, {audio});
    // A probe without audio streams for the only file, so the request would have no files left.
    silent_only.set_tracks({audio}, {VideoProbeRecord{.path = audio}});
    QSignalSpy silent_spy(&silent_only, &ExtractView::requested);
    silent_only.go->click();
    QCOMPARE(silent_spy.count(), 0);
    // The notice names the file, so the user can see which one is the reason.
    QVERIFY2(silent_only.track_notice->text().contains(QLatin1String("voice.MP3")), qPrintable(silent_only.track_notice->text()));
}

void ViewsTest::extract_and_volume_hide_drop_until_cleared()
{
    ExtractView extract;
    VolumeView volume;
    // The type is spelled out because the two addresses have different types, from which no common
    // list type would be deduced.
    for (BatchView *view : std::initializer_list<BatchView *>{&extract, &volume}) {
        QSignalSpy files_spy(view, &BatchView::filesSelected);
        QVERIFY(!view->go->isEnabled());
        QVERIFY(view->list_frame->isHidden());
        view->_on_files({kA, kA, kB, kC});
        QCOMPARE(view->files, QStringList({kA, kB, kC}));
        QCOMPARE(view->count_label->text(), file_count_text(3));
        // As on the convert page, the signal passes on the arrival with its repeat while the page
        // lists the file once.
        QCOMPARE(files_spy.at(0).at(0).toStringList(), QStringList({kA, kA, kB, kC}));
        QVERIFY(view->drop->isHidden());
        QVERIFY(view->list_frame->isVisibleTo(view));
        QVERIFY(view->go->isEnabled());

        view->clear_btn->click();
        QVERIFY(view->files.isEmpty());
        QCOMPARE(view->file_list->count(), 0);
        QVERIFY(view->drop->isVisibleTo(view));
        QVERIFY(view->list_frame->isHidden());
        QVERIFY(!view->go->isEnabled());
        // The count is not rewritten by a clear, as it is hidden with the list; the next arrival
        // sets it, which is checked below.
        QCOMPARE(view->count_label->text(), file_count_text(3));
        QCOMPARE(files_spy.size(), 1);

        view->_on_files({kB});
        QCOMPARE(view->count_label->text(), file_count_text(1));

        // An empty arrival on an empty page keeps the drop zone reachable.
        view->_clear();
        view->_on_files({});
        QVERIFY(view->drop->isVisibleTo(view));
    }
    QSignalSpy extract_spy(&extract, &ExtractView::requested);
    QSignalSpy volume_spy(&volume, &VolumeView::requested);
    // Both pages are empty by now, and their buttons are disabled, so the slots are called
    // directly to test their own check.
    extract._extract();
    volume._apply();
    QCOMPARE(extract_spy.size(), 0);
    QCOMPARE(volume_spy.size(), 0);
}

void ViewsTest::batch_pages_remove_rows_and_add_files_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("extension");
    QTest::newRow("convert") << QStringLiteral("convert") << QStringLiteral(".flac");
    QTest::newRow("volume") << QStringLiteral("volume") << QStringLiteral(".mp3");
    QTest::newRow("extract") << QStringLiteral("extract") << QStringLiteral(".mp4");
}

void ViewsTest::batch_pages_remove_rows_and_add_files()
{
    QFETCH(QString, page);
    QFETCH(QString, extension);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    // Makes four empty files. The first three fill the page and the fourth is kept for the add
    // button.
    for (const QString &stem : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}) {
        paths.append(dir.filePath(stem + extension));
        QFile file(paths.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Held through the base class, so one test covers the list handling that the three pages
    // share.
    std::unique_ptr<BatchView> view;
    if (page == QLatin1String("convert"))
        view = std::make_unique<ConvertView>();
    else if (page == QLatin1String("volume"))
        view = std::make_unique<VolumeView>();
    else
        view = std::make_unique<ExtractView>();
    view->show();
    // The Delete key below needs keyboard focus, and for that the window must be active and not
    // just visible.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    view->add_files(paths.mid(0, 3));

    // Nothing chosen: nothing to remove.
    QVERIFY(!view->remove_btn->isEnabled());
    view->file_list->setCurrentRow(1);
    QVERIFY(view->remove_btn->isEnabled());
    // Row 1 of a, b, c is removed, so a and c stay and their order does not change.
    view->remove_btn->click();
    QCOMPARE(view->files, QStringList({paths.at(0), paths.at(2)}));
    QCOMPARE(view->file_list->count(), 2);
    QCOMPARE(view->count_label->text(), file_count_text(2));

    // The Delete key on the list does the same.
    view->file_list->setFocus();
    view->file_list->setCurrentRow(0);
    // Acts on the chosen row as the button does: a is removed and c is left, which keeps the start
    // button enabled.
    QTest::keyClick(view->file_list, Qt::Key_Delete);
    QCOMPARE(view->files, QStringList({paths.at(2)}));
    QCOMPARE(view->file_list->count(), 1);
    QVERIFY(view->go->isEnabled());

    // With files in, the drop zone may be gone: the list adds more itself.
    QVERIFY(view->add_btn->isVisible());
    // The file dialog itself is tested with the drop zone's; here it answers.
    view->choose_files = [&paths] { return QStringList{paths.at(3)}; };
    // The new file goes after the one that stayed, and the count is taken from the list: 2.
    view->add_btn->click();
    QCOMPARE(view->files, QStringList({paths.at(2), paths.at(3)}));
    QCOMPARE(view->file_list->count(), 2);
    QCOMPARE(view->count_label->text(), file_count_text(2));

    // Removing every row leaves the page as a clear does.
    view->file_list->selectAll();
    // Both rows are removed by one press, so removal must not stop after the current row or lose
    // its place when rows shift.
    view->remove_btn->click();
    QVERIFY(view->files.isEmpty());
    QVERIFY(view->drop->isVisible());
    QVERIFY(view->list_frame->isHidden());
    QVERIFY(!view->go->isEnabled());
}

void ViewsTest::volume_gain_spin_limits_and_steps()
{
    VolumeView view;
    QDoubleSpinBox *spin = view.gain_spin;
    QCOMPARE(spin->value(), 0.0);
    QCOMPARE(spin->minimum(), -20.0);
    QCOMPARE(spin->maximum(), 20.0);
    QCOMPARE(spin->decimals(), 1);

    // One step is 0.5 dB; three steps down from there give 0.5 - 1.5 = -1.0.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 0.5);
    spin->stepBy(-3);
    QCOMPARE(spin->value(), -1.0);
    spin->setValue(19.8);
    // A step would lead to 20.3, so it stops at the limit of 20 instead of being refused.
    spin->stepBy(1);
    QCOMPARE(spin->value(), 20.0);
    spin->stepBy(4);
    QCOMPARE(spin->value(), 20.0);
    spin->setValue(-19.9);
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), -20.0);
    // A further press at the limit changes nothing, and the value does not wrap round to the other
    // end.
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), -20.0);

    // Typed values may be any tenth; more decimals round to one.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("3.7"));
    // Takes the typed text as the value at once, as Enter or leaving the field would.
    spin->interpretText();
    QCOMPARE(spin->value(), 3.7);
    // Values set from code follow the same rules: 2.46 is rounded to 2.5, and the 75 below is cut
    // to 20.
    spin->setValue(2.46);
    QCOMPARE(spin->value(), 2.5);
    spin->setValue(75.0);
    QCOMPARE(spin->value(), 20.0);

    // Another mode disables the gain without resetting it.
    view.normalize_check->setChecked(true);
    // The value is kept while the field is off, so a user who tries another mode finds the old
    // gain on coming back.
    QVERIFY(!spin->isEnabled());
    view.gain_radio->setChecked(true);
    QVERIFY(spin->isEnabled());
    QCOMPARE(spin->value(), 20.0);
}

void ViewsTest::volume_request_carries_each_mode_and_its_settings()
{
    VolumeView view;
    QVERIFY(view.gain_radio->isChecked());
    QVERIFY(!view.normalize_check->isChecked());
    QCOMPARE(view.normalize_check->toolTip(), QStringLiteral("Ajusta el volumen al nivel objetivo sin distorsión"));
    choose_files(view.drop, {kA, kB});
    QSignalSpy spy(&view, &VolumeView::requested);

    view.gain_spin->setValue(2.5);
    view.go->click();
    // The target is filled in although it is not used in this mode; normalize is what tells
    // whether it counts.
    COMPARE_REQUEST(only_request<VolumeRequest>(spy), (VolumeRequest{
                                                          .files = {kA, kB},
                                                          .gain_db = 2.5,
                                                          .normalize = false,
                                                          .target_lufs = -16.0,
                                                          .album = false,
                                                          .replaygain = false,
                                                          .output_format = AudioFormat::MP3,
                                                          .bitrate = 192000,
                                                      }));

    // The target and album mode are chosen only for normalization, -16 LUFS until then.
    QVERIFY(!view.target_combo->isEnabled());
    QVERIFY(!view.album_check->isEnabled());
    QCOMPARE(view.target_combo->currentText(), QStringLiteral("−16 LUFS: pódcasts (recomendado)"));
    view.normalize_check->setChecked(true);
    // One mode at a time: normalizing leaves no gain to set, and none is sent.
    QVERIFY(!view.gain_radio->isChecked());
    QVERIFY(!view.gain_spin->isEnabled());
    QVERIFY(view.target_combo->isEnabled());
    QCOMPARE(view.target_combo->count(), 3);
    // The last of the three targets, whose text is checked below and which the request must carry
    // as -23.
    view.target_combo->setCurrentIndex(2);
    QVERIFY(view.album_check->isEnabled());
    view.album_check->setChecked(true);
    QCOMPARE(view.target_combo->currentText(), QStringLiteral("−23 LUFS: radio y televisión"));
    // Set while the field is off. The request for normalization must still say 0.0, and the 6.0
    // comes back in the last part of the test.
    view.gain_spin->setValue(6.0);
    view.br->setCurrentIndex(view.br->findData(320000));
    view.fmt->setCurrentIndex(index_of_format(view.fmt, AudioFormat::FLAC));
    // Changing to FLAC empties the list of bit rates, so the 320 kbps chosen just before is not
    // sent.
    QCOMPARE(view.br->count(), 0);
    spy.clear();
    view.go->click();
    COMPARE_REQUEST(only_request<VolumeRequest>(spy), (VolumeRequest{
                                                          .files = {kA, kB},
                                                          .gain_db = 0.0,
                                                          .normalize = true,
                                                          .target_lufs = -23.0,
                                                          .album = true,
                                                          .replaygain = false,
                                                          .output_format = AudioFormat::FLAC,
                                                          .bitrate = 0,  // FLAC has none
                                                      }));

    // ReplayGain tags leave the level alone and encode nothing: gain,
    // target, format and quality are off; album values can still be asked for.
    view.replaygain_check->setChecked(true);
    // Choosing one mode switches off the other, as the three exclude each other.
    QVERIFY(!view.normalize_check->isChecked());
    QVERIFY(!view.gain_spin->isEnabled());
    QVERIFY(!view.target_combo->isEnabled());
    QVERIFY(!view.fmt->isEnabled());
    QVERIFY(!view.br->isEnabled());
    QVERIFY(view.album_check->isEnabled());
    spy.clear();
    view.go->click();
    const VolumeRequest tags_only = only_request<VolumeRequest>(spy);
    QCOMPARE(tags_only.replaygain, true);
    QCOMPARE(tags_only.normalize, false);
    QCOMPARE(tags_only.gain_db, 0.0);
    // The album box was ticked for normalization and keeps its tick here, where it has a meaning
    // too.
    QCOMPARE(tags_only.album, true);

    // Back to a fixed gain: its value is still there, the others are off.
    view.gain_radio->setChecked(true);
    QVERIFY(view.gain_spin->isEnabled() && view.fmt->isEnabled());
    QVERIFY(!view.target_combo->isEnabled() && !view.album_check->isEnabled());
    spy.clear();
    view.go->click();
    const VolumeRequest gain_only = only_request<VolumeRequest>(spy);
    // The gain that was set while another mode was on is used now that its own mode is back.
    QCOMPARE(gain_only.gain_db, 6.0);
    QCOMPARE(gain_only.normalize, false);
    QCOMPARE(gain_only.replaygain, false);
    // With a fixed gain there are no album values to work out, so the request says false although
    // the box was ticked for the earlier modes.
    QCOMPARE(gain_only.album, false);
}

// ---- languages -------------------------------------------------------------

void ViewsTest::language_switch_keeps_counts_and_selections()
{
    ConvertView convert;
    ExtractView extract;
    MergeView merge;
    convert._on_files({kA, kB, kC});
    convert.fmt->setCurrentIndex(index_of_format(convert.fmt, AudioFormat::OGG));
    convert.br->setCurrentIndex(convert.br->findData(320000));
    convert.ch->setCurrentIndex(convert.ch->findData(2));
    // The current row is among the choices to keep: a rebuild that refilled the list would lose
    // it.
    convert.file_list->setCurrentRow(1);
    extract._on_files({kA});
    merge._on_files({kA, kB});
    merge.bitrate_combo->setCurrentIndex(merge.bitrate_combo->findData(320000));

    // The exact English and Portuguese words are checked against the
    // catalogues in test_translated_window; here every switch must rebuild
    // the state-dependent texts and keep every choice.
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("pt"), QStringLiteral("es")}) {
        // The labels are emptied before each switch, so words found afterwards were written by the
        // switch. Without this an unchanged old text could pass for a rebuilt one.
        convert.count_label->clear();
        extract.count_label->clear();
        merge.total_label->clear();
        apply_language(code);
        QCOMPARE(convert.count_label->text(), file_count_text(3));
        QCOMPARE(extract.count_label->text(), file_count_text(1));
        QVERIFY(!merge.total_label->text().isEmpty());
        // No lengths were given to this page, so in each of the three languages the line has to
        // end with the note that they are being worked out.
        QVERIFY(merge.total_label->text().contains(QStringLiteral("…)")));  // lengths still being read
        QCOMPARE(convert.fmt->currentData().value<AudioFormat>(), AudioFormat::OGG);
        QCOMPARE(convert.br->currentData().toInt(), 320000);
        QCOMPARE(convert.ch->currentData().toInt(), 2);
        QCOMPARE(convert.file_list->currentRow(), 1);
        // The file names must come through the switch unchanged, and so must the whole list of
        // paths below.
        QCOMPARE(convert.file_list->item(2)->text(), QStringLiteral("c.flac"));
        QCOMPARE(convert.files, QStringList({kA, kB, kC}));
        QCOMPARE(merge.bitrate_combo->currentText(), QStringLiteral("320 kbps"));
    }
    QCOMPARE(convert.ch->currentText(), QStringLiteral("Estéreo"));
    QCOMPARE(merge.total_label->text(), QStringLiteral("Duración total estimada: 0:00 (calculando…)"));

    // An arrival after a switch is counted from the new list.
    apply_language(QStringLiteral("en"));
    // Three files were listed, so this makes 4. A page that added to the number in its label
    // instead of counting its list could go wrong after a switch.
    convert._on_files({QStringLiteral("/music/d.ogg")});
    QCOMPARE(convert.count_label->text(), file_count_text(4));
    apply_language(QStringLiteral("es"));
    QCOMPARE(convert.count_label->text(), file_count_text(4));

    // Requests built after the switches carry the same values as before.
    QSignalSpy convert_spy(&convert, &ConvertView::requested);
    QSignalSpy merge_spy(&merge, &MergeView::requested);
    convert._convert();
    merge._merge();
    // The list entries have new words by now, so the request must be built from the values stored
    // with them and not from their texts.
    const ConversionSettings convert_request = only_request<ConvertRequest>(convert_spy).settings;
    QCOMPARE(convert_request.output_format, AudioFormat::OGG);
    QCOMPARE(convert_request.bitrate, 320000);
    QCOMPARE(convert_request.channels, 2);
    QCOMPARE(only_request<MergeRequest>(merge_spy).bitrate, 320000);
}

void ViewsTest::language_switch_translates_labels_but_not_file_names()
{
    TrimView trim;
    MetadataView metadata;
    // A file name that is also a text of the interface.
    const QString odd = QStringLiteral("/music/Convertir audio");
    // The name shown has no extension and equals a Spanish label. A switch that looked up the
    // words on screen would translate it as if it were one.
    trim._on_files({odd});
    metadata._on_files({odd});
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("es")}) {
        apply_language(code);
        QCOMPARE(trim.file_label->text(), QStringLiteral("Convertir audio"));
        // The words before the path change with the language, so the test looks only at the end of
        // the line inside the loop and compares the whole in Spanish afterwards.
        QVERIFY2(trim.info_label->text().endsWith(odd), qPrintable(trim.info_label->text()));
        QCOMPARE(metadata.file_label->text(), QStringLiteral("Convertir audio"));
    }
    QCOMPARE(trim.info_label->text(), QStringLiteral("Archivo: ") + odd);
    // The labels themselves did follow the switch, and after English they are back in Spanish.
    QCOMPARE(metadata.title_edit->placeholderText(), QStringLiteral("Título"));
    QCOMPARE(metadata.track_edit->placeholderText(), QStringLiteral("Pista"));
}

// Builds the QApplication that the widgets need and runs the test slots. The .moc include after it
// is required because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(ViewsTest)
#include "test_views.moc"
