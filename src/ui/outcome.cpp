#include "ui/outcome.h"

#include "core/base/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvanta {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The deepest folder that holds every one of `folders` (absolute, '/'
// between components); empty when only the file system's root does.
QString common_folder(const QStringList &folders)
{
    QStringList common = folders.first().split(QLatin1Char('/'));
    for (const QString &folder : folders) {
        const QStringList parts = folder.split(QLatin1Char('/'));
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common.at(same) == parts.at(same))
            ++same;
        common.resize(same);
    }
    const QString joined = common.join(QLatin1Char('/'));
    return joined.isEmpty() || QDir(joined).isRoot() ? QString() : joined;
}

// Where the outputs are: the path of one, the folder of several that share
// one, the count of those that went beside their own inputs, or the folder
// below which they all went (their structure kept under an output folder).
// `inputs` runs parallel to `outputs`.
QString location_line(const QStringList &outputs, const QStringList &inputs)
{
    if (outputs.isEmpty())
        return {};
    if (outputs.size() == 1) {
        const QFileInfo info(outputs.first());
        return info.isDir() ? QCoreApplication::translate("Outcome", "Guardado en la carpeta %1").arg(native(outputs.first()))
                            : QCoreApplication::translate("Outcome", "Guardado como %1").arg(native(outputs.first()));
    }
    QStringList folders;
    bool beside = true;
    bool in_place = true;  // every output is its own input: tags written into it
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        folders.append(QFileInfo(outputs.at(i)).absolutePath());
        beside = beside && i < inputs.size() && folders.last() == QFileInfo(inputs.at(i)).absolutePath();
        in_place = in_place && i < inputs.size() &&
                   QFileInfo(outputs.at(i)).absoluteFilePath() == QFileInfo(inputs.at(i)).absoluteFilePath();
    }
    const int count = static_cast<int>(outputs.size());
    if (in_place) {
        return folders.count(folders.first()) == folders.size()
                   ? QCoreApplication::translate("Outcome", "%n archivo(s) actualizado(s) en su sitio, en %1", nullptr,
                                                 count)
                         .arg(native(folders.first()))
                   : QCoreApplication::translate("Outcome", "%n archivo(s) actualizado(s) en su sitio", nullptr, count);
    }
    if (folders.count(folders.first()) == folders.size())
        return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s) en %1", nullptr, count).arg(native(folders.first()));
    if (beside)
        return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s), cada uno en la carpeta de su original", nullptr, count);
    const QString below = common_folder(folders);
    if (below.isEmpty())
        return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s) en varias carpetas", nullptr, count);
    return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s) en %1 y sus subcarpetas", nullptr, count).arg(native(below));
}

}  // namespace

OutcomeView describe_outcome(const ProcessingResult &result, const QString &subject)
{
    OutcomeView view;
    QStringList outputs;
    QStringList inputs;  // of each output
    QStringList left_alone;  // outputs of skipped files, already there
    for (const FileReport &file : result.files) {
        if (file.status == FileStatus::Completed && !file.output.isEmpty()) {
            outputs.append(file.output);
            inputs.append(file.input);
        } else if (file.status == FileStatus::Skipped && !file.output.isEmpty()) {
            left_alone.append(QFileInfo(file.output).absolutePath());
        } else if (file.status == FileStatus::Failed)
            view.failures.append(file_error_line(QFileInfo(file.input).fileName(), file.message));
    }
    if (result.files.isEmpty() && result.success && !result.output_path.isEmpty())
        outputs.append(result.output_path);

    if (outputs.size() == 1)
        view.open_path = outputs.first();
    if (!outputs.isEmpty()) {
        const QFileInfo first(outputs.first());
        view.folder_path = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
    } else if (!left_alone.isEmpty()) {
        // Nothing new, but the outputs are there to be looked at.
        const QString below = left_alone.count(left_alone.first()) == left_alone.size() ? left_alone.first()
                                                                                        : common_folder(left_alone);
        view.folder_path = below.isEmpty() ? left_alone.first() : below;
    }

    const bool cancelled = result.files_cancelled > 0 || result.message == cancelled_message();
    if (cancelled) {
        view.state = QStringLiteral("cancelled");
        view.title = result.message;
        view.line = outputs.isEmpty() ? QCoreApplication::translate("Outcome", "No se guardó ningún archivo.") : location_line(outputs, inputs);
    } else if (result.success || (result.files_skipped > 0 && result.files_failed == 0)) {
        // Every file already up to date is a finished job, not a failure.
        view.state = view.failures.isEmpty() ? QStringLiteral("complete") : QStringLiteral("partial");
        view.title = result.message;
        view.line = location_line(outputs, inputs);
        if (outputs.isEmpty() && !view.folder_path.isEmpty())
            view.line = QCoreApplication::translate("Outcome", "No se escribió ningún archivo nuevo; las salidas están en %1.")
                            .arg(native(view.folder_path));
    } else {
        view.state = QStringLiteral("error");
        // A batch counts its files, however they were listed (a folder is
        // one entry of the page's list).
        if (result.files.size() > 1)
            view.title = QCoreApplication::translate("Outcome", "No se pudo completar: %n archivo(s)", nullptr,
                                                     int(result.files.size()));
        else
            view.title = subject.isEmpty() ? QCoreApplication::translate("Outcome", "Error") : QCoreApplication::translate("Outcome", "No se pudo completar: %1").arg(subject);
        // A batch says why each file failed in the list; one file, here.
        view.line = result.message;
    }
    return view;
}

}  // namespace kelvanta
