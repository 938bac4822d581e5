#pragma once
// Output names made from tags: "{albumartist}/{album}/{track:02} - {title}"
// gives "Artist/Album/03 - Song" below the output folder. A pattern is
// parsed once (its errors are the user's to fix, so they are translated
// sentences) and then expanded for each file of a batch.
//
// Syntax:
//   {field}        artist, albumartist, album, title, track, disc, year,
//                  genre, stem (the input's name without its extension)
//   {field:0N}     a number zero-padded to N digits ("{track:02}" → "03")
//   {a|b|c}        the first of the fields that is not empty
//   /              a folder between the parts; "\" counts as one too
// Braces are never literal text. Track and disc keep the number before a
// "/" ("3/12" → "3"); year keeps the year of a full date.
//
// Missing fields: a tag that is empty, blank or only dots counts as missing.
// A missing artist or albumartist becomes "Artista desconocido" and a
// missing album "Álbum desconocido" (translated), a missing title the
// input's stem. Other fields have no stand-in: a missing one takes with it
// the pattern's text up to the next field, and the text back to the previous
// field too unless fields with values lie on both sides of it. So
// "{track:02} - {title}" without a track is just the title, and
// "{title} ({year})" without a year is the title.
//
// Each part of the result is a name every file system takes: characters some
// refuse (/ \ : * ? " < > | and control characters) become "_" in tag values
// and in the pattern's own text, so a "/" inside a tag never makes a folder;
// blanks at either end and dots at the end are dropped; a part that starts
// with a dot from a value (a tag or the stem) gets "_" for that dot, so no
// tag makes a hidden folder or file (a dot of the pattern's own text stays);
// a part that would be empty, "." or ".." is the input's stem instead; and a
// part longer than the file system's 255 bytes (UTF-8) is cut on a character
// boundary, the file name leaving room for its extension and a " (2)" the
// batch may add to keep two outputs apart.

#include "core/base/models.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvanta {

// What a pattern's fields are filled with.
struct NameFields {
    QString artist;
    QString albumartist;
    QString album;
    QString title;
    QString track;
    QString disc;
    QString year;
    QString genre;
    QString stem;
};

// Longest name of one file or folder in bytes of UTF-8 on the usual file
// systems, and the bytes a file name keeps free for " (99999)".
inline constexpr int NAME_MAX_BYTES = 255;
inline constexpr int NAME_SUFFIX_ROOM = 8;

class NamePattern final {
public:
    // The pattern, or std::nullopt with *error set to a translated sentence
    // saying what is wrong (an unknown field, a brace without its pair, a
    // bad number format, a "." or ".." folder, nothing at all).
    static std::optional<NamePattern> parse(const QString &text, QString *error = nullptr);

    // The output's path below its base folder: the parts joined with "/",
    // the extension (with its dot) after the last.
    QString expand(const NameFields &fields, const QString &extension) const;

    // Whether the pattern lays out folders of its own.
    bool has_folders() const { return m_parts.size() > 1; }
    // Whether any field besides stem is used (the tags must then be read).
    bool uses_tags() const { return m_uses_tags; }

private:
    struct Choice {
        int field = 0;  // index into the field list
        int width = 0;  // zero-padding of numbers; 0: as it is
    };
    struct Piece {
        QString literal;        // text, when choices is empty
        QList<Choice> choices;  // a field and its fallbacks
    };
    using Part = QList<Piece>;

    QString _expand_part(const Part &part, const NameFields &fields, int max_bytes) const;

    QList<Part> m_parts;
    bool m_uses_tags = false;
};

// The fields of a file: its tags, read in-process (no cover), and its stem.
// A file whose tags cannot be read gets only its stem.
NameFields read_name_fields(const QString &path);

// `text` with the characters file systems refuse replaced by "_".
QString replace_refused_characters(const QString &text);
// The longest start of `text` whose UTF-8 takes at most max_bytes, cut
// between two characters as a reader sees them (never inside a surrogate
// pair or before a combining mark).
QString cut_to_bytes(const QString &text, int max_bytes);

}  // namespace kelvanta
