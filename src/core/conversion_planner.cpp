#include "core/conversion_planner.h"

#include "core/conversion_engine.h"
#include "core/output_check.h"
#include "core/safe_output.h"
#include "core/tags.h"

#include <QDir>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace kelvanta {

using safe_output::spelling_key;

ConversionPlanner::ConversionPlanner(const ConversionSettings &settings, int total)
    : m_settings(settings),
      m_refusal(output_folder_refusal(settings.output_folder)),
      m_extension(format_extension(settings.output_format)),
      m_total(total),
      m_names(!settings.skip_existing)
{
    if (!settings.output_pattern.isEmpty()) {
        QString error;
        m_pattern = NamePattern::parse(settings.output_pattern, &error);
        if (!m_pattern && m_refusal.isEmpty())
            m_refusal = error;
    }
}

bool ConversionPlanner::numbers_outputs() const
{
    return !m_pattern && (m_settings.name_pattern.contains(QLatin1String("{index}")) ||
                          m_settings.name_pattern.contains(QLatin1String("{total}")));
}

QString ConversionPlanner::_mirrored(const SourceFile &source) const
{
    return m_settings.output_folder.isEmpty() ? safe_output::folder_of(source.path)
                                              : safe_output::join(m_settings.output_folder, source.relative_folder());
}

QString ConversionPlanner::place(const SourceFile &source, int index) const
{
    const QString mirrored = _mirrored(source);
    if (!m_pattern) {
        ConversionSettings placed = m_settings;
        placed.output_folder = mirrored;
        return ConversionEngine::_build_output_path(source.path, placed, index, m_total);
    }
    const NameFields fields =
        m_pattern->uses_tags() ? read_name_fields(source.path) : NameFields{.stem = path_stem(source.path)};
    QString base = mirrored;
    if (m_pattern->has_folders())
        base = m_settings.output_folder.isEmpty() ? source.root : m_settings.output_folder;
    return safe_output::join(base, m_pattern->expand(fields, m_extension));
}

PlannedConversion ConversionPlanner::take(const SourceFile &source, const QString &placed)
{
    PlannedConversion row{.source = source, .target = m_names.take(placed)};
    row.up_to_date =
        m_settings.skip_existing && m_refusal.isEmpty() && safe_output::is_newer(row.target, source.path);
    return row;
}

void ConversionPlanner::enter_folder(const QString &folder, const QStringList &names)
{
    m_folders.push_back({.path = folder, .names = names});
}

void ConversionPlanner::leave_folder()
{
    if (!m_folders.empty())
        m_folders.pop_back();
}

void ConversionPlanner::_prepare(Folder &folder, const SourceFile &first)
{
    folder.prepared = true;
    const QStringList names = std::exchange(folder.names, {});
    // Only a file with the outputs' extension can be an output; most
    // folders have none, and nothing has to be looked at ahead in them.
    const bool looks_like_outputs = std::any_of(names.cbegin(), names.cend(), [this](const QString &name) {
        return name.endsWith(m_extension);
    });
    if (!looks_like_outputs)
        return;
    // Outputs of this folder's files land in it (beside their inputs, or
    // the output folder is the walked one), or a pattern with folders may
    // put any output anywhere: then the folder's later files matter to its
    // earlier ones, and the rule that tells earlier outputs apart compares
    // the whole folder.
    const bool lands_here = (m_pattern && m_pattern->has_folders()) ||
                            spelling_key(_mirrored(first)) == spelling_key(folder.path);
    if (!lands_here)
        return;
    QList<SourceFile> siblings;
    for (const QString &name : names) {
        const QString path = safe_output::join(folder.path, name);
        if (QFileInfo(path).isFile() && is_audio_file(path))
            siblings.append({.path = path, .root = first.root, .walked = true});
    }
    QStringList planned;
    planned.reserve(siblings.size());
    for (const SourceFile &sibling : std::as_const(siblings))
        planned.append(place(sibling, 0));
    const QList<bool> keep = kept_sources(siblings, planned, m_extension, m_settings.skip_existing);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const QString &path = siblings.at(i).path;
        folder.placed.insert(path, planned.at(i));
        if (!keep.at(i))
            folder.earlier_outputs.insert(path);
        else if (path.endsWith(m_extension))
            m_names.add_input(path);  // an output planned before it must not take its name
    }
}

std::optional<PlannedConversion> ConversionPlanner::plan(const SourceFile &source)
{
    const int index = m_index++;
    Folder *folder = source.walked && !m_folders.empty() ? &m_folders.back() : nullptr;
    if (folder && !folder->prepared)
        _prepare(*folder, source);
    QString placed = folder ? folder->placed.take(source.path) : QString();
    if (placed.isEmpty())
        placed = place(source, index);
    bool earlier_output = false;
    if (source.walked && source.path.endsWith(m_extension)) {
        // Within its folder as worked out ahead; across folders, an input
        // planned before it that lands on it.
        earlier_output = (folder && folder->earlier_outputs.remove(source.path)) ||
                         m_placed_keys.contains(qHash(spelling_key(source.path)));
    }
    m_placed_keys.insert(qHash(spelling_key(placed)));
    if (earlier_output)
        return std::nullopt;
    m_names.add_input(source.path);
    return take(source, placed);
}

QList<bool> kept_sources(const QList<SourceFile> &sources, const QStringList &planned, const QString &extension,
                         bool skip_existing)
{
    const qsizetype total = sources.size();
    QList<bool> keep(total, true);
    // Most batches (outputs in a folder of their own) have no file with the
    // outputs' extension to look at.
    QList<qsizetype> walked_like_outputs;
    for (qsizetype i = 0; i < total; ++i) {
        if (sources.at(i).walked && sources.at(i).path.endsWith(extension))
            walked_like_outputs.append(i);
    }
    if (walked_like_outputs.isEmpty())
        return keep;
    QMultiHash<size_t, qsizetype> planner;  // hash of a planned key -> the input planning it
    planner.reserve(total);
    for (qsizetype i = 0; i < total; ++i)
        planner.insert(qHash(spelling_key(planned.at(i))), i);
    const auto planned_by_another = [&](const QString &key, qsizetype self) {
        const size_t hash = qHash(key);
        for (auto it = planner.constFind(hash); it != planner.cend() && it.key() == hash; ++it) {
            if (*it != self && spelling_key(planned.at(*it)) == key)
                return true;
        }
        return false;
    };
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\([0-9]+\\)$"));
    QList<qsizetype> candidates;
    for (qsizetype i : std::as_const(walked_like_outputs)) {
        const QString &input = sources.at(i).path;
        if (!planned_by_another(spelling_key(input), i)) {
            const QRegularExpressionMatch match = numbered.match(path_stem(input));
            if (!match.hasMatch() ||
                !planned_by_another(spelling_key(safe_output::join(safe_output::folder_of(input),
                                                                   match.captured(1) + path_extension(input))),
                                    i))
                continue;
        }
        keep[i] = false;
        candidates.append(i);
    }
    if (candidates.isEmpty())
        return keep;
    // A candidate stays out only when the outputs planned without it do
    // land on it.
    QStringList kept_inputs;
    QStringList kept_planned;
    for (qsizetype i = 0; i < total; ++i) {
        if (keep.at(i)) {
            kept_inputs.append(sources.at(i).path);
            kept_planned.append(planned.at(i));
        }
    }
    QSet<QString> landed;
    for (const QString &target : distinct_outputs(kept_inputs, kept_planned, !skip_existing))
        landed.insert(spelling_key(target));
    for (qsizetype i : std::as_const(candidates)) {
        if (!landed.contains(spelling_key(sources.at(i).path)))
            keep[i] = true;
    }
    return keep;
}

namespace {

// Whether an output may go to a folder other than its input's own place
// (beside it, or the same place below the output folder) in a way that a
// plan made one folder at a time cannot see: a later input, or an earlier
// run's output, there.
bool outputs_may_cross_folders(const QStringList &inputs, const ConversionSettings &settings)
{
    if (const std::optional<NamePattern> pattern = NamePattern::parse(settings.output_pattern);
        pattern && pattern->has_folders())
        return true;
    if (settings.output_folder.isEmpty())
        return false;
    const QString out = QDir::cleanPath(QFileInfo(settings.output_folder).absoluteFilePath()) + QLatin1Char('/');
    for (const QString &input : inputs) {
        const QFileInfo info(input);
        if (!info.isDir())
            continue;
        const QString named = QDir::cleanPath(info.absoluteFilePath()) + QLatin1Char('/');
        if (out.startsWith(named) || named.startsWith(out))
            return true;
    }
    return false;
}

}  // namespace

ScanSummary plan_walk(const QStringList &inputs, const ConversionSettings &settings,
                      const std::function<void(const PlannedConversion &row)> &row, const CancelTokenPtr &token,
                      const ScanOptions &options, const std::function<void(const ScanProblem &problem)> &problem)
{
    ConversionPlanner planner(settings);
    if (planner.numbers_outputs() || outputs_may_cross_folders(inputs, settings)) {
        // Names that count through the batch need its size first; outputs
        // that may land in a folder walked later (a pattern with folders, an
        // output folder inside or around a folder named) need every input
        // known before the first name is given. Both are planned as a list.
        const ScanResult scan = scan_inputs(inputs, token, options);
        ScanSummary summary{.cancelled = scan.cancelled,
                            .folders = scan.folders,
                            .files = static_cast<int>(scan.files.size())};
        if (problem) {
            for (const ScanProblem &found : scan.problems)
                problem(found);
        } else {
            summary.problems = scan.problems;
        }
        if (!scan.cancelled) {
            const ConversionPlan plan = ConversionEngine::plan_batch(scan.files, settings);
            for (qsizetype i = 0; i < plan.sources.size(); ++i)
                row({.source = plan.sources.at(i), .target = plan.targets.at(i), .up_to_date = plan.up_to_date.at(i)});
        }
        return summary;
    }
    // The files named directly are inputs from the start: an output found
    // before them must not take their name.
    for (const QString &input : inputs) {
        const QFileInfo info(input);
        if (!info.isDir())
            planner.add_input(QDir::toNativeSeparators(info.absoluteFilePath()));
    }
    return walk_inputs(inputs,
                       {.file =
                            [&](const SourceFile &file) {
                                if (const std::optional<PlannedConversion> planned = planner.plan(file))
                                    row(*planned);
                            },
                        .folder_entered = [&](const QString &folder,
                                              const QStringList &names) { planner.enter_folder(folder, names); },
                        .folder_left = [&] { planner.leave_folder(); },
                        .problem = problem},
                       token, options);
}

}  // namespace kelvanta
