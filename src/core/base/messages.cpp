/*
 * Builds the sentences the engine shows to the user, and recognises a full disk in a tool's
 * output. The Spanish texts are looked up through Qt in the "Engine" context at each call, so a
 * message follows the translator installed at that moment. The source text is also the lookup key:
 * changing a word here, or the context, loses the existing translations until they are updated
 * too. Nothing is stored between calls.
 */
#include "core/base/messages.h"

#include "core/base/models.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>


namespace kelvanta {

// Looks for the system's English wording of ENOSPC and EDQUOT. The match is case-sensitive, and
// any other wording gives false.
bool mentions_disk_full(const QString &error_output)
{
    return error_output.contains(QLatin1String("No space left on device")) ||
           error_output.contains(QLatin1String("Disk quota exceeded"));
}

QString disk_full_message(const QString &target)
{
    return QCoreApplication::translate("Engine", "No queda espacio en el disco para escribir %1; el archivo de destino no se modificó.")
        .arg(path_name(target));
}

// Picks the sentence by errno value. The caller should save errno right after the failing call,
// since later calls may overwrite it. The cases name the target as given, where disk_full_message
// puts it through path_name.
QString replace_failed_message(const QString &target, int error_number)
{
    switch (error_number) {
    case EROFS:
        return QCoreApplication::translate("Engine",
                                           "No se pudo guardar %1: el sistema de archivos es de solo lectura. El "
                                           "archivo de destino no se modificó.")
            .arg(target);
    // Both codes mean that a folder already holds the target's name, so they share one sentence.
    case EISDIR:
    case ENOTEMPTY:
        return QCoreApplication::translate("Engine",
                                           "No se pudo guardar %1: ese nombre es el de una carpeta. El archivo de "
                                           "destino no se modificó.")
            .arg(target);
    case ENOENT:
        return QCoreApplication::translate("Engine",
                                           "No se pudo guardar %1: su carpeta no existe. El archivo de destino no se "
                                           "modificó.")
            .arg(target);
    // Replacing a file by renaming needs write permission on its folder, not on the file, hence
    // the wording.
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Engine",
                                           "No se pudo guardar %1: no hay permiso para escribir en su carpeta. El "
                                           "archivo de destino no se modificó.")
            .arg(target);
    // Zero means that no reason is known. Without this case the default would add the system's
    // text for "no error" to a failure message.
    case 0:
        return QCoreApplication::translate("Engine", "No se pudo reemplazar %1; el archivo de destino no se modificó.")
            .arg(target);
    // Both values go into one arg() call, which fills them in a single pass: a target named
    // "a%2.mp3" keeps its "%2". Two chained calls would put the error text inside the name.
    // strerror returns bytes in the locale's encoding, hence fromLocal8Bit.
    default:
        // The system's own words, in the language of its locale.
        return QCoreApplication::translate("Engine",
                                           "No se pudo reemplazar %1 (%2); el archivo de destino no se modificó.")
            .arg(target, QString::fromLocal8Bit(strerror(error_number)));
    }
}

QString folder_failed_message(const QString &folder)
{
    return QCoreApplication::translate("Engine", "No se pudo crear la carpeta de salida: %1").arg(folder);
}

QString up_to_date_message()
{
    return QCoreApplication::translate("Engine", "La salida ya está al día; no se convirtió de nuevo.");
}

// The count replaces %n and also selects the plural form in the translation. With no translation
// loaded, 3 gives "Se omitieron 3 archivo(s)" and so on.
QString up_to_date_count_message(int count)
{
    return QCoreApplication::translate("Engine", "Se omitieron %n archivo(s) cuya salida ya estaba al día", nullptr,
                                       count);
}

QString present_message()
{
    return QCoreApplication::translate("Engine", "Ya existía un archivo con el nombre de la salida; se dejó como estaba.");
}

QString present_count_message(int count)
{
    return QCoreApplication::translate("Engine", "Se omitieron %n archivo(s) cuya salida ya existía", nullptr, count);
}

QString no_audio_found_message()
{
    return QCoreApplication::translate("Engine", "No se encontró ningún archivo de audio.");
}

QString internal_error_message()
{
    return QCoreApplication::translate("Engine", "Error interno inesperado; la operación no se completó.");
}

// translate() fills %n before arg() inserts the name, so a "%n" in a file name is left alone. The
// other hard links still point to the old data, because only this name was given the new file.
QString other_links_note(const QString &target, int other_links)
{
    return QCoreApplication::translate("Engine",
                                       "%1 tenía %n nombre(s) más (enlaces duros) que conservan el contenido anterior.",
                                       nullptr, other_links)
        .arg(path_name(target));
}

QString already_exists_message(const QString &path)
{
    return QCoreApplication::translate("Engine", "El archivo ya existe: %1").arg(path);
}

QString ffmpeg_missing_message()
{
    return QCoreApplication::translate("Engine", "FFmpeg no está disponible; instálalo para procesar audio.");
}

QString cancelled_message()
{
    return QCoreApplication::translate("Engine", "Operación cancelada");
}

// Only the completed count can steer the plural; the failed one is a plain number. For 3 and 1 the
// source text gives "Completados: 3, Fallidos: 1".
QString partial_batch_message(int completed, int failed)
{
    return QCoreApplication::translate("Engine", "Completados: %n, Fallidos: %1", nullptr, completed).arg(failed);
}

QString file_error_line(const QString &name, const QString &message)
{
    // A pattern of its own: some languages space the colon.
    return QCoreApplication::translate("Engine", "%1: %2").arg(name, message);
}

// Speaks of one file without an audio track; no_audio_found_message is for finding no audio file
// at all.
QString no_audio_stream_message()
{
    return QCoreApplication::translate("Engine", "El archivo no contiene ninguna pista de audio.");
}

}  // namespace kelvanta
