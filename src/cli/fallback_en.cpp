// The English stand-in for kelvanta_en.qm, used only while that catalogue is
// not built: "English environment, English messages" must hold from the first
// build on. Keys are the Spanish source texts of the "Cli" context; plural
// texts carry their one and other forms.

#include "cli/cli_i18n.h"

#include <QHash>

namespace kelvanta::cli {

namespace {

// One English message in one or two forms. It is an aggregate, so a table entry with a single
// string fills one and leaves other null, and that null is what marks a text without a plural.
// Both pointers refer to string literals, which live as long as the program, so nothing here is
// owned or freed.
struct EnglishText {
    // Used for a text without a plural whatever the count, and for a plural text when the count is
    // exactly 1. It must not be null, as translate() falls back on it whenever other is missing.
    const char *one;
    // Covers 0 as well as 2 and more, as English does: "0 channels", "2 channels". A text that
    // contains %n but leaves this out would read the same for every count.
    const char *other = nullptr;  // plural form, for texts with %n
};

// Holds the table in a function-local static, so it is built on the first lookup and not at
// program start. C++ runs that initialization once even if several threads arrive together, and
// afterwards the table is only read. The reference stays valid until the program's static objects
// are destroyed.
const QHash<QByteArray, EnglishText> &english_texts()
{
    // A key must equal the source text at the call byte for byte, with its accents, quotes and
    // final full stop; one changed character there makes the lookup miss and the message stays
    // Spanish. The English text must keep the same %1, %2 and %3, because the caller fills them
    // after the lookup: with 5, 1 and 0 the summary reads "Completed: 5. Failed: 1. Not processed:
    // 0." Option names such as --output stay as they are, since users type them. Keys must be
    // unique, as the hash keeps one value for each.
    static const QHash<QByteArray, EnglishText> texts{
        {"Formato: %1 (%2)", {"Format: %1 (%2)"}},
        {"Duración: %1", {"Duration: %1"}},
        {"Tamaño: %1", {"Size: %1"}},
        {"Tasa de bits: %1", {"Bit rate: %1"}},
        {"Audio: %1, %2 Hz, %n canal(es)", {"Audio: %1, %2 Hz, %n channel", "Audio: %1, %2 Hz, %n channels"}},
        {"--output solo admite un archivo de entrada.", {"--output takes only one input file."}},
        {"--target solo se usa con --normalize.", {"--target is only used with --normalize."}},
        {"ARCHIVO", {"FILE"}},
        {"ARCHIVO ARCHIVO...", {"FILE FILE..."}},
        {"ARCHIVO...", {"FILE..."}},
        {"Acción desconocida: %1 (read o write)", {"Unknown action: %1 (read or write)"}},
        {"Ajusta el volumen de cada archivo con --gain o --normalize. Sin --output, el resultado se guarda junto al original.", {"Adjusts the volume of each file with --gain or --normalize. Without --output, the result is saved next to the original."}},
        {"Ajusta o normaliza el volumen.", {"Adjusts or normalizes the volume."}},
        {"Archivo de salida (audio_unido junto al primer archivo si no se indica).", {"Output file (audio_unido next to the first file if not given)."}},
        {"Archivo de salida (solo con un archivo de entrada).", {"Output file (only with one input file)."}},
        {"Artista.", {"Artist."}},
        {"Año.", {"Year."}},
        {"CANALES", {"CHANNELS"}},
        {"CARPETA", {"FOLDER"}},
        {"Cada orden tiene su ayuda: kelvanta-audio-cli <orden> --help", {"Each command has its own help: kelvanta-audio-cli <command> --help"}},
        {"Canales: 1 (mono) o 2 (estéreo) (los originales si no se indica).", {"Channels: 1 (mono) or 2 (stereo) (the original ones if not given)."}},
        {"Carpeta de salida (la de cada archivo si no se indica).", {"Output folder (each file's own folder if not given)."}},
        {"Completados: %1. Fallidos: %2. Sin procesar: %3.", {"Completed: %1. Failed: %2. Not processed: %3."}},
        {"Consulte «%1 --help».", {"See \"%1 --help\"."}},
        {"Convierte archivos a otro formato.", {"Converts files to another format."}},
        {"Convierte cada archivo al formato de salida.", {"Converts each file to the output format."}},
        {"Códigos de salida: 0 todo hecho, 1 algún archivo falló, 2 uso incorrecto, 130 cancelado.", {"Exit codes: 0 all done, 1 some file failed, 2 usage error, 130 cancelled."}},
        {"El fin debe ser posterior al inicio.", {"The end must come after the start."}},
        {"Error en %1: %2", {"Error in %1: %2"}},
        {"Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no cambian. Sin --output, el archivo se modifica en su sitio.", {"Writes the given tags into each file without re-encoding the audio; the other tags stay as they are. Without --output, the file is changed in place."}},
        {"Escribe un objeto JSON por archivo y un resumen al final.", {"Writes one JSON object per file and a summary at the end."}},
        {"Este motor solo normaliza a %1 LUFS", {"This engine only normalizes to %1 LUFS"}},
        {"Extrae el audio de videos.", {"Extracts the audio from videos."}},
        {"Extrae la pista de audio de cada video.", {"Extracts the audio track of each video."}},
        {"FORMATO", {"FORMAT"}},
        {"Falta el valor de la opción %1", {"Missing value for option %1"}},
        {"Falta la opción --end.", {"The --end option is missing."}},
        {"Fin del tramo, en segundos o HH:MM:SS (obligatorio).", {"End of the range, in seconds or HH:MM:SS (required)."}},
        {"Formato de salida: mp3, wav, flac, aac, m4a, ogg u opus (mp3 si no se indica).", {"Output format: mp3, wav, flac, aac, m4a, ogg or opus (mp3 if not given)."}},
        {"Formato desconocido: %1", {"Unknown format: %1"}},
        {"Frecuencia de muestreo en Hz (la original si no se indica).", {"Sample rate in Hz (the original one if not given)."}},
        {"Frecuencia de muestreo no válida: %1 (de 8000 a 192000 Hz)", {"Invalid sample rate: %1 (8000 to 192000 Hz)"}},
        {"Ganancia fija en dB, de -20 a 20.", {"Fixed gain in dB, from -20 to 20."}},
        {"Género.", {"Genre."}},
        {"HZ", {"HZ"}},
        {"Hecho: %1 → %2", {"Done: %1 → %2"}},
        {"IMAGEN", {"IMAGE"}},
        {"Imagen de portada (MP3, FLAC y M4A).", {"Cover image (MP3, FLAC and M4A)."}},
        {"Indique --gain o --normalize, solo una de las dos.", {"Give --gain or --normalize, only one of them."}},
        {"Indique al menos dos archivos.", {"Give at least two files."}},
        {"Indique al menos un archivo.", {"Give at least one file."}},
        {"Indique al menos una etiqueta que escribir.", {"Give at least one tag to write."}},
        {"Indique «read» o «write».", {"Give \"read\" or \"write\"."}},
        {"Inicio del tramo, en segundos o HH:MM:SS (0 si no se indica).", {"Start of the range, in seconds or HH:MM:SS (0 if not given)."}},
        {"KBPS", {"KBPS"}},
        {"La ganancia debe estar entre -20 y 20 dB.", {"The gain must be between -20 and 20 dB."}},
        {"La opción %1 no admite un valor", {"The option %1 takes no value"}},
        {"Las opciones --overwrite y --no-overwrite se excluyen", {"The options --overwrite and --no-overwrite exclude each other"}},
        {"Lee o escribe etiquetas.", {"Reads or writes tags."}},
        {"Muestra el formato, la duración y el audio de cada archivo.", {"Shows the format, duration and audio of each file."}},
        {"Muestra esta ayuda y termina.", {"Shows this help and exits."}},
        {"Muestra la información de archivos.", {"Shows information about files."}},
        {"Muestra las etiquetas de cada archivo como JSON.", {"Shows the tags of each file as JSON."}},
        {"No reemplaza ningún archivo existente (predeterminado).", {"Replaces no existing file (default)."}},
        {"No se encontraron FFmpeg y FFprobe. Instálelos o indique su carpeta en KELVANTA_FFMPEG_DIR.", {"FFmpeg and FFprobe were not found. Install them or name their folder in KELVANTA_FFMPEG_DIR."}},
        {"No se pudieron leer las etiquetas", {"The tags could not be read"}},
        {"No se pudo analizar el archivo", {"The file could not be analysed"}},
        {"Normaliza la sonoridad al objetivo.", {"Normalizes the loudness to the target."}},
        {"Número de archivos procesados a la vez (1 si no se indica).", {"Number of files processed at once (1 if not given)."}},
        {"Número de canales no válido: %1 (1 o 2)", {"Invalid number of channels: %1 (1 or 2)"}},
        {"Número de pista no válido: %1", {"Invalid track number: %1"}},
        {"Número de pista.", {"Track number."}},
        {"Número de trabajos no válido: %1 (de 1 a 64)", {"Invalid number of jobs: %1 (1 to 64)"}},
        {"Número no válido: %1", {"Invalid number: %1"}},
        {"Objetivo de la normalización: -14, -16 o -23 LUFS (-16 si no se indica).", {"Normalization target: -14, -16 or -23 LUFS (-16 if not given)."}},
        {"Objetivo no válido: %1 (-14, -16 o -23)", {"Invalid target: %1 (-14, -16 or -23)"}},
        {"Opciones:", {"Options:"}},
        {"Opción desconocida: %1", {"Unknown option: %1"}},
        {"Operación cancelada", {"Operation cancelled"}},
        {"Orden desconocida: %1", {"Unknown command: %1"}},
        {"Pista de audio que se extrae, contando desde 1 (la primera si no se indica).", {"Audio track to extract, counting from 1 (the first if not given)."}},
        {"Recorta un tramo de cada archivo. Sin --output, el resultado se guarda junto al original.", {"Cuts one range out of each file. Without --output, the result is saved next to the original."}},
        {"Recorta un tramo.", {"Cuts out a range."}},
        {"Reemplaza los archivos de salida que ya existen.", {"Replaces output files that already exist."}},
        {"TEXTO", {"TEXT"}},
        {"TIEMPO", {"TIME"}},
        {"Tasa de bits en kbps, por ejemplo 192k (192k si no se indica).", {"Bit rate in kbps, for example 192k (192k if not given)."}},
        {"Tasa de bits no válida: %1 (de 8k a 512k)", {"Invalid bit rate: %1 (8k to 512k)"}},
        {"Tiempo no válido: %1 (segundos o HH:MM:SS)", {"Invalid time: %1 (seconds or HH:MM:SS)"}},
        {"Título.", {"Title."}},
        {"Une los archivos, enteros y en el orden dado, en uno solo.", {"Joins the files, whole and in the given order, into one."}},
        {"Une varios archivos en uno.", {"Joins several files into one."}},
        {"Uso: %1 [opciones] %2", {"Usage: %1 [options] %2"}},
        {"Uso: kelvanta-audio-cli <orden> [opciones] ARCHIVO...", {"Usage: kelvanta-audio-cli <command> [options] FILE..."}},
        {"VIDEO...", {"VIDEO..."}},
        {"Álbum.", {"Album."}},
        {"Órdenes:", {"Commands:"}},
    };
    return texts;
}

}  // namespace

// Qt calls this for a translate() request while the translator is installed. A null QString means
// "no answer": Qt then asks the next translator and in the end shows the source text itself, so a
// missing entry costs the English wording but not the message. The unnamed third parameter is the
// disambiguation text. It is ignored, so two uses of the same Spanish text in this context get the
// same English one.
QString FallbackEnglishTranslator::translate(const char *context, const char *source_text, const char *, int n) const
{
    // An installed translator is also asked for texts of other contexts, including those of Qt's
    // own classes. Without this test, a short text such as "Título." from elsewhere would be
    // answered from this table. qstrcmp also accepts a null context, which plain strcmp does not.
    if (qstrcmp(context, "Cli") != 0)
        return {};
    // The text is looked up as raw bytes, without converting it to QString first, so the key
    // comparison is case-sensitive and exact. constFind adds no entry when the key is absent.
    const auto found = english_texts().constFind(QByteArray(source_text));
    // Returns a null string and not an empty one with content semantics: Qt takes only null as a
    // miss, and a non-null empty string would blank the message.
    if (found == english_texts().constEnd())
        return {};
    // Qt passes n as -1 when the caller gives no count; texts without a plural form then take one,
    // because other is null. For the channel text, n = 1 picks "%n channel" and n = 6 picks "%n
    // channels".
    const char *text = (found->other && n != 1) ? found->other : found->one;
    // %n is left in the returned text on purpose of the protocol: Qt puts the number in
    // afterwards, giving "6 channels". The literals hold non-ASCII characters such as the arrow in
    // "Done: %1 → %2", hence the UTF-8 decoding.
    return QString::fromUtf8(text);
}

}  // namespace kelvanta::cli
