/*
 * Turns a naming pattern such as "{albumartist|artist}/{track:02} - {title}" into a path without a
 * leading separator, filled in from a file's tags and its own name. Parsing checks the whole text
 * once and stores it as path parts, each a run of literal pieces and field pieces with their
 * alternatives. Expansion then cannot fail: it picks values, replaces characters that names
 * refuse, and cuts each part to its byte limit. Separators are recognised only in the pattern, so
 * a tag value cannot add a folder.
 */
#include "core/name_pattern.h"

#include "core/tags.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include <array>
#include <utility>

namespace kelvanta {

namespace {

// The positions are the field numbers stored in each parsed choice. This order must match the
// constants below and the switch in field_value, or a pattern would take the wrong tag.
constexpr std::array<const char *, 9> kFieldNames{"artist", "albumartist", "album", "title", "track",
                                                  "disc",   "year",        "genre", "stem"};
constexpr int kStemField = 8;
constexpr int kTrackField = 4;
constexpr int kDiscField = 5;
constexpr int kYearField = 6;

QString field_list()
{
    QStringList names;
    for (const char *name : kFieldNames)
        names.append(QLatin1String(name));
    return names.join(QStringLiteral(", "));
}

// Returns a reference into fields, so the result must not outlive it. The stem is the default
// case.
const QString &field_value(const NameFields &fields, int index)
{
    switch (index) {
    case 0: return fields.artist;
    case 1: return fields.albumartist;
    case 2: return fields.album;
    case 3: return fields.title;
    case 4: return fields.track;
    case 5: return fields.disc;
    case 6: return fields.year;
    case 7: return fields.genre;
    default: return fields.stem;
    }
}

bool is_separator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Accepts ASCII digits only. Empty text is not a number, so a missing track is never padded to
// "00" and the next alternative still gets its turn.
bool all_digits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A field's value as a name wants it: the number of "3/12", the year of a date.
QString shaped_value(int field, const QString &raw, int width)
{
    QString value = raw.trimmed();
    if (field == kTrackField || field == kDiscField) {
        // Cut at the slash before padding: "3/12" becomes "3", which width 2 then turns into "03".
        value = value.section(QLatin1Char('/'), 0, 0).trimmed();
    } else if (field == kYearField && value.size() > 4 && all_digits(value.left(4)) &&
               !value.at(4).isDigit()) {
        // "2011-05-03" gives "2011", while "20110503" stays whole because its fifth character is a
        // digit.
        value = value.left(4);
    }
    if (width > 0 && all_digits(value)) {
        // Leading zeros of the tag itself ("007") give way to the width.
        while (value.size() > 1 && value.startsWith(QLatin1Char('0')))
            value.remove(0, 1);
        // Pads but never shortens: with width 2, "007" becomes "07" and "120" stays "120".
        value = value.rightJustified(width, QLatin1Char('0'));
    }
    return value;
}

// Blanks at both ends and dots at the end are dropped: some file systems
// drop them silently, and a name would then not be found again.
QString trimmed_name(QString name)
{
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

}  // namespace

QString replace_refused_characters(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            c = QLatin1Char('_');
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char('_');
        }
    }
    return out;
}

// Cuts between graphemes, so neither a surrogate pair nor a letter with its combining marks is
// split. With a limit of 2 bytes, "añb" gives "a", since "ñ" would bring the total to 3. The
// result is empty when even the first grapheme does not fit.
QString cut_to_bytes(const QString &text, int max_bytes)
{
    if (text.toUtf8().size() <= max_bytes)
        return text;
    // The last grapheme boundary at which the UTF-8 still fits.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    qsizetype bytes = 0;
    qsizetype previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        bytes += text.mid(previous, next - previous).toUtf8().size();
        if (bytes > max_bytes)
            break;
        fits = next;
        previous = next;
    }
    return text.left(fits);
}

// Walks the text once, gathering literal characters until a brace or separator closes them. On
// failure it returns nothing and, if error is given, stores a message there.
std::optional<NamePattern> NamePattern::parse(const QString &text, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    NamePattern pattern;
    Part part;
    QString literal;
    const auto end_literal = [&] {
        if (!literal.isEmpty())
            part.append(Piece{.literal = std::exchange(literal, {})});
    };
    const auto end_part = [&]() -> bool {
        end_literal();
        if (part.isEmpty())
            return true;  // "a//b" and a leading "/" add no folder
        // Only a part made of a single literal can be "." or ".." here; a tag value that expands
        // to dots is emptied by trimmed_name later.
        if (part.size() == 1 && part.constFirst().choices.isEmpty()) {
            const QString only = part.constFirst().literal.trimmed();
            if (only == QLatin1String(".") || only == QLatin1String(".."))
                return false;
        }
        pattern.m_parts.append(std::exchange(part, {}));
        return true;
    };
    const auto dot_folder = [&] {
        return fail(QCoreApplication::translate("Engine", "El patrón no puede tener las carpetas «.» ni «..»."));
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (is_separator(c)) {
            if (!end_part())
                return dot_folder();
            continue;
        }
        if (c == QLatin1Char('}'))
            return fail(QCoreApplication::translate("Engine", "El patrón tiene una llave «}» sin su «{»: %1").arg(text));
        if (c != QLatin1Char('{')) {
            literal.append(c);
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        const qsizetype reopen = text.indexOf(QLatin1Char('{'), i + 1);
        // Braces do not nest: in "{artist{title}" the second "{" comes before the first "}", so
        // the pattern is refused.
        if (close < 0 || (reopen >= 0 && reopen < close))
            return fail(QCoreApplication::translate("Engine", "El patrón tiene una llave «{» sin su «}»: %1").arg(text));
        // The pending literal goes in first, to keep the pieces in the order written.
        end_literal();
        Piece piece;
        for (const QString &choice_text : text.mid(i + 1, close - i - 1).split(QLatin1Char('|'))) {
            QString name = choice_text.trimmed();
            int width = 0;
            if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
                const QString format = name.mid(colon + 1).trimmed();
                name = name.left(colon).trimmed();
                bool ok = false;
                width = format.toInt(&ok);
                // The width is one to nine, written with a leading zero: "02" passes, while "2",
                // "0" and "010" are refused.
                if (!ok || !format.startsWith(QLatin1Char('0')) || format.size() < 2 || width < 1 || width > 9)
                    return fail(QCoreApplication::translate(
                                    "Engine", "Formato de número no válido en el patrón: {%1}. Use, por ejemplo, {track:02}.")
                                    .arg(choice_text.trimmed()));
            }
            int field = -1;
            for (int f = 0; f < int(kFieldNames.size()); ++f) {
                if (name == QLatin1String(kFieldNames[f]))
                    field = f;
            }
            if (field < 0)
                return fail(QCoreApplication::translate("Engine", "Campo desconocido en el patrón: {%1}. Los campos son: %2.")
                                .arg(name, field_list()));
            if (field != kStemField)
                pattern.m_uses_tags = true;
            piece.choices.append(Choice{.field = field, .width = width});
        }
        part.append(piece);
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    // The last part has no separator after it and is closed here. In "{artist}/" nothing follows
    // the separator, so the artist part becomes the file name.
    if (!end_part())
        return dot_folder();
    if (pattern.m_parts.isEmpty())
        return fail(QCoreApplication::translate("Engine", "El patrón está vacío."));
    return pattern;
}

QString NamePattern::_expand_part(const Part &part, const NameFields &fields, int max_bytes) const
{
    QString name;
    bool has_fields = false;
    bool any_value = false;
    for (const Piece &piece : part) {
        if (piece.choices.isEmpty()) {
            name += replace_refused_characters(piece.literal);
            continue;
        }
        has_fields = true;
        // The first alternative with a non-empty value wins; if none has one, the piece adds
        // nothing.
        for (const Choice &choice : piece.choices) {
            const QString value = shaped_value(choice.field, field_value(fields, choice.field), choice.width);
            if (!value.isEmpty()) {
                name += replace_refused_characters(value);
                any_value = true;
                break;
            }
        }
    }
    // With every field empty, the literals around them mean nothing: "{track} - {title}" gives the
    // stem instead of a lone "-".
    if (has_fields && !any_value)
        name = fields.stem;
    // Trimming first keeps blanks from using up the room; trimming again removes a dot or blank
    // that the cut left at the end.
    name = trimmed_name(cut_to_bytes(trimmed_name(replace_refused_characters(name)), max_bytes));
    // Falls back to the stem, then to "_", so no part of the path is ever empty.
    if (name.isEmpty()) {
        name = trimmed_name(cut_to_bytes(trimmed_name(replace_refused_characters(fields.stem)), max_bytes));
        if (name.isEmpty())
            name = QStringLiteral("_");
    }
    return name;
}

QString NamePattern::expand(const NameFields &fields, const QString &extension) const
{
    QStringList parts;
    parts.reserve(m_parts.size());
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const bool last = i + 1 == m_parts.size();
        // Only the last part carries the extension, so only it gives up room for that and for
        // NAME_SUFFIX_ROOM. Sizes are in UTF-8 bytes, not characters.
        const int room = last ? NAME_MAX_BYTES - int(extension.toUtf8().size()) - NAME_SUFFIX_ROOM : NAME_MAX_BYTES;
        parts.append(_expand_part(m_parts.at(i), fields, room));
    }
    return parts.join(QLatin1Char('/')) + extension;
}

NameFields read_name_fields(const QString &path)
{
    // The stem is set before the tags are read, so a file whose tags cannot be read still gets a
    // name from it.
    NameFields fields{.stem = path_stem(path)};
    if (const std::optional<TagSet> tags = read_text_tags(path)) {
        fields.artist = tags->artist;
        fields.albumartist = tags->album_artist;
        fields.album = tags->album;
        fields.title = tags->title;
        fields.track = tags->track;
        fields.disc = tags->disc;
        fields.year = tags->year;
        fields.genre = tags->genre;
    }
    return fields;
}

}  // namespace kelvanta
