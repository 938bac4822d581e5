/*
 * Turns a path that cannot serve as an output folder or as an input into a translated sentence for
 * the user, judging by the type of file the system finds there.
 */
#include "core/files/path_refusal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kelvanta {

QString output_folder_refusal(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfo info(folder);
    // A folder that does not exist yet passes as well, so an empty answer does not promise that
    // the folder is there.
    if (!info.exists() || info.isDir())
        return {};
    return QCoreApplication::translate("Engine", "La carpeta de salida no es una carpeta sino un archivo: %1")
        .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
}

QString input_refusal_message(const QString &path)
{
    // lstat first: a link that leads nowhere is not "not found" to its user.
    struct stat link_info{};
    if (::lstat(QFile::encodeName(path).constData(), &link_info) != 0)
        return QCoreApplication::translate("Engine", "Archivo no encontrado: %1").arg(path);
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QCoreApplication::translate("Engine", "El enlace simbólico %1 no lleva a ningún archivo.").arg(path);
    if (S_ISDIR(info.st_mode))
        return QCoreApplication::translate("Engine", "%1 es una carpeta, no un archivo.").arg(path);
    if (S_ISFIFO(info.st_mode))
        return QCoreApplication::translate("Engine", "%1 es una tubería con nombre (FIFO), no un archivo de audio.")
            .arg(path);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QCoreApplication::translate("Engine", "%1 es un dispositivo, no un archivo de audio.").arg(path);
    if (S_ISSOCK(info.st_mode))
        return QCoreApplication::translate("Engine", "%1 es un socket, no un archivo de audio.").arg(path);
    // Any type not named above ends here, a regular file included, so call this for a path that
    // has already failed the regular-file test.
    return QCoreApplication::translate("Engine", "%1 no es un archivo normal.").arg(path);
}

}  // namespace kelvanta
