#pragma once
// A second reading of a file's tags and audio, made without TagLib, so that
// a tag write cannot cost data it was not asked to change. TagLib reads what
// it understands and writes back only that: one frame whose size is wrong
// ends its reading of an ID3v2 tag, a flag taken at its word moves the line
// between tag and audio. The tag writer takes a snapshot of the original
// before writing (refusing a file whose tag structures are not whole) and
// one of the written copy after, and keeps the copy only when the audio
// bytes are the same and every tag the edit does not name is still there
// with its value. Byte-level parsing only; stateless, safe from any thread.

#include "core/base/models.h"
#include "core/tags/tags.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelvanta {

// One piece of data a tag write must carry over: a tag field, a picture, a
// chunk or block the program does not interpret. `key` says where it lives
// and under which name ("ID3:TIT2", "VC:TITLE", "RIFF:fmt "...), so that
// the fields an edit names can be told apart.
struct TagSnapshotItem {
    QByteArray key;
    QByteArray content;
    int picture_type = -1;  // a picture's type; -1 for everything else

    bool operator==(const TagSnapshotItem &other) const = default;
};

struct TagSnapshot {
    bool unreadable = false;  // the file could not be opened
    QString damage;           // why the file's structures cannot be trusted (for logs); empty when whole
    QByteArray audio_digest;  // of the audio bytes as stored
    QList<TagSnapshotItem> items;
};

// Reads the file at `path` as `format` stores its tags.
TagSnapshot take_tag_snapshot(const QString &path, AudioFormat format);

// Empty when `after` holds the audio of `before` byte for byte and every
// item of `before` that `edit` does not name; otherwise what differs (for logs).
QString unasked_changes(const TagSnapshot &before, const TagSnapshot &after, const TagEdit &edit);

}  // namespace kelvanta
