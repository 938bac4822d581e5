#pragma once
// Changing a file's tags without putting the file at risk: a file whose tag
// structures are damaged is refused untouched (tag_integrity.h); otherwise
// the file is cloned beside its target, the clone is written with TagLib and
// read back (write_tags: every field and the cover must be what the edit
// asked for, and every other field what it was), its audio bytes and every
// tag the edit did not name are checked against the original, and only then
// does the clone replace the target through safe_output (mode, owner and
// links kept). The audio is never decoded or rewritten. Used by the metadata
// engine, for one file and for each file of a batch; stateless and safe to
// call from several threads.

#include "core/tags/tags.h"

#include <QString>

namespace kelvanta {

struct TagWriteResult {
    bool ok = false;
    QString message;  // translated, for the user, when !ok; notes to show on success otherwise
};

// Applies `edit` to the tags of `input_path` and stores the result at
// `target` (the input itself when empty). An existing target is replaced;
// callers decide beforehand whether that is wanted.
TagWriteResult write_tags_safely(const QString &input_path, const TagEdit &edit, const QString &target = {});

}  // namespace kelvanta
