#include "core/planning/name_pattern.h"

#include "core/tags/tags.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include <array>
#include <utility>

namespace kelvanta {

namespace {

constexpr std::array<const char *, 9> kFieldNames{"artist", "albumartist", "album", "title", "track",
                                                  "disc",   "year",        "genre", "stem"};
constexpr int kArtistField = 0;
constexpr int kAlbumArtistField = 1;
constexpr int kAlbumField = 2;
constexpr int kTitleField = 3;
constexpr int kTrackField = 4;
constexpr int kDiscField = 5;
constexpr int kYearField = 6;
constexpr int kStemField = 8;

QString field_list()
{
    QStringList names;
    for (const char *name : kFieldNames)
        names.append(QLatin1String(name));
    return names.join(QStringLiteral(", "));
}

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
        value = value.section(QLatin1Char('/'), 0, 0).trimmed();
    } else if (field == kYearField && value.size() > 4 && all_digits(value.left(4)) &&
               !value.at(4).isDigit()) {
        value = value.left(4);
    }
    if (width > 0 && all_digits(value)) {
        // Leading zeros of the tag itself ("007") give way to the width.
        while (value.size() > 1 && value.startsWith(QLatin1Char('0')))
            value.remove(0, 1);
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

// A value that would leave nothing of a name: blanks, dots, or nothing.
bool is_blank_name(const QString &value)
{
    return trimmed_name(value).isEmpty();
}

// A name that starts with a dot is hidden on Unix-like systems: a later walk
// of the output folder, and most file managers, would not show it. A tag
// like ".38 Special" is not meant to hide anything.
QString visible_name(QString name)
{
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

// What a field left empty by every choice of a piece stands for. A folder
// named after the file would give every untagged file a folder of its own,
// so artist and album get a name that says they are unknown (all untagged
// files then share one), and a title the input's own name. Other fields
// have no stand-in; the text around them goes with them. A piece with
// fallbacks takes the stand-in of its first field that has one.
QString stand_in(int field, const NameFields &fields)
{
    switch (field) {
    case kArtistField:
    case kAlbumArtistField: return QCoreApplication::translate("Engine", "Artista desconocido");
    case kAlbumField: return QCoreApplication::translate("Engine", "Álbum desconocido");
    case kTitleField:
    case kStemField: return is_blank_name(fields.stem) ? QString() : fields.stem.trimmed();
    default: return {};
    }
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
        if (close < 0 || (reopen >= 0 && reopen < close))
            return fail(QCoreApplication::translate("Engine", "El patrón tiene una llave «{» sin su «}»: %1").arg(text));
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
        i = close;
    }
    if (!end_part())
        return dot_folder();
    if (pattern.m_parts.isEmpty())
        return fail(QCoreApplication::translate("Engine", "El patrón está vacío."));
    return pattern;
}

QString NamePattern::_expand_part(const Part &part, const NameFields &fields, int max_bytes) const
{
    struct Segment {
        QString text;
        bool from_field = false;
        bool missing = false;  // a field with no value and no stand-in
    };
    QList<Segment> segments;
    segments.reserve(part.size());
    for (const Piece &piece : part) {
        if (piece.choices.isEmpty()) {
            segments.append({.text = replace_refused_characters(piece.literal)});
            continue;
        }
        QString value;
        for (const Choice &choice : piece.choices) {
            value = shaped_value(choice.field, field_value(fields, choice.field), choice.width);
            if (!is_blank_name(value))
                break;
            value.clear();
        }
        for (qsizetype c = 0; c < piece.choices.size() && value.isEmpty(); ++c)
            value = stand_in(piece.choices.at(c).field, fields);
        segments.append({.text = replace_refused_characters(value), .from_field = true, .missing = value.isEmpty()});
    }

    // A missing field takes the text around it with it, so that an untagged
    // track number leaves "Song", not " - Song", and a missing year leaves no
    // empty "()": the text up to the next field goes, and when no field is
    // left on one side, the text on the other side goes too.
    const auto present_field = [&segments](qsizetype from, qsizetype step) {
        for (qsizetype i = from; i >= 0 && i < segments.size(); i += step) {
            if (segments.at(i).from_field && !segments.at(i).missing)
                return true;
        }
        return false;
    };
    QList<bool> dropped(segments.size(), false);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (!segments.at(i).missing)
            continue;
        dropped[i] = true;
        const bool keep_before = present_field(i - 1, -1) && present_field(i + 1, 1);
        for (qsizetype j = i + 1; j < segments.size() && !segments.at(j).from_field; ++j)
            dropped[j] = true;
        if (!keep_before) {
            for (qsizetype j = i - 1; j >= 0 && !segments.at(j).from_field; --j)
                dropped[j] = true;
        }
    }
    QString name;
    bool leads_with_field = false;  // the first visible character is a value's
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (dropped.at(i))
            continue;
        if (name.trimmed().isEmpty())
            leads_with_field = segments.at(i).from_field;
        name += segments.at(i).text;
    }
    name = trimmed_name(cut_to_bytes(trimmed_name(name), max_bytes));
    if (leads_with_field)
        name = visible_name(name);
    if (name.isEmpty())
        name = visible_name(trimmed_name(cut_to_bytes(trimmed_name(replace_refused_characters(fields.stem)), max_bytes)));
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name;
}

QString NamePattern::expand(const NameFields &fields, const QString &extension) const
{
    QStringList parts;
    parts.reserve(m_parts.size());
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const bool last = i + 1 == m_parts.size();
        const int room = last ? NAME_MAX_BYTES - int(extension.toUtf8().size()) - NAME_SUFFIX_ROOM : NAME_MAX_BYTES;
        parts.append(_expand_part(m_parts.at(i), fields, room));
    }
    return parts.join(QLatin1Char('/')) + extension;
}

NameFields read_name_fields(const QString &path)
{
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
