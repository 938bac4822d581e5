#pragma once
// The pictures that stand for an album in its folder (cover.jpg, folder.jpg,
// front.png...), carried along when a batch writes the album's files to
// another folder, so that players find them there too. A picture is
// written like every output: to a temporary name beside the target, then
// renamed over it; one already there and up to date is left alone. The
// caller owns the list, plans it after its batch and runs it on its thread.

#include "core/cancel_token.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvanta {

// Whether a file name is that of a folder's cover picture: cover, folder or
// front, as .jpg, .jpeg or .png, in any case.
bool is_cover_image_name(const QString &name);

struct CoverCopy {
    QString source;  // the picture beside the inputs
    QString target;  // the same name beside the outputs
    bool up_to_date = false;  // the target has the source's size and is not older
};

// The copies that put each input folder's cover pictures beside the outputs
// of that folder's files (inputs and outputs paired by index): one per
// picture and output folder, none where the outputs are in the input's own
// folder. In the order of the pairs, each copy once.
QList<CoverCopy> plan_cover_copies(const QStringList &inputs, const QStringList &outputs);

struct CoverCopyResult {
    bool ok = false;
    QString message;  // translated; why it failed
};

// Writes one planned copy (one that is up to date is not written). Never throws.
CoverCopyResult copy_cover(const CoverCopy &copy, const CancelTokenPtr &token = {});

}  // namespace kelvanta
