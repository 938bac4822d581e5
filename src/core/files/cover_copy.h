#pragma once
// The pictures that stand for an album in its folder (cover.jpg, folder.jpg,
// front.png...), carried along when a batch writes the album's files to
// another folder, so that players find them there too. A picture is
// written like every output: to a temporary name beside the target, then
// renamed over it; one already there and up to date is left alone. The
// library conversion copies them after its batch, on its own thread; its
// dry run only plans them.

#include "core/base/cancel_token.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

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

// The same planning one pair at a time, as a batch's outputs become known.
// It keeps a hash for each pair of folders already planned, and the
// pictures of the last input folder it looked in.
class CoverPlanner final {
public:
    CoverPlanner() = default;
    Q_DISABLE_COPY_MOVE(CoverPlanner)

    // The copies the pair adds (none when the output is empty, in the
    // input's folder, or its pair of folders was planned already).
    QList<CoverCopy> add(const QString &input, const QString &output);

private:
    QSet<size_t> m_planned;  // hashes of "input folder key|output folder key"
    QString m_pictures_key;  // the input folder whose pictures are below
    QStringList m_pictures;
};

struct CoverCopyResult {
    bool ok = false;
    QString message;  // translated; why it failed
};

// Writes one planned copy (one that is up to date is not written). Never throws.
CoverCopyResult copy_cover(const CoverCopy &copy, const CancelTokenPtr &token = {});

// After a batch: every copy that puts each input folder's pictures beside
// the outputs made from it (see plan_cover_copies), all planned first, then
// written one after another; `done` hears each with its result. Once the
// token is cancelled no further copy is made or told.
void copy_covers_beside(const QStringList &inputs, const QStringList &outputs, const CancelTokenPtr &token,
                        const std::function<void(const CoverCopy &copy, const CoverCopyResult &result)> &done);

}  // namespace kelvanta
