#include "core/planning/output_names.h"

#include "core/files/safe_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvanta {

namespace {

using safe_output::folder_of;

// Beside the input: stem + suffix + the format's extension.
QString beside_input(const QString &input_path, const QString &suffix, AudioFormat format)
{
    return safe_output::join(folder_of(input_path), path_stem(input_path) + suffix + format_extension(format));
}

// The key two paths of one file share: absolute and clean, through
// symbolic links where the file exists; case-blind where the file system
// usually is.
QString path_key(const QString &path)
{
    const QFileInfo info(path);
    QString key = info.exists() ? info.canonicalFilePath() : QString();
    if (key.isEmpty())
        key = QDir::cleanPath(info.absoluteFilePath());
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    key = key.toCaseFolded();
#endif
    return key;
}

}  // namespace

QString build_output_path(const QString &input_path, const ConversionSettings &settings, int index, int total)
{
    const QString stem = path_stem(input_path);
    const QString extension = format_extension(settings.output_format);

    // One left-to-right pass, so a stem that itself holds "{index}" stays as
    // it is.
    static const QRegularExpression placeholder(QStringLiteral("\\{(stem|index|total)\\}"));
    QString name;
    qsizetype copied = 0;
    auto matches = placeholder.globalMatch(settings.name_pattern);
    while (matches.hasNext()) {
        const auto match = matches.next();
        name += settings.name_pattern.mid(copied, match.capturedStart() - copied);
        const QString key = match.captured(1);
        if (key == QLatin1String("stem"))
            name += stem;
        else if (key == QLatin1String("index"))
            name += QString::number(index + 1);
        else
            name += QString::number(total);
        copied = match.capturedEnd();
    }
    name += settings.name_pattern.mid(copied);
    if (!name.endsWith(extension))
        name += extension;

    const QString folder = settings.output_folder.isEmpty() ? folder_of(input_path) : settings.output_folder;
    return safe_output::join(folder, name);
}

QString trim_output_path(const QString &input_path, AudioFormat format, const QString &output_path)
{
    //: Added to a file's name (before the extension) to name its trimmed copy. Part of a file name: no spaces,
    //: no slash.
    return output_path.isEmpty()
               ? beside_input(input_path, QCoreApplication::translate("OutputNames", "_recortado"), format)
               : output_path;
}

QString volume_output_path(const QString &input_path, AudioFormat format, const QString &output_path)
{
    //: Added to a file's name (before the extension) to name its copy at another volume. Part of a file name: no
    //: spaces, no slash.
    return output_path.isEmpty()
               ? beside_input(input_path, QCoreApplication::translate("OutputNames", "_volumen"), format)
               : output_path;
}

QString extraction_output_path(const QString &input_path, AudioFormat format, const QString &output_folder,
                               int track)
{
    const QString folder = output_folder.isEmpty() ? folder_of(input_path) : output_folder;
    QString suffix;
    if (track >= 0)
        //: Added to a video's name (before the extension) to name the audio taken from it; %1 numbers the
        //: track. Part of a file name: no spaces, no slash.
        suffix = QCoreApplication::translate("OutputNames", "_audio_%1").arg(track + 1);
    else
        //: Added to a video's name (before the extension) to name its only audio. Part of a file name: no
        //: spaces, no slash.
        suffix = QCoreApplication::translate("OutputNames", "_audio");
    return safe_output::join(folder, path_stem(input_path) + suffix + format_extension(format));
}

QString merge_output_path(const QString &first_input, AudioFormat format, const QString &output_path)
{
    return output_path.isEmpty() ? safe_output::join(folder_of(first_input),
                                                     merged_output_stem() + format_extension(format))
                                 : output_path;
}

QString merged_output_stem()
{
    //: The name (without extension) of the file several files are joined into. Part of a file name: no
    //: spaces, no slash.
    return QCoreApplication::translate("OutputNames", "audio_unido");
}

QStringList distinct_outputs(const QStringList &inputs, const QStringList &planned, bool avoid_existing)
{
    DistinctOutputs names(avoid_existing);
    for (const QString &input : inputs)
        names.add_input(input);
    QStringList outputs;
    outputs.reserve(planned.size());
    for (const QString &target : planned)
        outputs.append(names.take(target));
    return outputs;
}

void DistinctOutputs::add_input(const QString &path)
{
    m_blocked.insert(qHash(path_key(path)));
}

bool DistinctOutputs::blocked(const QString &key) const
{
    // A 64-bit hash: two different paths sharing one is not a concern at
    // any number of files a batch holds.
    return m_blocked.contains(qHash(key));
}

QString DistinctOutputs::take(const QString &planned, const QString &source)
{
    QString chosen = planned;
    QString key = path_key(chosen);
    if (blocked(key) || (m_keep_existing && safe_output::exists(chosen))) {
        const QString folder = folder_of(planned);
        const QString stem = path_stem(planned);
        const QString extension = path_extension(planned);
        for (int n = 2;; ++n) {
            chosen = safe_output::join(folder, QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension));
            key = path_key(chosen);
            if (blocked(key))
                continue;
            if (!m_avoid_existing || !safe_output::exists(chosen))
                break;
            if (!m_keep_existing && !source.isEmpty() && safe_output::spelling_key(safe_output::made_from(chosen)) ==
                                         safe_output::spelling_key(safe_output::tool_path(source)))
                break;
        }
    }
    m_blocked.insert(qHash(key));
    return chosen;
}

}  // namespace kelvanta
