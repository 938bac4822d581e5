// Output names from tags: what a pattern refuses, what it makes of tags that
// are missing, that hold characters a file system refuses, that would climb
// out of the output folder, or that are longer than a name may be; and the
// fields read from real files.

#include "core/base/translations.h"
#include "core/planning/name_pattern.h"
#include "support/media.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

using namespace kelvanta;

namespace {

// "key=value" entries, as UTF-8 literals.
QStringList kv(std::initializer_list<const char *> entries)
{
    QStringList list;
    for (const char *entry : entries)
        list << QString::fromUtf8(entry);
    return list;
}

// Turns "key=value" entries into the struct that expand() takes. Each entry is cut at its first
// '=', and the rest is kept whole: "title=a=b" gives the key "title" and the value "a=b". A
// repeated key keeps its last value, and a key that no field below asks for is ignored without a
// word, so a misspelt one in a row acts as a missing tag.
NameFields fields_from(const QStringList &entries)
{
    QVariantMap map;
    for (const QString &entry : entries)
        map.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    // A key that is not in the map reads as an empty string, which is how these tests spell a
    // missing tag.
    const auto text = [&map](const char *key) { return map.value(QString::fromLatin1(key)).toString(); };
    // The stem is the one field with a default, looked up with contains() so that only a row
    // without a "stem=" entry gets "01 intro". The rows that expect that name in a path rely on
    // it.
    return NameFields{.artist = text("artist"),
                      .albumartist = text("albumartist"),
                      .album = text("album"),
                      .title = text("title"),
                      .track = text("track"),
                      .disc = text("disc"),
                      .year = text("year"),
                      .genre = text("genre"),
                      .stem = map.contains(QStringLiteral("stem")) ? text("stem") : QStringLiteral("01 intro")};
}

// Shared by the shape, expansion and language tests, so a change here moves the expected paths of
// many rows. {albumartist} has no fallback to {artist} in it; the rows that need one write their
// own pattern.
const QString kLibrary = QStringLiteral("{albumartist}/{album}/{track:02} - {title}");

}  // namespace

// Qt Test pairs the slots by name: it calls x_data() first, then runs x() once for each row added
// there. The last slot has no table and works on files it makes itself. The tests share no state,
// so they can run alone or in any order.
class NamePatternTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void patterns_are_refused_with_a_reason_data();
    void patterns_are_refused_with_a_reason();
    void pattern_shape_data();
    void pattern_shape();
    void expansion_data();
    void expansion();
    void stand_ins_speak_the_language_data();
    void stand_ins_speak_the_language();
    void fields_are_read_from_the_file();
};

void NamePatternTest::patterns_are_refused_with_a_reason_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("says");  // the error names this
    // The error names the field at fault, not the whole braces: for "{artist|composer}" in the
    // next row it is "{composer}", since "artist" is a known field.
    QTest::newRow("unknown field") << QStringLiteral("{albumartist}/{nope}") << QStringLiteral("{nope}");
    QTest::newRow("unknown fallback") << QStringLiteral("{artist|composer}") << QStringLiteral("{composer}");
    QTest::newRow("empty braces") << QStringLiteral("{}") << QStringLiteral("{}");
    // An empty alternative after the bar is reported in the same way as empty braces, as "{}".
    QTest::newRow("empty fallback") << QStringLiteral("{album|}") << QStringLiteral("{}");
    // Where the braces do not pair up, no single field can be named, so the error has to quote the
    // pattern as it was typed.
    QTest::newRow("unclosed brace") << QStringLiteral("{album/{title}") << QStringLiteral("{album/{title}");
    QTest::newRow("brace never closed") << QStringLiteral("{title") << QStringLiteral("{title");
    QTest::newRow("closing brace alone") << QStringLiteral("title}") << QStringLiteral("title}");
    QTest::newRow("doubled braces") << QStringLiteral("{{title}}") << QStringLiteral("{{title}}");
    QTest::newRow("width without zero") << QStringLiteral("{track:2}") << QStringLiteral("{track:2}");
    QTest::newRow("width not a number") << QStringLiteral("{track:0x}") << QStringLiteral("{track:0x}");
    QTest::newRow("parent folder") << QStringLiteral("../{album}/{title}") << QStringLiteral("..");
    // Looked for with its quotes, because a bare dot would also match the full stop of an
    // unrelated sentence.
    QTest::newRow("this folder") << QStringLiteral("{album}/./{title}") << QStringLiteral("«.»");
    // With no text to look for, this row and the next ask only that the pattern is refused and
    // that some reason is given.
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("only separators") << QStringLiteral("//") << QString();
}

void NamePatternTest::patterns_are_refused_with_a_reason()
{
    QFETCH(QString, pattern);
    QFETCH(QString, says);
    QString error;
    // parse() answers with an empty optional when it refuses a pattern; the reason comes through
    // the pointer, which other tests leave out.
    QVERIFY(!NamePattern::parse(pattern, &error));
    QVERIFY2(!error.isEmpty(), "a refused pattern says nothing");
    QVERIFY2(error.contains(says), qPrintable(QStringLiteral("no \"%1\" in: %2").arg(says, error)));
}

void NamePatternTest::pattern_shape_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("folders");
    QTest::addColumn<bool>("tags");
    // {stem} comes from the name of the input and not from its tags, so it does not count as using
    // tags.
    QTest::newRow("stem only") << QStringLiteral("{stem}") << false << false;
    QTest::newRow("library") << kLibrary << true << true;
    QTest::newRow("name from tags") << QStringLiteral("{track:02} {title}") << false << true;
    // Empty parts are dropped before folders are counted: "/{stem}//" has one part left, the file
    // name.
    QTest::newRow("doubled and leading separators add no folder") << QStringLiteral("/{stem}//") << false << false;
    // The literal holds one backslash. "Music" is plain text, so there is a folder but no tag.
    QTest::newRow("backslash is a separator too") << QStringLiteral("Music\\{stem}") << true << false;
}

void NamePatternTest::pattern_shape()
{
    QFETCH(QString, pattern);
    QFETCH(bool, folders);
    QFETCH(bool, tags);
    const std::optional<NamePattern> parsed = NamePattern::parse(pattern);
    // QVERIFY leaves the function when it fails, so the two lines below never reach into an empty
    // optional.
    QVERIFY(parsed);
    QCOMPARE(parsed->has_folders(), folders);
    QCOMPARE(parsed->uses_tags(), tags);
}

// Each row gives a pattern, the tags present, and the whole relative path expected. No translator
// is installed here, so the names for an unknown artist and album are the Spanish ones. The rows
// go from missing fields to dots, refused characters, numbers and finally length.
void NamePatternTest::expansion_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");  // with ".mp3"

    // "3/12" is cut to the number before the slash and then padded to two digits: "03".
    QTest::newRow("every field there")
        << kLibrary
        << kv({"albumartist=The Band", "album=First", "track=3/12", "title=Song"})
        << QStringLiteral("The Band/First/03 - Song.mp3");
    QTest::newRow("fallback to the next field")
        << QStringLiteral("{albumartist|artist}/{title}") << kv({"artist=Solo", "title=One"})
        << QStringLiteral("Solo/One.mp3");
    // Artist and album have a text to stand in for them, the title takes the stem, and the track
    // has neither: it goes, and its " - " goes with it.
    QTest::newRow("no tags: unknown artist and album, the stem for a title")
        << QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}") << QStringList{}
        << QStringLiteral("Artista desconocido/Álbum desconocido/01 intro.mp3");
    QTest::newRow("a title alone keeps no dash of the missing track")
        << kLibrary << kv({"title=Song"}) << QStringLiteral("Artista desconocido/Álbum desconocido/Song.mp3");
    // With a track present the dash stays, so the stem follows it as any title would: "04 - 01
    // intro".
    QTest::newRow("artist without a title: the stem for a title")
        << QStringLiteral("{albumartist|artist}/{album}/{track:02} - {title}") << kv({"artist=Solo", "track=4"})
        << QStringLiteral("Solo/Álbum desconocido/04 - 01 intro.mp3");
    QTest::newRow("blank and dot-only tags count as missing")
        << kLibrary << kv({"albumartist=   ", "album=...", "track= ", "title=.."})
        << QStringLiteral("Artista desconocido/Álbum desconocido/01 intro.mp3");
    QTest::newRow("a missing field in the middle keeps one separator")
        << QStringLiteral("{artist} - {album} - {title}") << kv({"artist=A", "title=C"})
        << QStringLiteral("A - Álbum desconocido - C.mp3");
    // The missing disc takes the "-" after it, and the missing year takes the blank and both
    // brackets, which leaves "05 Song".
    QTest::newRow("missing fields take the text around them")
        << QStringLiteral("{disc}-{track:02} {title} ({year})") << kv({"track=5", "title=Song"})
        << QStringLiteral("05 Song.mp3");
    QTest::newRow("missing fields between two present ones keep one separator")
        << QStringLiteral("{artist} - {genre} - {year} - {title}") << kv({"artist=A", "title=C"})
        << QStringLiteral("A - C.mp3");
    // A folder left with no text gets the stem, so the path keeps the depth that the pattern asked
    // for.
    QTest::newRow("a part of missing fields only is the stem")
        << QStringLiteral("{genre} {year}/{title}") << kv({"title=Song"}) << QStringLiteral("01 intro/Song.mp3");
    QTest::newRow("a leading dot of a tag makes no hidden name")
        << kLibrary << kv({"albumartist=.38 Special", "album=.5 The Gray Chapter", "title=.hidden"})
        << QStringLiteral("_38 Special/_5 The Gray Chapter/_hidden.mp3");
    // The order of steps shows here. Blanks are trimmed and missing fields dropped before the
    // first character is looked at, so a dot that only then comes first is still caught. One dot
    // is replaced, not the run: "...And" becomes "_..And".
    QTest::newRow("a leading dot after blanks and a dropped track")
        << QStringLiteral("{artist}/{track:02} - {title}") << kv({"artist=  .38 Special", "title=...And Justice"})
        << QStringLiteral("_38 Special/_..And Justice.mp3");
    // ".Song" comes after "01 - ", so its dot does not begin the name and is left as it is.
    QTest::newRow("a dot inside a name stays")
        << QStringLiteral("{artist}/{track:02} - {title}") << kv({"artist=Mr. .38", "track=1", "title=.Song"})
        << QStringLiteral("Mr. .38/01 - .Song.mp3");
    QTest::newRow("the pattern's own leading dot is the user's")
        << QStringLiteral(".{artist}/{title}") << kv({"artist=A", "title=.t"}) << QStringLiteral(".A/_t.mp3");
    // An album of "." counts as missing, and so does the title that is not given. The stem that
    // replaces it goes through the same rule for leading dots as a tag.
    QTest::newRow("a stem with a leading dot")
        << QStringLiteral("{album}/{title}") << kv({"album=.", "stem=.secret"})
        << QStringLiteral("Álbum desconocido/_secret.mp3");
    QTest::newRow("slash and backslash in tags make no folder")
        << QStringLiteral("{artist}/{title}") << kv({"artist=AC/DC", "title=Back\\in Black"})
        << QStringLiteral("AC_DC/Back_in Black.mp3");
    // Seven refused characters give seven underscores; neighbours are not merged and none is
    // dropped.
    QTest::newRow("reserved characters")
        << QStringLiteral("{title}") << kv({"title=a*b\"c<d>e|f:g?"}) << QStringLiteral("a_b_c_d_e_f_g_.mp3");
    // \x7f has to stay at the end of the literal: a hex escape takes in every hex digit that
    // follows it.
    QTest::newRow("control characters")
        << QStringLiteral("{title}") << kv({"title=line\nbreak\ttab\x7f"})
        << QStringLiteral("line_break_tab_.mp3");
    QTest::newRow("dot and dot-dot tags")
        << QStringLiteral("{album}/{title}") << kv({"album=..", "title=."})
        << QStringLiteral("Álbum desconocido/01 intro.mp3");
    // The blanks stand after the dots in "Best of...  ", so they have to go first for the dots to
    // be at the end.
    QTest::newRow("blanks around and dots at the end go")
        << QStringLiteral("{album}/{title}") << kv({"album=  Best of...  ", "title= x "})
        << QStringLiteral("Best of/x.mp3");
    QTest::newRow("year of a full date, disc and track numbers")
        << QStringLiteral("{year} {genre}/{disc}-{track:03}")
        << kv({"year=2019-05-01", "genre=Jazz", "disc=2/2", "track=007"})
        << QStringLiteral("2019 Jazz/2-007.mp3");
    QTest::newRow("a track that is no number keeps its text")
        << QStringLiteral("{track:02} {title}") << kv({"track=A1", "title=Side"})
        << QStringLiteral("A1 Side.mp3");
    QTest::newRow("stem field") << QStringLiteral("{artist|stem}") << kv({"stem=take 3"})
                                << QStringLiteral("take 3.mp3");
    // The pattern's own text is cleaned like the tags: "A: B?" becomes "A_ B_".
    QTest::newRow("pattern text with refused characters")
        << QStringLiteral("{artist}: {title}?") << kv({"artist=A", "title=B"})
        << QStringLiteral("A_ B_.mp3");

    // A file name keeps room for ".mp3" and " (99999)": 255 - 4 - 8 = 243 bytes.
    const QString kana = QString(100, QChar(0x3042));  // 3 bytes each: 300 bytes
    // 243 / 3 = 81 characters fit exactly.
    QTest::newRow("long title in a multi-byte script")
        << QStringLiteral("{title}") << QStringList{QStringLiteral("title=") + kana} << QString(81, QChar(0x3042)) + QStringLiteral(".mp3");
    // The two plain letters shift the pairs so that the limit falls inside one: byte 243 would be
    // an "e" whose accent no longer fits, and the cut has to step back to 242.
    QString accented = QStringLiteral("ab");
    for (int i = 0; i < 99; ++i)
        accented += QStringLiteral("e\u0301");  // 3 bytes a character: 299 bytes
    QString accented_cut = QStringLiteral("ab");
    for (int i = 0; i < 80; ++i)
        accented_cut += QStringLiteral("e\u0301");  // 242 bytes: one more would make 245
    QTest::newRow("a combining mark stays with its letter")
        << QStringLiteral("{title}") << QStringList{QStringLiteral("title=") + accented} << accented_cut + QStringLiteral(".mp3");
    // 243 / 4 leaves room for 60 whole characters, 240 bytes. A cut by UTF-16 units could split a
    // pair in two.
    QString faces;
    for (int i = 0; i < 80; ++i)
        faces += QString::fromUcs4(U"\U0001F600");  // 4 bytes, two UTF-16 units
    QString faces_cut;
    for (int i = 0; i < 60; ++i)
        faces_cut += QString::fromUcs4(U"\U0001F600");
    QTest::newRow("characters beyond 16 bits") << QStringLiteral("{title}") << QStringList{QStringLiteral("title=") + faces}
                                               << faces_cut + QStringLiteral(".mp3");
    // A folder gets no extension and no number, so it has all 255 bytes: 127 letters of 2 bytes
    // make 254, and one more would make 256.
    QTest::newRow("a folder takes 255 bytes")
        << QStringLiteral("{album}/{stem}") << QStringList{QStringLiteral("album=") + QString(200, QChar(0xE9)), QStringLiteral("stem=x")}
        << QString(127, QChar(0xE9)) + QStringLiteral("/x.mp3");
}

void NamePatternTest::expansion()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QString error;
    const std::optional<NamePattern> parsed = NamePattern::parse(pattern, &error);
    QVERIFY2(parsed, qPrintable(error));
    const QString got = parsed->expand(fields_from(fields), QStringLiteral(".mp3"));
    QCOMPARE(got, expected);
    // The limit is in bytes of UTF-8, not in characters: 127 accented letters have a size() of 127
    // but take 254 bytes.
    for (const QString &part : got.split(QLatin1Char('/')))
        QVERIFY2(part.toUtf8().size() <= NAME_MAX_BYTES, qPrintable(part));
}

void NamePatternTest::stand_ins_speak_the_language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Spanish") << QStringLiteral("es") << QStringLiteral("Artista desconocido/Álbum desconocido/01 intro.mp3");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Unknown artist/Unknown album/01 intro.mp3");
    QTest::newRow("Portuguese") << QStringLiteral("pt")
                                << QStringLiteral("Artista desconhecido/Álbum desconhecido/01 intro.mp3");
}

void NamePatternTest::stand_ins_speak_the_language()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    // Kept in a named variable: a temporary would be destroyed at the end of this statement,
    // before the pattern is expanded.
    const InstalledTranslators translators = install_translators(language);
    // Dereferenced unchecked, since pattern_shape already has kLibrary as a row that must parse.
    // With no entries, every field but the stem is missing.
    QCOMPARE(NamePattern::parse(kLibrary)->expand(fields_from({}), QStringLiteral(".mp3")), expected);
}

// Writes the tags under the names FFmpeg uses, where "album_artist" and "date" have to come back
// as albumartist and year.
void NamePatternTest::fields_are_read_from_the_file()
{
    QTemporaryDir dir;
    const QString flac =
        test::make_tagged_audio(dir.path(), QStringLiteral("in.flac"), 0.2,
                                {{QStringLiteral("album_artist"), QStringLiteral("The Band")},
                                 {QStringLiteral("artist"), QStringLiteral("Singer")},
                                 {QStringLiteral("album"), QStringLiteral("First")},
                                 {QStringLiteral("title"), QStringLiteral("Song")},
                                 {QStringLiteral("track"), QStringLiteral("4/10")},
                                 {QStringLiteral("disc"), QStringLiteral("1/2")},
                                 {QStringLiteral("date"), QStringLiteral("2021")},
                                 {QStringLiteral("genre"), QStringLiteral("Rock")}});
    QVERIFY(!flac.isEmpty());
    // The same file under a name that says nothing: read by its content.
    const QString bare = dir.filePath(QStringLiteral("bare"));
    QVERIFY(QFile::copy(flac, bare));
    for (const QString &path : {flac, bare}) {
        const NameFields fields = read_name_fields(path);
        QCOMPARE(fields.albumartist, QStringLiteral("The Band"));
        QCOMPARE(fields.artist, QStringLiteral("Singer"));
        QCOMPARE(fields.album, QStringLiteral("First"));
        QCOMPARE(fields.title, QStringLiteral("Song"));
        // Track and disc come back as stored, total included. Cutting "4/10" down to 4 is left to
        // expand(), as the "1-04" below shows.
        QCOMPARE(fields.track, QStringLiteral("4/10"));
        QCOMPARE(fields.disc, QStringLiteral("1/2"));
        QCOMPARE(fields.year, QStringLiteral("2021"));
        QCOMPARE(fields.genre, QStringLiteral("Rock"));
    }
    QCOMPARE(read_name_fields(bare).stem, QStringLiteral("bare"));
    // The extension is the one passed in, not that of the file read: a .flac gives the fields and
    // the name ends in ".ogg".
    QCOMPARE(NamePattern::parse(QStringLiteral("{disc}-{track:02} {title}"))->expand(read_name_fields(flac),
                                                                                      QStringLiteral(".ogg")),
             QStringLiteral("1-04 Song.ogg"));

    // Not audio: only the stem.
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no tags here");
    // Closed before it is read, as the text may still sit in the QFile's buffer until then.
    text.close();
    const NameFields none = read_name_fields(text.fileName());
    QCOMPARE(none.stem, QStringLiteral("notes"));
    QVERIFY(none.title.isEmpty() && none.album.isEmpty());
}

// The class is declared in a .cpp file, so the code moc makes for it has to be included after it,
// or the test does not link.
QTEST_GUILESS_MAIN(NamePatternTest)
#include "test_name_pattern.moc"
