#include "ui/outcome.h"

#include "core/output_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvanta {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Where the outputs are: the path of one, the folder of several that share
// one, or the count of those that went beside their own inputs.
QString location_line(const QStringList &outputs)
{
    if (outputs.isEmpty())
        return {};
    if (outputs.size() == 1) {
        const QFileInfo info(outputs.first());
        return info.isDir() ? QCoreApplication::translate("Outcome", "Guardado en la carpeta %1").arg(native(outputs.first()))
                            : QCoreApplication::translate("Outcome", "Guardado como %1").arg(native(outputs.first()));
    }
    const QString first_folder = QFileInfo(outputs.first()).absolutePath();
    bool one_folder = true;
    for (const QString &output : outputs)
        one_folder = one_folder && QFileInfo(output).absolutePath() == first_folder;
    const int count = static_cast<int>(outputs.size());
    if (one_folder)
        return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s) en %1", nullptr, count).arg(native(first_folder));
    return QCoreApplication::translate("Outcome", "%n archivo(s) guardado(s), cada uno en la carpeta de su original", nullptr, count);
}

}  // namespace

OutcomeView describe_outcome(const ProcessingResult &result, const QString &subject)
{
    OutcomeView view;
    QStringList outputs;
    for (const FileReport &file : result.files) {
        if (file.status == FileStatus::Completed && !file.output.isEmpty())
            outputs.append(file.output);
        else if (file.status == FileStatus::Failed)
            view.failures.append(file_error_line(QFileInfo(file.input).fileName(), file.message));
    }
    if (result.files.isEmpty() && result.success && !result.output_path.isEmpty())
        outputs.append(result.output_path);

    if (outputs.size() == 1)
        view.open_path = outputs.first();
    if (!outputs.isEmpty()) {
        const QFileInfo first(outputs.first());
        view.folder_path = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
    }

    const bool cancelled = result.files_cancelled > 0 || result.message == cancelled_message();
    if (cancelled) {
        view.state = QStringLiteral("cancelled");
        view.title = result.message;
        view.line = outputs.isEmpty() ? QCoreApplication::translate("Outcome", "No se guardó ningún archivo.") : location_line(outputs);
    } else if (result.success || (result.files_skipped > 0 && result.files_failed == 0)) {
        // Every file already up to date is a finished job, not a failure.
        view.state = view.failures.isEmpty() ? QStringLiteral("complete") : QStringLiteral("partial");
        view.title = result.message;
        view.line = location_line(outputs);
    } else {
        view.state = QStringLiteral("error");
        view.title = subject.isEmpty() ? QCoreApplication::translate("Outcome", "Error") : QCoreApplication::translate("Outcome", "No se pudo completar: %1").arg(subject);
        // A batch says why each file failed in the list; one file, here.
        view.line = result.message;
    }
    return view;
}

}  // namespace kelvanta
