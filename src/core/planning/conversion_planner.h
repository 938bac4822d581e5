#pragma once
// Works out where each output of a conversion batch goes, one input at a
// time: the place below the output folder (or beside the input), the name
// from the pattern, the "(2)" that keeps two outputs apart, and whether an
// output is already up to date. plan_batch runs it over a list; plan_walk
// runs it while the folders are walked, so that a library of any size is
// planned without a list of its files. What it keeps grows by a
// few hashes a file, never by the paths; the names of a folder are held
// only while that folder is walked. Each batch owns one planner, used on
// one thread.

#include "core/base/cancel_token.h"
#include "core/base/models.h"
#include "core/files/folder_scan.h"
#include "core/planning/name_pattern.h"
#include "core/planning/output_names.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kelvanta {

// One input of a batch and its output.
struct PlannedConversion {
    SourceFile source;
    QString target;
    // Left out: with skip_existing the target is newer than the input;
    // with ExistingOutputs::Skip (see skips_present) the target exists.
    bool up_to_date = false;
    // Set when a source was left alone where this output would have gone
    // (see source_roles): the sentence that says so.
    QString note;
};

// Whether a batch with these settings leaves out the inputs whose output
// name an existing file already has (ExistingOutputs::Skip, and neither
// overwrite nor skip_existing deciding instead).
bool skips_present(const ConversionSettings &settings);
// What a file left out by such a batch is reported with.
QString skipped_message(const ConversionSettings &settings);

class ConversionPlanner final {
public:
    // `total` is the number of inputs, for a name_pattern with {total}; a
    // batch planned as it is walked does not know it (see numbers_outputs).
    explicit ConversionPlanner(const ConversionSettings &settings, int total = 0);
    Q_DISABLE_COPY_MOVE(ConversionPlanner)

    // Not empty: the settings cannot be used (every file of the batch fails
    // with it); outputs are still planned, none up to date.
    const QString &refusal() const { return m_refusal; }
    // Whether output names count through the whole batch ({index},
    // {total}): such a batch has to be planned as a list.
    bool numbers_outputs() const;

    // Where the output of `source`, the batch's index-th input, would go
    // before collisions are resolved. Reads tags when the pattern uses them.
    QString place(const SourceFile &source, int index) const;
    // An input of the batch: no output is written over it.
    void add_input(const QString &path) { m_names.add_input(path); }
    // The output of a kept input, given its place: distinct from every
    // output taken before and from every input added. A file left alone
    // at `placed` (see add_left_alone) gives the row its note.
    PlannedConversion take(const SourceFile &source, const QString &placed);
    // A source left alone (see source_roles): an input no output takes.
    void add_left_alone(const QString &path);

    // Planning while walking: give the walk's folder events and each file it
    // finds, in walk order. A file found in a folder that is an output of
    // another input (written by an earlier run) gets no plan.
    void enter_folder(const QString &folder, const QStringList &names);
    void leave_folder();
    std::optional<PlannedConversion> plan(const SourceFile &source);

private:
    // The folder being walked; its ancestors stay below it on the stack.
    struct Folder {
        QString path;
        QStringList names;   // entries that may be files; dropped once looked at
        bool prepared = false;
        // Filled only when outputs can land in this very folder and some of
        // its files look like outputs: where each audio file's output goes,
        // and the files that are an earlier run's outputs.
        QHash<QString, QString> placed;
        QSet<QString> not_converted;
    };
    void _prepare(Folder &folder, const SourceFile &first);
    // The output folder's counterpart of the folder source was found in.
    QString _mirrored(const SourceFile &source) const;

    ConversionSettings m_settings;
    std::optional<NamePattern> m_pattern;
    QString m_refusal;
    QString m_extension;
    int m_total = 0;
    int m_index = 0;  // the next input's place in the batch
    DistinctOutputs m_names;
    QSet<size_t> m_left_alone;  // hashes of the keys of sources left alone
    std::vector<Folder> m_folders;
};

// What each file of a batch is, given where each would go (`planned`).
// Every file named or found is a source; two kinds are not converted:
// - an earlier output: a file found by the walk that carries this program's
//   mark (see safe_output::made_from) naming another source of the batch.
//   A name alone proves nothing: a user's "song.mp3" beside "song.flac" is
//   the user's.
// - a file left alone: already in the target format, its output would be
//   itself, and another source's output would take its name; it is kept as
//   it is and that other output takes the next free name.
struct SourceRoles {
    QList<bool> converted;
    QList<bool> left_alone;
};
SourceRoles source_roles(const QList<SourceFile> &sources, const QStringList &planned, const QString &extension);

// The sentence that says a file was left alone and where the output that
// would have taken its name went instead.
QString left_alone_note(const QString &left_alone, const QString &other_source, const QString &other_target);

// What a conversion batch will do, worked out before anything runs: the
// inputs it takes, where each output goes, and which outputs are up to date.
// The command line shows it as a dry run; convert_batch carries it out.
struct ConversionPlan {
    // The inputs. Left out (see source_roles): a file found by the walk
    // that this program wrote from another input, and a file already in
    // the target format whose name another input's output would take.
    QList<SourceFile> sources;
    QStringList targets;      // one per source, made distinct
    QList<bool> up_to_date;   // one per source: skipped (skip_existing only)
    QString refusal;          // not empty: the settings cannot be used; every file fails with it
    // One per source: empty, or the sentence that says a file was left
    // alone where that source's output would have gone (see left_alone_note).
    QStringList notes;

    QStringList inputs() const;
    int up_to_date_count() const;
};

// Where each output of a batch goes. Below settings.output_folder an
// output takes its input's place below the folder it was found in
// ("Artist/Album/01.flac" → "OUT/Artist/Album/01.mp3"); without one it
// goes beside its input. An output_pattern names the file from its tags,
// and a pattern with folders lays them out from the output folder (or,
// without one, from the folder the input was found in). Reads tags only
// when the pattern uses them; starts no child process.
ConversionPlan plan_batch(const QList<SourceFile> &sources, const ConversionSettings &settings);

// Walks the inputs (see walk_inputs) and plans each file as soon as it is
// found; `row` gets each plan, in walk order. Problems go to `problem`.
ScanSummary plan_walk(const QStringList &inputs, const ConversionSettings &settings,
                      const std::function<void(const PlannedConversion &row)> &row, const CancelTokenPtr &token = {},
                      const ScanOptions &options = {},
                      const std::function<void(const ScanProblem &problem)> &problem = {});

}  // namespace kelvanta
