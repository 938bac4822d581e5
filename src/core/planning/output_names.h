#pragma once
// The names outputs get when the user names none, and the rule that keeps
// the outputs of one batch apart. The default names are in the language
// of the installed translators (the window's choice, the command line's
// locale); Spanish, the source, keeps the names earlier versions wrote. The engine names its outputs here; the
// window's predictions of them belong here too, so that what it asks to
// confirm is what the engine writes. Nothing here starts a child
// process; only the collision rule looks at the file system.

#include "core/base/models.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace kelvanta {

// A conversion's output: settings.name_pattern with {stem}, {index} (from
// 1) and {total} filled in, the format's extension added unless the name
// already ends with it, in settings.output_folder or beside the input.
// `index` is the input's place in its batch (from 0), `total` the batch's
// size.
QString build_output_path(const QString &input_path, const ConversionSettings &settings, int index = 0,
                          int total = 1);

// The other operations' outputs: `output_path` when the user gave one,
// otherwise beside the input (or, for an extraction, in `output_folder`
// when given), named after the input and what was done to it.
QString trim_output_path(const QString &input_path, AudioFormat format, const QString &output_path = {});
QString volume_output_path(const QString &input_path, AudioFormat format, const QString &output_path = {});
// `track` is the audio track taken from the input (from 0) when each of
// its tracks is written apart; it numbers the output from 1. Negative: the
// input gives one output, which carries no number.
QString extraction_output_path(const QString &input_path, AudioFormat format, const QString &output_folder = {},
                               int track = -1);
// A merge writes one file for all its inputs, beside the first.
QString merge_output_path(const QString &first_input, AudioFormat format, const QString &output_path = {});
// The name a merge gives its output when the user names none, without the
// extension ("audio_unido" in Spanish).
QString merged_output_stem();

// The outputs of a batch, made distinct: a planned output that another input
// of the batch already has, or that is one of the batch's inputs (even with
// overwrite on: a file is never written over its own source), becomes the
// first free "name (2).ext", "name (3).ext"... that is neither planned,
// an input, nor an existing file. Other existing files keep their name: the
// caller's overwrite rule decides about them. Without avoid_existing, an
// existing file does not push a renamed output further either, so that a
// batch run again plans the very names the first run wrote.
QStringList distinct_outputs(const QStringList &inputs, const QStringList &planned, bool avoid_existing = true);

// The same rule applied one output at a time, for batches planned as they
// are found. Only a hash of each path's key is kept (the key: the path
// itself, or where it already exists the file it leads to), so the memory
// does not grow with the length of the paths.
class DistinctOutputs final {
public:
    // With keep_existing, an existing file pushes a planned name on too,
    // whoever wrote it: the output takes the first free "name (2)".
    explicit DistinctOutputs(bool avoid_existing = true, bool keep_existing = false)
        : m_avoid_existing(avoid_existing || keep_existing), m_keep_existing(keep_existing)
    {
    }
    Q_DISABLE_COPY_MOVE(DistinctOutputs)

    // An input of the batch: no output is written over it.
    void add_input(const QString &path);
    // The name the next planned output gets; it is then taken. An existing
    // file that this program wrote from `source` (see safe_output::made_from)
    // does not push the name further: a batch run again gets the names the
    // first run gave.
    QString take(const QString &planned, const QString &source = {});

private:
    bool blocked(const QString &key) const;

    QSet<size_t> m_blocked;  // inputs and outputs taken so far
    bool m_avoid_existing = true;
    bool m_keep_existing = false;
};

}  // namespace kelvanta
