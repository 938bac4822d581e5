#include "core/planning/conversion_planner.h"

#include "core/base/messages.h"
#include "core/files/byte_names.h"
#include "core/files/path_refusal.h"
#include "core/files/safe_output.h"
#include "core/planning/output_names.h"
#include "core/tags/tags.h"

#include <QCoreApplication>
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
      m_names(!settings.skip_existing, existing_rule(settings) == ExistingOutputs::KeepBoth)
{
    if (!settings.output_pattern.isEmpty()) {
        QString error;
        m_pattern = NamePattern::parse(settings.output_pattern, &error);
        if (!m_pattern && m_refusal.isEmpty())
            m_refusal = error;
    }
}

bool skips_present(const ConversionSettings &settings)
{
    return existing_rule(settings) == ExistingOutputs::Skip;
}

QString skipped_message(const ConversionSettings &settings)
{
    return skips_present(settings) ? present_message() : up_to_date_message();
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
        return build_output_path(source.path, placed, index, m_total);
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
    PlannedConversion row{.source = source, .target = m_names.take(placed, source.path)};
    if (m_refusal.isEmpty()) {
        if (m_settings.skip_existing)
            row.up_to_date = safe_output::is_newer(row.target, source.path);
        else if (skips_present(m_settings))
            row.up_to_date = safe_output::exists(row.target);
    }
    if (!m_left_alone.isEmpty() && m_left_alone.contains(qHash(spelling_key(placed))) &&
        spelling_key(placed) != spelling_key(row.target))
        row.note = left_alone_note(placed, source.path, row.target);
    return row;
}

void ConversionPlanner::add_left_alone(const QString &path)
{
    m_names.add_input(path);
    m_left_alone.insert(qHash(spelling_key(path)));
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
        const QString path = byte_names::is_stand_in(name) ? name : safe_output::join(folder.path, name);
        if (QFileInfo(path).isFile() && is_audio_file(path))
            siblings.append({.path = path, .root = first.root, .walked = true});
    }
    QStringList planned;
    planned.reserve(siblings.size());
    for (const SourceFile &sibling : std::as_const(siblings))
        planned.append(place(sibling, 0));
    const SourceRoles roles = source_roles(siblings, planned, m_extension);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const QString &path = siblings.at(i).path;
        folder.placed.insert(path, planned.at(i));
        if (!roles.converted.at(i))
            folder.not_converted.insert(path);
        if (roles.left_alone.at(i))
            add_left_alone(path);
        else if (roles.converted.at(i) && path.endsWith(m_extension))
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
    // Files of the folder that are not converted were told apart when the
    // folder was prepared; those left alone are already inputs no output takes.
    if (folder && folder->not_converted.remove(source.path))
        return std::nullopt;
    if (!m_left_alone.isEmpty() && m_left_alone.contains(qHash(spelling_key(source.path))))
        return std::nullopt;
    m_names.add_input(source.path);
    return take(source, placed);
}

SourceRoles source_roles(const QList<SourceFile> &sources, const QStringList &planned, const QString &extension)
{
    const qsizetype total = sources.size();
    SourceRoles roles{.converted = QList<bool>(total, true), .left_alone = QList<bool>(total, false)};
    // Most batches (outputs in a folder of their own) have no file with the
    // outputs' extension to look at.
    QList<qsizetype> in_target_format;
    for (qsizetype i = 0; i < total; ++i) {
        if (sources.at(i).path.endsWith(extension))
            in_target_format.append(i);
    }
    if (in_target_format.isEmpty())
        return roles;
    QSet<QString> source_keys;
    source_keys.reserve(total);
    for (const SourceFile &source : sources)
        source_keys.insert(spelling_key(safe_output::tool_path(source.path)));
    for (qsizetype i : std::as_const(in_target_format)) {
        const SourceFile &source = sources.at(i);
        if (!source.walked)
            continue;
        const QString made_from = safe_output::made_from(source.path);
        if (made_from.isEmpty())
            continue;
        const QString key = spelling_key(made_from);
        if (key != spelling_key(safe_output::tool_path(source.path)) && source_keys.contains(key))
            roles.converted[i] = false;
    }
    // Where the converted sources' outputs would go, to find the files in
    // the target format that another output would take the name of.
    QMultiHash<QString, qsizetype> landing;
    for (qsizetype i = 0; i < total; ++i) {
        if (roles.converted.at(i))
            landing.insert(spelling_key(planned.at(i)), i);
    }
    for (qsizetype i : std::as_const(in_target_format)) {
        if (!roles.converted.at(i))
            continue;
        const QString key = spelling_key(sources.at(i).path);
        if (spelling_key(planned.at(i)) != key)
            continue;
        const QList<qsizetype> landing_here = landing.values(key);
        if (std::any_of(landing_here.cbegin(), landing_here.cend(), [i](qsizetype other) { return other != i; })) {
            roles.converted[i] = false;
            roles.left_alone[i] = true;
        }
    }
    return roles;
}

QString left_alone_note(const QString &left_alone, const QString &other_source, const QString &other_target)
{
    return QCoreApplication::translate("Engine",
                                       "%1 ya está en el formato elegido y se deja como está; la conversión de %2 "
                                       "se guarda como %3.")
        .arg(path_name(left_alone), path_name(other_source), path_name(other_target));
}

QStringList ConversionPlan::inputs() const
{
    QStringList paths;
    paths.reserve(sources.size());
    for (const SourceFile &source : sources)
        paths.append(source.path);
    return paths;
}

int ConversionPlan::up_to_date_count() const
{
    return static_cast<int>(std::count(up_to_date.cbegin(), up_to_date.cend(), true));
}

ConversionPlan plan_batch(const QList<SourceFile> &sources, const ConversionSettings &settings)
{
    const int total = static_cast<int>(sources.size());
    ConversionPlanner planner(settings, total);
    ConversionPlan plan;
    plan.refusal = planner.refusal();
    QStringList planned;
    planned.reserve(total);
    for (int i = 0; i < total; ++i)
        planned.append(planner.place(sources.at(i), i));
    // The whole list is known: a walked file is compared with every other
    // input, wherever it is, to tell an earlier run's outputs apart, and
    // every input is known before the first output takes its name.
    const SourceRoles roles = source_roles(sources, planned, format_extension(settings.output_format));
    for (int i = 0; i < total; ++i) {
        if (roles.left_alone.at(i))
            planner.add_left_alone(sources.at(i).path);
        else if (roles.converted.at(i))
            planner.add_input(sources.at(i).path);
    }
    plan.sources.reserve(total);
    plan.targets.reserve(total);
    plan.up_to_date.reserve(total);
    plan.notes.reserve(total);
    for (int i = 0; i < total; ++i) {
        if (!roles.converted.at(i))
            continue;
        PlannedConversion row = planner.take(sources.at(i), planned.at(i));
        plan.sources.append(std::move(row.source));
        plan.targets.append(std::move(row.target));
        plan.up_to_date.append(row.up_to_date);
        plan.notes.append(row.note);
    }
    return plan;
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
            const ConversionPlan plan = plan_batch(scan.files, settings);
            for (qsizetype i = 0; i < plan.sources.size(); ++i)
                row({.source = plan.sources.at(i),
                     .target = plan.targets.at(i),
                     .up_to_date = plan.up_to_date.at(i),
                     .note = plan.notes.value(i)});
        }
        return summary;
    }
    // The files named directly are inputs from the start: an output found
    // before them must not take their name, and one of them may be left
    // alone for another's output.
    QList<SourceFile> named;
    QStringList named_places;
    for (const QString &input : inputs) {
        const QFileInfo info(input);
        if (info.isDir())
            continue;
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        named.append({.path = path});
        named_places.append(planner.place(named.constLast(), 0));
    }
    const SourceRoles named_roles = source_roles(named, named_places, format_extension(settings.output_format));
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (named_roles.left_alone.at(i))
            planner.add_left_alone(named.at(i).path);
        else
            planner.add_input(named.at(i).path);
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
