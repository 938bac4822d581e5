#pragma once
// Reading and writing tags and cover pictures of the seven output formats with
// TagLib, in place. Callers own the safe-write path: they hand these functions
// a temporary copy and replace the original only when the write succeeded.
// TagLib stays behind this header; nothing else in the program includes it.
//
// Where each format keeps its tags:
//   MP3   ID3v2 (an existing ID3v1 tag is kept in step, and read for the
//         fields the ID3v2 tag lacks; an existing APE tag is kept, but
//         loses the tags outside TagSet that are written); cover: APIC frames.
//   WAV   ID3v2 chunk and RIFF INFO (INFO has no album artist); a cover other
//         editors put in the ID3v2 chunk is read and kept, never written.
//   FLAC  Vorbis comments; cover: FLAC PICTURE blocks.
//   AAC   raw ADTS has no tag structure of its own; an ID3v2 tag at the start
//         of the file (what FFmpeg reads and writes there), an APE tag at the
//         end as with MP3; a cover there is read and kept, never written.
//   M4A   MP4 atoms; cover: covr.
//   OGG   Vorbis comments; cover: METADATA_BLOCK_PICTURE comments.
//   OPUS  as OGG.

#include "core/base/models.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QString>

#include <array>
#include <optional>

namespace kelvanta {

// Picture type numbers shared by ID3v2 APIC frames and FLAC pictures.
inline constexpr int PICTURE_TYPE_OTHER = 0;
inline constexpr int PICTURE_TYPE_FRONT_COVER = 3;

struct TagCover {
    QByteArray data;
    QString mime_type;  // "image/jpeg", "image/png"...; empty: taken from the bytes when written
    int picture_type = PICTURE_TYPE_FRONT_COVER;
};

// What a file holds. An absent tag reads as an empty text; an absent cover as
// std::nullopt. Several values of one field are joined with "; ".
struct TagSet {
    QString title;
    QString artist;
    QString album;
    QString album_artist;
    QString year;   // as stored: "2024" or a full date
    QString track;  // as stored: "3" or "3/12"
    QString genre;
    QString comment;
    QString disc;   // as stored: "1" or "1/2"; read only, never written by write_tags
    std::optional<TagCover> cover;
};

enum class CoverEdit { Leave, Replace, Remove };

// A change to a file's tags. For each field: std::nullopt leaves it as it is,
// an empty text removes the tag, any other text replaces it.
struct TagEdit {
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> album;
    std::optional<QString> album_artist;
    std::optional<QString> year;
    std::optional<QString> track;
    std::optional<QString> genre;
    std::optional<QString> comment;
    CoverEdit cover_edit = CoverEdit::Leave;
    TagCover cover;  // used with CoverEdit::Replace
    // Tags outside TagSet, by the name every format maps them to
    // ("REPLAYGAIN_TRACK_GAIN": a Vorbis comment, an ID3v2 TXXX frame, an
    // iTunes freeform atom): a text replaces the tag, an empty text removes it.
    // Names are matched in any case and written in one spelling per format:
    // upper case, except the ReplayGain names in MP4 freeform atoms, which
    // players read in lower case there; copies in other spellings go.
    QMap<QString, QString> other_fields;
};

// The eight text fields a person edits, in the order the tag page shows
// them: the name requests, JSON and settings use ("album_artist"; the command
// line's option writes "album-artist"), the tag's name in TagLib's common
// property map, and where TagSet and TagEdit hold it.
struct TagField {
    const char *key;
    const char *property;
    QString TagSet::*value;
    std::optional<QString> TagEdit::*edit;
};
inline constexpr std::array<TagField, 8> TAG_FIELDS{{
    {"title", "TITLE", &TagSet::title, &TagEdit::title},
    {"artist", "ARTIST", &TagSet::artist, &TagEdit::artist},
    {"album", "ALBUM", &TagSet::album, &TagEdit::album},
    {"album_artist", "ALBUMARTIST", &TagSet::album_artist, &TagEdit::album_artist},
    {"year", "DATE", &TagSet::year, &TagEdit::year},
    {"track", "TRACKNUMBER", &TagSet::track, &TagEdit::track},
    {"genre", "GENRE", &TagSet::genre, &TagEdit::genre},
    {"comment", "COMMENT", &TagSet::comment, &TagEdit::comment},
}};
// The field named `key`; nullptr for any other name.
const TagField *find_tag_field(const QString &key);

// The ReplayGain tags players read; a change to the audio's level makes them wrong.
extern const QStringList REPLAYGAIN_TAG_NAMES;

// The values of tags outside TagSet (names as in TagEdit::other_fields) that
// the file holds, several values joined with "; "; absent ones are left out.
// std::nullopt when the file cannot be read.
std::optional<QMap<QString, QString>> read_other_fields(const QString &path, const QStringList &names);

// As read_other_fields, but a tag counts only when every copy of it is
// spelled as write_tags spells it (an ID3v2 TXXX description or MP4 freeform
// name in another case is a tag players may not find).
std::optional<QMap<QString, QString>> read_other_fields_as_written(const QString &path, const QStringList &names);

// The names (upper case, as TagEdit::other_fields takes them) of the tags a
// file holds that begin with `prefix` in any case, from every tag structure
// a write of other_fields changes; std::nullopt when the file cannot be read.
std::optional<QStringList> read_other_field_names(const QString &path, const QString &prefix);

struct TagReadResult {
    std::optional<TagSet> tags;  // std::nullopt: the file could not be read
    QString error;
};

// The format a path's extension names (case-insensitive, ".oga" as OGG), if it is one of the seven.
std::optional<AudioFormat> tag_format_for_path(const QString &path);

struct TagFormatResult {
    std::optional<AudioFormat> format;  // std::nullopt: the file could not be read
    QString error;
};

// The format whose tags a file holds, as the tag code opens it: the one its
// extension names, except that an Ogg file named .ogg may carry Opus and one
// named .opus Vorbis, which the content tells apart.
TagFormatResult read_tag_format(const QString &path);

// Whether this program writes cover pictures into a format (MP3, FLAC, M4A,
// OGG, OPUS). Every format holds all eight text fields of TagSet.
bool format_supports_cover(AudioFormat format);

// Whether the bytes are a JPEG, PNG, GIF, WebP or BMP picture, by their
// first bytes: nothing else goes in as a cover.
bool is_picture(const QByteArray &data);

// The message that refuses the file at `path` as a cover because it is no picture.
QString not_a_picture_message(const QString &path);

TagReadResult read_tags(const QString &path);

// The text fields alone (no cover: cheaper, for naming files), read as the
// extension says or, where it names no format, as the first bytes say.
// std::nullopt when the file cannot be read.
std::optional<TagSet> read_text_tags(const QString &path);

// The length and shape of a file's audio as its headers give them, read
// in-process: far cheaper than starting FFprobe.
struct AudioProperties {
    double duration = 0.0;  // seconds, to the millisecond
    int sample_rate = 0;
    int channels = 0;
};

// The audio properties of a file in `format` (by default the one its
// extension names), or std::nullopt when they cannot be read that way: raw
// AAC, other formats, damaged or mislabelled files, an MP4 AAC track whose
// decoder configuration does not name its rate and channels. Callers then
// ask FFprobe.
std::optional<AudioProperties> read_audio_properties(const QString &path,
                                                     std::optional<AudioFormat> format = std::nullopt);

// Among pictures of the given types (ID3v2 and FLAC numbering), in file
// order, the ones a cover edit replaces or removes: front covers and
// pictures of type "other" (what FFmpeg writes), else the first picture.
QList<int> cover_picture_indices(const QList<int> &types);

// What `before` becomes under `edit`: the fields the edit names take their
// new value (empty removes them), the others stay; the cover likewise, but
// where no cover may be written (!cover_allowed) one already there stays
// unless the edit removes it.
TagSet apply_tag_edit(const TagSet &before, const TagEdit &edit, bool cover_allowed);

// Applies `edit` to the file in place and reads the file back: every field
// and the cover must then be what apply_tag_edit says. Returns an empty text
// on success, otherwise what went wrong (the file may then be damaged: write
// to a copy).
// A cover given to a format that cannot hold one is an error, and so is a
// cover that is no picture; removing a cover is not.
QString write_tags(const QString &path, const TagEdit &edit);

// Makes `to` carry the tags and cover of `from`: every tag TagLib can map
// between the two formats (beyond the eight fields of TagSet: disc number,
// composer...) except those named in `left_out` (any case), and the cover
// when the target can hold one. Tags of `to` that `from` lacks are removed.
// Returns an empty text on success.
QString copy_tags(const QString &from, const QString &to, const QStringList &left_out = {});

// Whether copy_tags from `path` would carry anything: a tag other than the
// encoder's name, or a cover. True when the file cannot be read, so that
// copy_tags reports the problem.
bool has_tags_to_carry(const QString &path);

}  // namespace kelvanta
