<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AppInfo</name>
    <message>
        <source>Edita y transforma tu audio sin complicaciones.</source>
        <translation>Edit and transform your audio without the hassle.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Opción desconocida: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>La opción %1 no admite un valor</source>
        <translation>The option %1 takes no value</translation>
    </message>
    <message>
        <source>Falta el valor de la opción %1</source>
        <translation>Missing value for option %1</translation>
    </message>
    <message>
        <source>Uso: %1 [opciones] %2</source>
        <translation>Usage: %1 [options] %2</translation>
    </message>
    <message>
        <source>Opciones:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Muestra esta ayuda y termina.</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>FORMATO</source>
        <translation>FORMAT</translation>
    </message>
    <message>
        <source>Formato de salida: mp3, wav, flac, aac, m4a, ogg u opus (mp3 si no se indica).</source>
        <translation>Output format: mp3, wav, flac, aac, m4a, ogg or opus (mp3 if not given).</translation>
    </message>
    <message>
        <source>KBPS</source>
        <translation>KBPS</translation>
    </message>
    <message>
        <source>Tasa de bits en kbps, por ejemplo 192k (192k si no se indica).</source>
        <translation>Bit rate in kbps, for example 192k (192k if not given).</translation>
    </message>
    <message>
        <source>HZ</source>
        <translation>HZ</translation>
    </message>
    <message>
        <source>Frecuencia de muestreo en Hz (la original si no se indica).</source>
        <translation>Sample rate in Hz (the original one if not given).</translation>
    </message>
    <message>
        <source>CANALES</source>
        <translation>CHANNELS</translation>
    </message>
    <message>
        <source>CARPETA</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Carpeta de salida (la de cada archivo si no se indica).</source>
        <translation>Output folder (each file&apos;s own folder if not given).</translation>
    </message>
    <message>
        <source>ARCHIVO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Archivo de salida (solo con un archivo de entrada).</source>
        <translation>Output file (only with one input file).</translation>
    </message>
    <message>
        <source>Reemplaza los archivos de salida que ya existen.</source>
        <translation>Replaces output files that already exist.</translation>
    </message>
    <message>
        <source>No reemplaza ningún archivo existente (predeterminado).</source>
        <translation>Replaces no existing file (default).</translation>
    </message>
    <message>
        <source>Escribe un objeto JSON por archivo y un resumen al final.</source>
        <translation>Writes one JSON object per file and a summary at the end.</translation>
    </message>
    <message>
        <source>Formato desconocido: %1</source>
        <translation>Unknown format: %1</translation>
    </message>
    <message>
        <source>Tasa de bits no válida: %1 (de 8k a 512k)</source>
        <translation>Invalid bit rate: %1 (8k to 512k)</translation>
    </message>
    <message>
        <source>Frecuencia de muestreo no válida: %1 (de 8000 a 192000 Hz)</source>
        <translation>Invalid sample rate: %1 (8000 to 192000 Hz)</translation>
    </message>
    <message>
        <source>Tiempo no válido: %1 (segundos o HH:MM:SS)</source>
        <translation>Invalid time: %1 (seconds or HH:MM:SS)</translation>
    </message>
    <message>
        <source>Número no válido: %1</source>
        <translation>Invalid number: %1</translation>
    </message>
    <message>
        <source>Las opciones --overwrite y --no-overwrite se excluyen</source>
        <translation>The options --overwrite and --no-overwrite exclude each other</translation>
    </message>
    <message>
        <source>Consulte «%1 --help».</source>
        <translation>See &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <source>No se encontraron FFmpeg y FFprobe. Instálelos o indique su carpeta en KELVANTA_FFMPEG_DIR.</source>
        <translation>FFmpeg and FFprobe were not found. Install them or name their folder in KELVANTA_FFMPEG_DIR.</translation>
    </message>
    <message>
        <source>ARCHIVO...</source>
        <translation>FILE...</translation>
    </message>
    <message>
        <source>Indique al menos un archivo.</source>
        <translation>Give at least one file.</translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation>Operation cancelled</translation>
    </message>
    <message>
        <source>Pista de audio que se extrae, contando desde 1 (la primera si no se indica).</source>
        <translation>Audio track to extract, counting from 1 (the first if not given).</translation>
    </message>
    <message>
        <source>VIDEO...</source>
        <translation>VIDEO...</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de cada video.</source>
        <translation>Extracts the audio track of each video.</translation>
    </message>
    <message>
        <source>Número de pista no válido: %1</source>
        <translation>Invalid track number: %1</translation>
    </message>
    <message>
        <source>Uso: kelvanta-audio-cli &lt;orden&gt; [opciones] ARCHIVO...</source>
        <translation>Usage: kelvanta-audio-cli &lt;command&gt; [options] FILE...</translation>
    </message>
    <message>
        <source>Órdenes:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>Convierte archivos a otro formato.</source>
        <translation>Converts files to another format.</translation>
    </message>
    <message>
        <source>Recorta un tramo.</source>
        <translation>Cuts out a range.</translation>
    </message>
    <message>
        <source>Une varios archivos en uno.</source>
        <translation>Joins several files into one.</translation>
    </message>
    <message>
        <source>Extrae el audio de videos.</source>
        <translation>Extracts the audio from videos.</translation>
    </message>
    <message>
        <source>Ajusta o normaliza el volumen.</source>
        <translation>Adjusts or normalizes the volume.</translation>
    </message>
    <message>
        <source>Lee o escribe etiquetas.</source>
        <translation>Reads or writes tags.</translation>
    </message>
    <message>
        <source>Muestra la información de archivos.</source>
        <translation>Shows information about files.</translation>
    </message>
    <message>
        <source>Cada orden tiene su ayuda: kelvanta-audio-cli &lt;orden&gt; --help</source>
        <translation>Each command has its own help: kelvanta-audio-cli &lt;command&gt; --help</translation>
    </message>
    <message>
        <source>Códigos de salida: 0 todo hecho, 1 algún archivo falló, 2 uso incorrecto, 130 cancelado.</source>
        <translation>Exit codes: 0 all done, 1 some file failed, 2 usage error, 130 cancelled.</translation>
    </message>
    <message>
        <source>Orden desconocida: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>ARCHIVO ARCHIVO...</source>
        <translation>FILE FILE...</translation>
    </message>
    <message>
        <source>Une los archivos, enteros y en el orden dado, en uno solo.</source>
        <translation>Joins the files, whole and in the given order, into one.</translation>
    </message>
    <message>
        <source>Indique al menos dos archivos.</source>
        <translation>Give at least two files.</translation>
    </message>
    <message>
        <source>Formato: %1 (%2)</source>
        <translation>Format: %1 (%2)</translation>
    </message>
    <message>
        <source>Duración: %1</source>
        <translation>Duration: %1</translation>
    </message>
    <message>
        <source>Tamaño: %1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>Tasa de bits: %1</source>
        <translation>Bit rate: %1</translation>
    </message>
    <message numerus="yes">
        <source>Audio: %1, %2 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Audio: %1, %2 Hz, %n channel</numerusform>
            <numerusform>Audio: %1, %2 Hz, %n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>Muestra el formato, la duración y el audio de cada archivo.</source>
        <translation>Shows the format, duration and audio of each file.</translation>
    </message>
    <message>
        <source>Hecho: %1 → %2</source>
        <translation>Done: %1 → %2</translation>
    </message>
    <message>
        <source>Error en %1: %2</source>
        <translation>Error in %1: %2</translation>
    </message>
    <message>
        <source>Muestra las etiquetas de cada archivo como JSON.</source>
        <translation>Shows the tags of each file as JSON.</translation>
    </message>
    <message>
        <source>Título.</source>
        <translation>Title.</translation>
    </message>
    <message>
        <source>Artista.</source>
        <translation>Artist.</translation>
    </message>
    <message>
        <source>Álbum.</source>
        <translation>Album.</translation>
    </message>
    <message>
        <source>Género.</source>
        <translation>Genre.</translation>
    </message>
    <message>
        <source>Año.</source>
        <translation>Year.</translation>
    </message>
    <message>
        <source>Número de pista.</source>
        <translation>Track number.</translation>
    </message>
    <message>
        <source>TEXTO</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>IMAGEN</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>Indique al menos una etiqueta que escribir.</source>
        <translation>Give at least one tag to write.</translation>
    </message>
    <message>
        <source>--output solo admite un archivo de entrada.</source>
        <translation>--output takes only one input file.</translation>
    </message>
    <message>
        <source>Indique «read» o «write».</source>
        <translation>Give &quot;read&quot; or &quot;write&quot;.</translation>
    </message>
    <message>
        <source>Acción desconocida: %1 (read o write)</source>
        <translation>Unknown action: %1 (read or write)</translation>
    </message>
    <message>
        <source>TIEMPO</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Inicio del tramo, en segundos o HH:MM:SS (0 si no se indica).</source>
        <translation>Start of the range, in seconds or HH:MM:SS (0 if not given).</translation>
    </message>
    <message>
        <source>Fin del tramo, en segundos o HH:MM:SS (obligatorio).</source>
        <translation>End of the range, in seconds or HH:MM:SS (required).</translation>
    </message>
    <message>
        <source>Recorta un tramo de cada archivo. Sin --output, el resultado se guarda junto al original.</source>
        <translation>Cuts one range out of each file. Without --output, the result is saved next to the original.</translation>
    </message>
    <message>
        <source>Falta la opción --end.</source>
        <translation>The --end option is missing.</translation>
    </message>
    <message>
        <source>El fin debe ser posterior al inicio.</source>
        <translation>The end must come after the start.</translation>
    </message>
    <message>
        <source>Ganancia fija en dB, de -20 a 20.</source>
        <translation>Fixed gain in dB, from -20 to 20.</translation>
    </message>
    <message>
        <source>Normaliza la sonoridad al objetivo.</source>
        <translation>Normalizes the loudness to the target.</translation>
    </message>
    <message>
        <source>Objetivo de la normalización: -14, -16 o -23 LUFS (-16 si no se indica).</source>
        <translation>Normalization target: -14, -16 or -23 LUFS (-16 if not given).</translation>
    </message>
    <message>
        <source>La ganancia debe estar entre -20 y 20 dB.</source>
        <translation>The gain must be between -20 and 20 dB.</translation>
    </message>
    <message>
        <source>--target solo se usa con --normalize.</source>
        <translation>--target is only used with --normalize.</translation>
    </message>
    <message>
        <source>Objetivo no válido: %1 (-14, -16 o -23)</source>
        <translation>Invalid target: %1 (-14, -16 or -23)</translation>
    </message>
    <message>
        <source>No se pudo completar la operación: %1</source>
        <translation>The operation could not be completed: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s).</source>
        <translation>
            <numerusform>%n file completed.</numerusform>
            <numerusform>%n files completed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) con error.</source>
        <translation>
            <numerusform>%n file failed.</numerusform>
            <numerusform>%n files failed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) sin procesar.</source>
        <translation>
            <numerusform>%n file not processed.</numerusform>
            <numerusform>%n files not processed.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista del álbum.</source>
        <translation>Album artist.</translation>
    </message>
    <message>
        <source>Comentario.</source>
        <translation>Comment.</translation>
    </message>
    <message>
        <source>Imagen de portada, guardada tal cual (MP3, FLAC, M4A, OGG y OPUS).</source>
        <translation>Cover image, stored as it is (MP3, FLAC, M4A, OGG and OPUS).</translation>
    </message>
    <message>
        <source>Quita la imagen de portada.</source>
        <translation>Removes the cover image.</translation>
    </message>
    <message>
        <source>Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no cambian, y un texto vacío borra la etiqueta. Sin --output, el archivo se modifica en su sitio.</source>
        <translation>Writes the given tags into each file without re-encoding the audio; the others do not change, and an empty text removes the tag. Without --output, the file is changed in place.</translation>
    </message>
    <message>
        <source>--cover y --remove-cover no pueden usarse juntas.</source>
        <translation>--cover and --remove-cover cannot be used together.</translation>
    </message>
    <message>
        <source>No se puede leer la imagen %1.</source>
        <translation>The image %1 cannot be read.</translation>
    </message>
    <message>
        <source>Número de archivos procesados a la vez, de 1 a 16 (uno por núcleo del procesador si no se indica).</source>
        <translation>Number of files processed at once, from 1 to 16 (one per processor core if not given).</translation>
    </message>
    <message>
        <source>Número de trabajos no válido: %1 (de 1 a 16)</source>
        <translation>Invalid number of jobs: %1 (from 1 to 16)</translation>
    </message>
    <message>
        <source>Hecho: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)</source>
        <translation>Done: %1 → %2 (%3 → %4 LUFS, peak %5 dBTP)</translation>
    </message>
    <message>
        <source>Trata los archivos como un álbum: una sola ganancia para todos, que conserva sus diferencias de sonoridad.</source>
        <translation>Treats the files as an album: one gain for all of them, which keeps their differences in loudness.</translation>
    </message>
    <message>
        <source>Escribe en cada archivo etiquetas ReplayGain 2.0 en lugar de crear uno nuevo; el audio no cambia.</source>
        <translation>Writes ReplayGain 2.0 tags into each file instead of creating a new one; the audio does not change.</translation>
    </message>
    <message>
        <source>Ajusta el volumen de cada archivo con --gain o --normalize, o le escribe etiquetas ReplayGain con --replaygain. Sin --output, el resultado se guarda junto al original.</source>
        <translation>Adjusts the volume of each file with --gain or --normalize, or writes ReplayGain tags into it with --replaygain. Without --output, the result is saved next to the original.</translation>
    </message>
    <message>
        <source>Indique una sola de estas opciones: --gain, --normalize o --replaygain.</source>
        <translation>Give exactly one of these options: --gain, --normalize or --replaygain.</translation>
    </message>
    <message>
        <source>--album solo se usa con --normalize o --replaygain.</source>
        <translation>--album is only used with --normalize or --replaygain.</translation>
    </message>
    <message>
        <source>--output no se usa con --replaygain: las etiquetas se escriben en cada archivo.</source>
        <translation>--output is not used with --replaygain: the tags are written into each file.</translation>
    </message>
    <message>
        <source>Extrae cada pista de audio a un archivo propio (nombre_audio_1, nombre_audio_2...).</source>
        <translation>Extracts each audio track to a file of its own (name_audio_1, name_audio_2...).</translation>
    </message>
    <message>
        <source>Use --stream o --all-tracks, no los dos a la vez.</source>
        <translation>Use --stream or --all-tracks, not both at once.</translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Track %1: %2, %3 Hz, %n channel</numerusform>
            <numerusform>Track %1: %2, %3 Hz, %n channels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es), idioma %4</source>
        <translation>
            <numerusform>Track %1: %2, %3 Hz, %n channel, language %4</numerusform>
            <numerusform>Track %1: %2, %3 Hz, %n channels, language %4</numerusform>
        </translation>
    </message>
    <message>
        <source>Canales: 1 (mono), 2 (estéreo) o más si el formato los admite (los originales si no se indica).</source>
        <translation>Channels: 1 (mono), 2 (stereo) or more if the format takes them (the original ones if not given).</translation>
    </message>
    <message>
        <source>Solo MP3: tasa de bits variable con el nivel de calidad N, de 0 (la mejor) a 9 (el archivo más pequeño), en lugar de --bitrate.</source>
        <translation>MP3 only: variable bit rate at quality level N, from 0 (best) to 9 (smallest file), instead of --bitrate.</translation>
    </message>
    <message>
        <source>Solo FLAC: nivel de compresión, de 0 (el más rápido) a 12 (el archivo más pequeño); el sonido es el mismo en todos.</source>
        <translation>FLAC only: compression level, from 0 (fastest) to 12 (smallest file); the sound is the same at every level.</translation>
    </message>
    <message>
        <source>Número de canales no válido: %1 (de 1 a 8, mono o stereo)</source>
        <translation>Invalid number of channels: %1 (1 to 8, mono or stereo)</translation>
    </message>
    <message>
        <source>Nivel no válido: %1 (un número entero desde 0)</source>
        <translation>Invalid level: %1 (a whole number from 0)</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); admite de %4 a %5 kbps.</source>
        <translation>
            <numerusform>%1 does not support %2 kbps at %3 Hz with %n channel; it supports %4 to %5 kbps.</numerusform>
            <numerusform>%1 does not support %2 kbps at %3 Hz with %n channels; it supports %4 to %5 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps a %3 Hz; admite de %4 a %5 kbps.</source>
        <translation>%1 does not support %2 kbps at %3 Hz; it supports %4 to %5 kbps.</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps con %n canal(es); admite de %3 a %4 kbps.</source>
        <translation>
            <numerusform>%1 does not support %2 kbps with %n channel; it supports %3 to %4 kbps.</numerusform>
            <numerusform>%1 does not support %2 kbps with %n channels; it supports %3 to %4 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps; admite de %3 a %4 kbps.</source>
        <translation>%1 does not support %2 kbps; it supports %3 to %4 kbps.</translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; admite %3 Hz.</source>
        <translation>%1 does not support %2 Hz; it supports %3 Hz.</translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; admite de 1 a %3.</source>
        <translation>%1 does not support %2 channels; it supports 1 to %3.</translation>
    </message>
    <message>
        <source>%1 no tiene calidad variable; la opción --vbr solo vale para %2.</source>
        <translation>%1 has no variable quality; the --vbr option only applies to %2.</translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; admite de V%3 a V%4.</source>
        <translation>%1 has no quality V%2; it supports V%3 to V%4.</translation>
    </message>
    <message>
        <source>Las opciones --vbr y --bitrate se excluyen</source>
        <translation>The options --vbr and --bitrate exclude each other</translation>
    </message>
    <message>
        <source>%1 no tiene nivel de compresión; la opción --compression-level solo vale para %2.</source>
        <translation>%1 has no compression level; the --compression-level option only applies to %2.</translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; admite de %3 a %4.</source>
        <translation>%1 has no compression level %2; it supports %3 to %4.</translation>
    </message>
    <message>
        <source>%1 no tiene tasa de bits; quite la opción --bitrate.</source>
        <translation>%1 has no bit rate; remove the --bitrate option.</translation>
    </message>
    <message>
        <source>PATRÓN</source>
        <translation>PATTERN</translation>
    </message>
    <message>
        <source>Omite cada archivo cuya salida ya existe y es más reciente que él; una salida más antigua se vuelve a convertir.</source>
        <translation>Skips each file whose output already exists and is newer than it; an older output is converted again.</translation>
    </message>
    <message>
        <source>Copia las portadas de cada carpeta (cover.jpg, folder.jpg, front.png...) junto a sus salidas.</source>
        <translation>Copies each folder&apos;s cover pictures (cover.jpg, folder.jpg, front.png...) next to its outputs.</translation>
    </message>
    <message>
        <source>Solo muestra qué salida tendría cada archivo, sin convertir nada.</source>
        <translation>Only shows which output each file would get, without converting anything.</translation>
    </message>
    <message>
        <source>ARCHIVO|CARPETA...</source>
        <translation>FILE|FOLDER...</translation>
    </message>
    <message>
        <source>Convierte cada archivo, o cada audio de las carpetas indicadas y sus subcarpetas, al formato de salida.</source>
        <translation>Converts each file, or every audio file in the given folders and their subfolders, to the output format.</translation>
    </message>
    <message>
        <source>Omitido, ya al día: %1 → %2</source>
        <translation>Skipped, already up to date: %1 → %2</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) omitido(s) por estar ya al día.</source>
        <translation>
            <numerusform>%n file skipped as already up to date.</numerusform>
            <numerusform>%n files skipped as already up to date.</numerusform>
        </translation>
    </message>
    <message>
        <source>Portada copiada: %1 → %2</source>
        <translation>Cover copied: %1 → %2</translation>
    </message>
    <message>
        <source>Se omitiría, ya al día: %1 → %2</source>
        <translation>Would be skipped, already up to date: %1 → %2</translation>
    </message>
    <message>
        <source>Se convertiría: %1 → %2</source>
        <translation>Would be converted: %1 → %2</translation>
    </message>
    <message>
        <source>Se copiaría la portada: %1 → %2</source>
        <translation>The cover would be copied: %1 → %2</translation>
    </message>
    <message numerus="yes">
        <source>Se convertirían %n archivo(s).</source>
        <translation>
            <numerusform>%n file would be converted.</numerusform>
            <numerusform>%n files would be converted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya al día.</source>
        <translation>
            <numerusform>%n file already up to date.</numerusform>
            <numerusform>%n files already up to date.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nombra cada salida con sus etiquetas, por ejemplo &quot;{albumartist}/{album}/{track:02} - {title}&quot;. Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío.</source>
        <translation>Names each output from its tags, for example &quot;{albumartist}/{album}/{track:02} - {title}&quot;. Fields: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} takes the first one that is not empty.</translation>
    </message>
    <message>
        <source>El nombre de salida %1 no termina en la extensión de un formato que se pueda escribir (%2).</source>
        <translation>The output name %1 does not end in the extension of a format that can be written (%2).</translation>
    </message>
    <message>
        <source>El formato %1 no coincide con el nombre de salida %2, que es de %3.</source>
        <translation>The format %1 does not match the output name %2, which is %3.</translation>
    </message>
    <message>
        <source>Con --verbose se muestran también los mensajes de diagnóstico del motor, en inglés.</source>
        <translation>With --verbose the engine&apos;s diagnostic messages are shown too, in English.</translation>
    </message>
    <message>
        <source>FFprobe no pudo leer %1: no es un archivo multimedia que reconozca, o está dañado.</source>
        <translation>FFprobe could not read %1: it is not a media file it recognises, or it is damaged.</translation>
    </message>
    <message>
        <source>%1 no tiene ninguna pista de audio.</source>
        <translation>%1 has no audio track.</translation>
    </message>
    <message>
        <source>El audio de %1 no se puede leer (ni su frecuencia ni sus canales): el archivo está vacío o dañado.</source>
        <translation>The audio of %1 cannot be read (neither its sample rate nor its channels): the file is empty or damaged.</translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas.</source>
        <translation>The tags could not be read.</translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas de %1: %2</source>
        <translation>The tags of %1 could not be read: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s) con avisos.</source>
        <translation>
            <numerusform>%n file completed with warnings.</numerusform>
            <numerusform>%n files completed with warnings.</numerusform>
        </translation>
    </message>
    <message>
        <source>Archivo de salida (%1 junto al primer archivo si no se indica).</source>
        <translation>Output file (%1 next to the first file if not given).</translation>
    </message>
    <message>
        <source>%1 LUFS, rango %2 LU, pico verdadero %3 dBTP, pico de muestra %4 dBFS, %5</source>
        <translation>%1 LUFS, range %2 LU, true peak %3 dBTP, sample peak %4 dBFS, %5</translation>
    </message>
    <message>
        <source>todos los archivos</source>
        <translation>all files</translation>
    </message>
    <message>
        <source>Álbum %1: %2</source>
        <translation>Album %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Álbum %1 (%n archivo(s)): %2</source>
        <translation>
            <numerusform>Album %1 (%n file): %2</numerusform>
            <numerusform>Album %1 (%n files): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no se pudo medir: %2</source>
        <translation>%1: could not be measured: %2</translation>
    </message>
    <message>
        <source>Mide todos los archivos dados como un solo álbum, además de cada uno por separado.</source>
        <translation>Measures all the given files as one album, as well as each one on its own.</translation>
    </message>
    <message>
        <source>Cómo se forman los álbumes: por carpeta (lo normal) o por la etiqueta de álbum.</source>
        <translation>How albums are formed: by folder (the default) or by the album tag.</translation>
    </message>
    <message>
        <source>Escribe los resultados como CSV en la salida estándar.</source>
        <translation>Writes the results as CSV to standard output.</translation>
    </message>
    <message>
        <source>Mide la sonoridad integrada, el rango de sonoridad, el pico verdadero y el pico de muestra de cada archivo y de cada álbum, sin cambiar nada.</source>
        <translation>Measures the integrated loudness, loudness range, true peak and sample peak of each file and each album, without changing anything.</translation>
    </message>
    <message>
        <source>Indique solo una de --json y --csv.</source>
        <translation>Give only one of --json and --csv.</translation>
    </message>
    <message>
        <source>--album y --group-by no se usan juntos.</source>
        <translation>--album and --group-by are not used together.</translation>
    </message>
    <message>
        <source>Indique al menos un archivo o carpeta.</source>
        <translation>Give at least one file or folder.</translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio que medir.</source>
        <translation>No audio file to measure was found.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No se pudo medir %n archivo(s).</source>
        <translation>
            <numerusform>%n file could not be measured.</numerusform>
            <numerusform>%n files could not be measured.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mide la sonoridad sin cambiar nada.</source>
        <translation>Measures loudness without changing anything.</translation>
    </message>
    <message>
        <source>Agrupación no válida: %1 (se admite %2 o %3)</source>
        <translation>Invalid grouping: %1 (%2 or %3 is accepted)</translation>
    </message>
    <message>
        <source>Pico verdadero máximo tras la ganancia, de -9 a 0 dBTP (-1 si no se indica).</source>
        <translation>Highest true peak after the gain, from -9 to 0 dBTP (-1 if not given).</translation>
    </message>
    <message>
        <source>Con --normalize: limita los picos que pasarían del máximo en lugar de quedarse por debajo del objetivo.</source>
        <translation>With --normalize: limits the peaks that would pass the maximum instead of staying below the target.</translation>
    </message>
    <message>
        <source>Con --replaygain: escribe también los archivos que ya tienen esos valores.</source>
        <translation>With --replaygain: also writes the files that already hold those values.</translation>
    </message>
    <message>
        <source>El pico máximo debe estar entre -9 y 0 dBTP.</source>
        <translation>The maximum peak must be between -9 and 0 dBTP.</translation>
    </message>
    <message>
        <source>--limiter solo se usa con --normalize.</source>
        <translation>--limiter is only used with --normalize.</translation>
    </message>
    <message>
        <source>--force solo se usa con --replaygain.</source>
        <translation>--force is only used with --replaygain.</translation>
    </message>
    <message>
        <source>Como --album, pero forma un álbum por carpeta o por etiqueta de álbum, según el valor.</source>
        <translation>Like --album, but forms one album per folder or per album tag, as the value says.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>El inicio del recorte (%1 s) está después del final del archivo (%2 s)</source>
        <translation>The start of the trim (%1 s) is after the end of the file (%2 s)</translation>
    </message>
    <message numerus="yes">
        <source>La pista de audio %1 no existe: el archivo tiene %n pista(s) de audio</source>
        <translation>
            <numerusform>Audio track %1 does not exist: the file has %n audio track</numerusform>
            <numerusform>Audio track %1 does not exist: the file has %n audio tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; se usa %3 Hz.</source>
        <translation>%1 does not support %2 Hz; %3 Hz is used.</translation>
    </message>
    <message>
        <source>%1 no admite la frecuencia del archivo (%2 Hz); se usa %3 Hz.</source>
        <translation>%1 does not support the file&apos;s sample rate (%2 Hz); %3 Hz is used.</translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; se usan %3.</source>
        <translation>%1 does not support %2 channels; %3 are used.</translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; se usa %3.</source>
        <translation>%1 has no compression level %2; %3 is used.</translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; se usa V%3.</source>
        <translation>%1 has no quality V%2; V%3 is used.</translation>
    </message>
    <message>
        <source>%1 no tiene modo de calidad variable; se usan %2 kbps.</source>
        <translation>%1 has no variable quality mode; %2 kbps is used.</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); se usan %4 kbps.</source>
        <translation>
            <numerusform>%1 does not support %2 kbps at %3 Hz with %n channel; %4 kbps is used.</numerusform>
            <numerusform>%1 does not support %2 kbps at %3 Hz with %n channels; %4 kbps is used.</numerusform>
        </translation>
    </message>
    <message>
        <source>El archivo no existe.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad.</source>
        <translation>The loudness could not be measured.</translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad: %1</source>
        <translation>The loudness could not be measured: %1</translation>
    </message>
    <message>
        <source>%1 → %2 LUFS, pico %3 dBTP</source>
        <translation>%1 → %2 LUFS, peak %3 dBTP</translation>
    </message>
    <message>
        <source>Ganancia lineal de %1 dB hasta %2 LUFS.</source>
        <translation>Linear gain of %1 dB to %2 LUFS.</translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); el volumen no cambia.</source>
        <translation>There is no measurable loudness (silence or less than 0.4 s of audio); the volume does not change.</translation>
    </message>
    <message>
        <source>Ningún archivo del álbum tiene sonoridad medible; el volumen no cambia.</source>
        <translation>No file of the album has measurable loudness; the volume does not change.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB, limitada para que ningún pico verdadero supere %2 dBTP: el álbum queda en %3 LUFS en lugar de %4 LUFS.</source>
        <translation>Album gain of %1 dB, limited so that no true peak exceeds %2 dBTP: the album ends up at %3 LUFS instead of %4 LUFS.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS.</source>
        <translation>Album gain of %1 dB: from %2 to %3 LUFS.</translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB saturaría el audio: el pico quedaría %2 dB por encima de 0 dBFS. La mayor ganancia sin pasar de %3 dBTP es %4 dB.</source>
        <translation>A gain of %1 dB would clip the audio: the peak would be %2 dB above 0 dBFS. The largest gain that stays within %3 dBTP is %4 dB.</translation>
    </message>
    <message>
        <source>Con una ganancia de %1 dB el pico quedaría %2 dB por encima de %3 dBTP. La mayor ganancia sin pasar de ese límite es %4 dB.</source>
        <translation>With a gain of %1 dB the peak would be %2 dB above %3 dBTP. The largest gain within that limit is %4 dB.</translation>
    </message>
    <message>
        <source>No queda espacio en el disco para escribir %1; el archivo de destino no se modificó.</source>
        <translation>There is no space left on the disk to write %1; the target file was not changed.</translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1; el archivo de destino no se modificó.</source>
        <translation>%1 could not be replaced; the target file was not changed.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de salida: %1</source>
        <translation>The output folder could not be created: %1</translation>
    </message>
    <message>
        <source>Error interno inesperado; la operación no se completó.</source>
        <translation>Unexpected internal error; the operation was not completed.</translation>
    </message>
    <message numerus="yes">
        <source>%1 tenía %n nombre(s) más (enlaces duros) que conservan el contenido anterior.</source>
        <translation>
            <numerusform>%1 had %n more name (a hard link) that keeps the previous content.</numerusform>
            <numerusform>%1 had %n more names (hard links) that keep the previous content.</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg terminó inesperadamente (señal %1)</source>
        <translation>FFmpeg ended unexpectedly (signal %1)</translation>
    </message>
    <message numerus="yes">
        <source>FFmpeg no avanzó durante %n segundo(s) y se detuvo.</source>
        <translation>
            <numerusform>FFmpeg made no progress for %n second and was stopped.</numerusform>
            <numerusform>FFmpeg made no progress for %n seconds and was stopped.</numerusform>
        </translation>
    </message>
    <message>
        <source>El resultado no se pudo leer; no se guardó.</source>
        <translation>The result could not be read; it was not saved.</translation>
    </message>
    <message>
        <source>El resultado no contiene audio; no se guardó.</source>
        <translation>The result contains no audio; it was not saved.</translation>
    </message>
    <message>
        <source>Al resultado le faltan pistas de la entrada; no se guardó.</source>
        <translation>The result is missing tracks of the input; it was not saved.</translation>
    </message>
    <message>
        <source>El resultado dura %1 s en lugar de %2 s: la entrada cambió o no se pudo leer entera; no se guardó.</source>
        <translation>The result lasts %1 s instead of %2 s: the input changed or could not be read in full; it was not saved.</translation>
    </message>
    <message>
        <source>FFmpeg avisó de problemas al leer la entrada; revisa el resultado: %1</source>
        <translation>FFmpeg reported problems reading the input; check the result: %1</translation>
    </message>
    <message>
        <source>Este tipo de archivo no admite etiquetas.</source>
        <translation>This type of file does not support tags.</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo para leer sus etiquetas.</source>
        <translation>The file could not be opened to read its tags.</translation>
    </message>
    <message>
        <source>El archivo no es un audio válido o no se pudieron leer sus etiquetas.</source>
        <translation>The file is not valid audio or its tags could not be read.</translation>
    </message>
    <message>
        <source>Las etiquetas de este archivo AAC no se pueden leer ni escribir con seguridad.</source>
        <translation>The tags of this AAC file cannot be read or written safely.</translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas: el archivo no admite escritura.</source>
        <translation>The tags could not be saved: the file cannot be written.</translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation>This format does not support cover art.</translation>
    </message>
    <message>
        <source>La imagen de la carátula está vacía.</source>
        <translation>The cover art image is empty.</translation>
    </message>
    <message>
        <source>La carátula no es una imagen JPEG, PNG, GIF, WebP ni BMP.</source>
        <translation>The cover art is not a JPEG, PNG, GIF, WebP or BMP picture.</translation>
    </message>
    <message>
        <source>%1 no es una imagen JPEG, PNG, GIF, WebP ni BMP; no se escribió ninguna etiqueta.</source>
        <translation>%1 is not a JPEG, PNG, GIF, WebP or BMP picture; no tags were written.</translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas en el archivo.</source>
        <translation>The tags could not be saved in the file.</translation>
    </message>
    <message>
        <source>Las etiquetas leídas después de escribir no coinciden con las escritas.</source>
        <translation>The tags read back after writing do not match the ones written.</translation>
    </message>
    <message>
        <source>Completado</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>El video no contiene pista de audio</source>
        <translation>The video has no audio track</translation>
    </message>
    <message>
        <source>Conversión completada</source>
        <translation>Conversion complete</translation>
    </message>
    <message numerus="yes">
        <source>Se completaron %n archivo(s)</source>
        <translation>
            <numerusform>%n file completed</numerusform>
            <numerusform>%n files completed</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo completar ninguna conversión</source>
        <translation>No conversion could be completed</translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo</source>
        <translation>The start time cannot be negative</translation>
    </message>
    <message>
        <source>El tiempo final debe ser mayor que el inicial</source>
        <translation>The end time must be later than the start time</translation>
    </message>
    <message>
        <source>Recorte completado</source>
        <translation>Trim complete</translation>
    </message>
    <message>
        <source>Extracción completada</source>
        <translation>Extraction complete</translation>
    </message>
    <message>
        <source>Ajuste de volumen completado</source>
        <translation>Volume adjustment complete</translation>
    </message>
    <message>
        <source>Se necesitan al menos 2 archivos para unir</source>
        <translation>At least 2 files are needed to merge</translation>
    </message>
    <message numerus="yes">
        <source>Se unieron %n archivo(s)</source>
        <translation>
            <numerusform>%n file merged</numerusform>
            <numerusform>%n files merged</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato no soportado para escritura de metadatos: %1</source>
        <translation>Format not supported for writing metadata: %1</translation>
    </message>
    <message>
        <source>Metadatos actualizados correctamente</source>
        <translation>Metadata updated successfully</translation>
    </message>
    <message numerus="yes">
        <source>Metadatos actualizados en %n archivo(s)</source>
        <translation>
            <numerusform>Metadata updated in %n file</numerusform>
            <numerusform>Metadata updated in %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo actualizar los metadatos</source>
        <translation>The metadata could not be updated</translation>
    </message>
    <message>
        <source>Archivo no encontrado: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>El archivo ya existe: %1</source>
        <translation>The file already exists: %1</translation>
    </message>
    <message>
        <source>FFmpeg no está disponible; instálalo para procesar audio.</source>
        <translation>FFmpeg is not available; install it to process audio.</translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation>Operation cancelled</translation>
    </message>
    <message numerus="yes">
        <source>Completados: %n, Fallidos: %1</source>
        <translation>
            <numerusform>Completed: %n, Failed: %1</numerusform>
            <numerusform>Completed: %n, Failed: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No se pudieron escribir las etiquetas de %1: %2</source>
        <translation>Could not write the tags of %1: %2</translation>
    </message>
    <message>
        <source>El archivo de salida debe tener la misma extensión que el original: %1</source>
        <translation>The output file must have the same extension as the original: %1</translation>
    </message>
    <message>
        <source>No se pudieron copiar las etiquetas de %1 al archivo nuevo.</source>
        <translation>Could not copy the tags of %1 to the new file.</translation>
    </message>
    <message>
        <source>Las etiquetas de %1 están dañadas; el archivo no se modificó.</source>
        <translation>The tags of %1 are damaged; the file was left unchanged.</translation>
    </message>
    <message>
        <source>Al escribir las etiquetas de %1 se perderían datos que el programa no puede conservar; el archivo no se modificó.</source>
        <translation>Writing the tags of %1 would lose data this program cannot keep; the file was left unchanged.</translation>
    </message>
    <message>
        <source>El formato %1 no admite carátula; %2 no se modificó.</source>
        <translation>The %1 format does not support cover art; %2 was not changed.</translation>
    </message>
    <message>
        <source>%1 de %2 terminados</source>
        <translation>%1 of %2 done</translation>
    </message>
    <message numerus="yes">
        <source>Extraído(s) %n archivo(s)</source>
        <translation>
            <numerusform>Extracted %n file</numerusform>
            <numerusform>Extracted %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo extraer el audio de ningún archivo</source>
        <translation>The audio could not be extracted from any file</translation>
    </message>
    <message numerus="yes">
        <source>Procesado(s) %n archivo(s)</source>
        <translation>
            <numerusform>Processed %n file</numerusform>
            <numerusform>Processed %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo ajustar el volumen de ningún archivo</source>
        <translation>The volume of no file could be adjusted</translation>
    </message>
    <message>
        <source>El objetivo de sonoridad debe estar entre %1 y %2 LUFS.</source>
        <translation>The loudness target must be between %1 and %2 LUFS.</translation>
    </message>
    <message>
        <source>La ganancia debe ser un número entre %1 y %2 dB.</source>
        <translation>The gain must be a number between %1 and %2 dB.</translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); no se escriben etiquetas ReplayGain.</source>
        <translation>There is no measurable loudness (silence or less than 0.4 s of audio); no ReplayGain tags are written.</translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB y de álbum %2 dB, pico %3 dBTP.</source>
        <translation>ReplayGain written: track gain %1 dB and album gain %2 dB, peak %3 dBTP.</translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB, pico %2 dBTP.</source>
        <translation>ReplayGain written: track gain %1 dB, peak %2 dBTP.</translation>
    </message>
    <message numerus="yes">
        <source>Etiquetas ReplayGain escritas en %n archivo(s)</source>
        <translation>
            <numerusform>ReplayGain tags written to %n file</numerusform>
            <numerusform>ReplayGain tags written to %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudieron escribir etiquetas ReplayGain en ningún archivo</source>
        <translation>ReplayGain tags could not be written to any file</translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4 / %5</source>
        <translation>%1 of %2 · %3 · %4 / %5</translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4</source>
        <translation>%1 of %2 · %3 · %4</translation>
    </message>
    <message>
        <source>%1 de %2 · %3</source>
        <translation>%1 of %2 · %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 (y %n más en curso)</source>
        <translation>
            <numerusform>%1 (and %n more in progress)</numerusform>
            <numerusform>%1 (and %n more in progress)</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg se detuvo con el código de salida %1 sin indicar el motivo. Puede que otro programa lo haya interrumpido.</source>
        <translation>FFmpeg stopped with exit code %1 without giving a reason. Another program may have interrupted it.</translation>
    </message>
    <message>
        <source>La carpeta de salida no es una carpeta sino un archivo: %1</source>
        <translation>The output folder is not a folder but a file: %1</translation>
    </message>
    <message>
        <source>No se pudo copiar la portada %1: %2</source>
        <translation>The cover %1 could not be copied: %2</translation>
    </message>
    <message>
        <source>No hay permiso para leer esta carpeta.</source>
        <translation>There is no permission to read this folder.</translation>
    </message>
    <message>
        <source>No hay permiso para leer este archivo.</source>
        <translation>There is no permission to read this file.</translation>
    </message>
    <message>
        <source>No se pudo leer: %1</source>
        <translation>Could not be read: %1</translation>
    </message>
    <message>
        <source>Esta carpeta ya se recorrió por otro camino (un enlace simbólico lleva a ella).</source>
        <translation>This folder was already walked by another path (a symbolic link leads to it).</translation>
    </message>
    <message>
        <source>El enlace simbólico no lleva a ningún archivo ni carpeta.</source>
        <translation>The symbolic link leads to no file or folder.</translation>
    </message>
    <message>
        <source>El patrón no puede tener las carpetas «.» ni «..».</source>
        <translation>The pattern cannot have the folders “.” or “..”.</translation>
    </message>
    <message>
        <source>El patrón tiene una llave «}» sin su «{»: %1</source>
        <translation>The pattern has a brace “}” without its “{”: %1</translation>
    </message>
    <message>
        <source>El patrón tiene una llave «{» sin su «}»: %1</source>
        <translation>The pattern has a brace “{” without its “}”: %1</translation>
    </message>
    <message>
        <source>Formato de número no válido en el patrón: {%1}. Use, por ejemplo, {track:02}.</source>
        <translation>Invalid number format in the pattern: {%1}. Use, for example, {track:02}.</translation>
    </message>
    <message>
        <source>Campo desconocido en el patrón: {%1}. Los campos son: %2.</source>
        <translation>Unknown field in the pattern: {%1}. The fields are: %2.</translation>
    </message>
    <message>
        <source>El patrón está vacío.</source>
        <translation>The pattern is empty.</translation>
    </message>
    <message>
        <source>La salida ya está al día; no se convirtió de nuevo.</source>
        <translation>The output is already up to date; it was not converted again.</translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya estaba al día</source>
        <translation>
            <numerusform>Skipped %n file whose output was already up to date</numerusform>
            <numerusform>Skipped %n files whose output was already up to date</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ya está en el formato elegido y se deja como está; la conversión de %2 se guarda como %3.</source>
        <translation>%1 is already in the chosen format and is left as it is; the conversion of %2 is saved as %3.</translation>
    </message>
    <message>
        <source>El archivo no contiene ninguna pista de audio.</source>
        <translation>The file contains no audio track.</translation>
    </message>
    <message>
        <source>El final pedido (%1 s) está después del final del archivo (%2 s): el recorte llega hasta el final.</source>
        <translation>The requested end (%1 s) is after the end of the file (%2 s): the cut goes up to the end.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: el sistema de archivos es de solo lectura. El archivo de destino no se modificó.</source>
        <translation>%1 could not be saved: the file system is read-only. The target file was not changed.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: no hay permiso para escribir en su carpeta. El archivo de destino no se modificó.</source>
        <translation>%1 could not be saved: there is no permission to write in its folder. The target file was not changed.</translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1 (%2); el archivo de destino no se modificó.</source>
        <translation>%1 could not be replaced (%2); the target file was not changed.</translation>
    </message>
    <message>
        <source>El enlace simbólico %1 no lleva a ningún archivo.</source>
        <translation>The symbolic link %1 leads to no file.</translation>
    </message>
    <message>
        <source>%1 es una carpeta, no un archivo.</source>
        <translation>%1 is a folder, not a file.</translation>
    </message>
    <message>
        <source>%1 es una tubería con nombre (FIFO), no un archivo de audio.</source>
        <translation>%1 is a named pipe (FIFO), not an audio file.</translation>
    </message>
    <message>
        <source>%1 es un dispositivo, no un archivo de audio.</source>
        <translation>%1 is a device, not an audio file.</translation>
    </message>
    <message>
        <source>%1 es un socket, no un archivo de audio.</source>
        <translation>%1 is a socket, not an audio file.</translation>
    </message>
    <message>
        <source>%1 no es un archivo normal.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: ese nombre es el de una carpeta. El archivo de destino no se modificó.</source>
        <translation>%1 could not be saved: that name is a folder&apos;s. The target file was not changed.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: su carpeta no existe. El archivo de destino no se modificó.</source>
        <translation>%1 could not be saved: its folder does not exist. The target file was not changed.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) se completaron con avisos; revise su resultado.</source>
        <translation>
            <numerusform>%n file was completed with warnings; check its result.</numerusform>
            <numerusform>%n files were completed with warnings; check their results.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista desconocido</source>
        <translation>Unknown artist</translation>
    </message>
    <message>
        <source>Álbum desconocido</source>
        <translation>Unknown album</translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio.</source>
        <translation>No audio file was found.</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo: está dañado o incompleto, o no es un archivo de audio. Prueba con una copia completa del original.</source>
        <translation>The file cannot be read: it is damaged or incomplete, or it is not an audio file. Try a complete copy of the original.</translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede leer el códec de este archivo o no puede escribirlo en el formato elegido. Elige otro formato de salida o instala un FFmpeg más completo.</source>
        <translation>The installed FFmpeg cannot read this file&apos;s codec or cannot write it in the chosen format. Choose another output format or install a more complete FFmpeg.</translation>
    </message>
    <message>
        <source>No queda espacio en el disco de destino. Libera espacio o elige otra carpeta de salida y vuelve a intentarlo.</source>
        <translation>The destination disk is full. Free some space or choose another output folder and try again.</translation>
    </message>
    <message>
        <source>No hay permiso para leer el archivo o para escribir en la carpeta de destino, o esta es de solo lectura. Elige otra carpeta de salida o revisa los permisos.</source>
        <translation>There is no permission to read the file or to write to the destination folder, or the folder is read-only. Choose another output folder or check the permissions.</translation>
    </message>
    <message>
        <source>FFmpeg no pudo procesar el archivo.</source>
        <translation>FFmpeg could not process the file.</translation>
    </message>
    <message>
        <source>Detalle de FFmpeg: %1</source>
        <translation>FFmpeg details: %1</translation>
    </message>
    <message>
        <source>Ya existía un archivo con el nombre de la salida; se dejó como estaba.</source>
        <translation>A file with the output&apos;s name already existed; it was left as it was.</translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya existía</source>
        <translation>
            <numerusform>Skipped %n file whose output already existed</numerusform>
            <numerusform>Skipped %n files whose output already existed</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg no entregó muestras que medir.</source>
        <translation>FFmpeg delivered no samples to measure.</translation>
    </message>
    <message>
        <source>Una ganancia lineal de %1 dB llevaría el pico verdadero por encima de %2 dBTP; se aplica con un limitador de picos verdaderos que baja solo esos picos.</source>
        <translation>A linear gain of %1 dB would take the true peak above %2 dBTP; it is applied with a true-peak limiter that turns down only those peaks.</translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB llevaría el pico verdadero por encima de %2 dBTP y el limitador está desactivado: se aplica %3 dB y el resultado queda %4 LU por debajo del objetivo de %5 LUFS.</source>
        <translation>A gain of %1 dB would take the true peak above %2 dBTP and the limiter is off: %3 dB is applied and the result ends %4 LU below the target of %5 LUFS.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS; los picos verdaderos que pasarían de %4 dBTP se limitan.</source>
        <translation>Album gain of %1 dB: from %2 to %3 LUFS; the true peaks that would pass %4 dBTP are limited.</translation>
    </message>
    <message>
        <source>La codificación subió el pico verdadero a %1 dBTP; se escribió de nuevo con %2 dB menos para no pasar de %3 dBTP.</source>
        <translation>Encoding raised the true peak to %1 dBTP; the file was written again with %2 dB less so as not to pass %3 dBTP.</translation>
    </message>
    <message>
        <source>El archivo escrito quedó en %1 LUFS; se escribió de nuevo con %2 dB de ganancia.</source>
        <translation>The written file came out at %1 LUFS; it was written again with %2 dB of gain.</translation>
    </message>
    <message>
        <source>No se pudo medir ningún archivo del álbum.</source>
        <translation>No file of the album could be measured.</translation>
    </message>
    <message>
        <source>La ganancia se rebajó %1 dB para que el pico verdadero no pase de %2 dBTP al aplicarla.</source>
        <translation>The gain was lowered by %1 dB so that the true peak does not pass %2 dBTP when it is applied.</translation>
    </message>
    <message>
        <source>No hay una sonoridad medible que escribir en %1; el archivo no se modificó.</source>
        <translation>There is no measurable loudness to write into %1; the file was left unchanged.</translation>
    </message>
    <message>
        <source>Ya tenía etiquetas de sonoridad para la misma referencia; se dejó como estaba.</source>
        <translation>It already had loudness tags for the same reference; it was left as it was.</translation>
    </message>
    <message>
        <source>Ganancias R128 de Opus escritas (referencia %1 LUFS): de pista %2 dB y de álbum %3 dB; pico %4 dBTP.</source>
        <translation>Opus R128 gains written (reference %1 LUFS): track %2 dB and album %3 dB; peak %4 dBTP.</translation>
    </message>
    <message>
        <source>Ganancia R128 de Opus escrita (referencia %1 LUFS): de pista %2 dB; pico %3 dBTP.</source>
        <translation>Opus R128 gain written (reference %1 LUFS): track %2 dB; peak %3 dBTP.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya tenían etiquetas de sonoridad para la misma referencia y se dejaron como estaban</source>
        <translation>
            <numerusform>%n file already had loudness tags for the same reference and was left as it was</numerusform>
            <numerusform>%n files already had loudness tags for the same reference and were left as they were</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Seleccionar archivo de video</source>
        <translation>Select video file</translation>
    </message>
    <message>
        <source>Seleccionar archivo de audio</source>
        <translation>Select audio file</translation>
    </message>
    <message>
        <source>Archivos de video (%1)</source>
        <translation>Video files (%1)</translation>
    </message>
    <message>
        <source>Archivos de audio (%1)</source>
        <translation>Audio files (%1)</translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>Seleccionar imagen de carátula</source>
        <translation>Select cover art image</translation>
    </message>
    <message>
        <source>Imágenes (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>Carpeta con audios</source>
        <translation>Folder with audio files</translation>
    </message>
</context>
<context>
    <name>OperationController</name>
    <message numerus="yes">
        <source>%n archivo(s) medido(s).</source>
        <translation>
            <numerusform>%n file measured.</numerusform>
            <numerusform>%n files measured.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) no se pudieron medir; mira la tabla.</source>
        <translation>
            <numerusform>%n file could not be measured; see the table.</numerusform>
            <numerusform>%n files could not be measured; see the table.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>Guardado en la carpeta %1</source>
        <translation>Saved in the folder %1</translation>
    </message>
    <message>
        <source>Guardado como %1</source>
        <translation>Saved as %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1</source>
        <translation>
            <numerusform>%n file saved in %1</numerusform>
            <numerusform>%n files saved in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s), cada uno en la carpeta de su original</source>
        <translation>
            <numerusform>%n file saved in the folder of its original</numerusform>
            <numerusform>%n files saved, each in the folder of its original</numerusform>
        </translation>
    </message>
    <message>
        <source>No se guardó ningún archivo.</source>
        <translation>No file was saved.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No se pudo completar: %1</source>
        <translation>Could not be completed: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en varias carpetas</source>
        <translation>
            <numerusform>%n file saved in several folders</numerusform>
            <numerusform>%n files saved in several folders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1 y sus subcarpetas</source>
        <translation>
            <numerusform>%n file saved in %1 and its subfolders</numerusform>
            <numerusform>%n files saved in %1 and its subfolders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio, en %1</source>
        <translation>
            <numerusform>%n file updated in place, in %1</numerusform>
            <numerusform>%n files updated in place, in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio</source>
        <translation>
            <numerusform>%n file updated in place</numerusform>
            <numerusform>%n files updated in place</numerusform>
        </translation>
    </message>
    <message>
        <source>No se escribió ningún archivo nuevo; las salidas están en %1.</source>
        <translation>No new file was written; the outputs are in %1.</translation>
    </message>
    <message numerus="yes">
        <source>No se pudo completar: %n archivo(s)</source>
        <translation>
            <numerusform>Could not be completed: %n file</numerusform>
            <numerusform>Could not be completed: %n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>_recortado</source>
        <extracomment>Added to a file&apos;s name (before the extension) to name its trimmed copy. Part of a file name: no spaces, no slash.</extracomment>
        <translation>_trimmed</translation>
    </message>
    <message>
        <source>_volumen</source>
        <extracomment>Added to a file&apos;s name (before the extension) to name its copy at another volume. Part of a file name: no spaces, no slash.</extracomment>
        <translation>_volume</translation>
    </message>
    <message>
        <source>_audio_%1</source>
        <extracomment>Added to a video&apos;s name (before the extension) to name the audio taken from it; %1 numbers the track. Part of a file name: no spaces, no slash.</extracomment>
        <translation>_audio_%1</translation>
    </message>
    <message>
        <source>_audio</source>
        <extracomment>Added to a video&apos;s name (before the extension) to name its only audio. Part of a file name: no spaces, no slash.</extracomment>
        <translation>_audio</translation>
    </message>
    <message>
        <source>audio_unido</source>
        <extracomment>The name (without extension) of the file several files are joined into. Part of a file name: no spaces, no slash.</extracomment>
        <translation>merged_audio</translation>
    </message>
</context>
<context>
    <name>PageParts</name>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (carpeta y subcarpetas)</source>
        <translation>%1 (folder and subfolders)</translation>
    </message>
</context>
<context>
    <name>kelvanta::AboutDialog</name>
    <message>
        <source>Sitio web</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Soporte</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Donaciones</source>
        <translation>Donations</translation>
    </message>
    <message>
        <source>Apoyar Kelvanta</source>
        <translation>Support Kelvanta</translation>
    </message>
    <message>
        <source>%1 Todos los derechos reservados.</source>
        <translation>%1 All rights reserved.</translation>
    </message>
    <message>
        <source>Acerca de %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.</source>
        <translation>A desktop application to convert, trim, merge and process audio files.</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kelvanta::AudioDropZone</name>
    <message>
        <source>Elegir archivos</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>Elegir archivo</source>
        <translation>Choose a file</translation>
    </message>
</context>
<context>
    <name>kelvanta::BatchView</name>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation>or click to select</translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Limpiar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation>Add a folder…</translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation>Removes the selected files from the list (Delete key). Nothing is deleted from the disk.</translation>
    </message>
</context>
<context>
    <name>kelvanta::ConvertView</name>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation>Convert between MP3, WAV, FLAC, AAC, OGG and more.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Drag audio files here</translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation>Output settings</translation>
    </message>
    <message>
        <source>Carpeta:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Misma carpeta que el original</source>
        <translation>Same folder as the original</translation>
    </message>
    <message>
        <source>Sobrescribir archivos existentes</source>
        <translation>Overwrite existing files</translation>
    </message>
    <message>
        <source>Convertir archivos</source>
        <translation>Convert files</translation>
    </message>
    <message>
        <source>Ajustes guardados:</source>
        <translation>Saved settings:</translation>
    </message>
    <message>
        <source>Elegir un ajuste…</source>
        <translation>Choose a setting…</translation>
    </message>
    <message>
        <source>Nombre del ajuste</source>
        <translation>Setting name</translation>
    </message>
    <message>
        <source>Guardar ajuste</source>
        <translation>Save setting</translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede escribir el formato del ajuste «%1».</source>
        <translation>The installed FFmpeg cannot write the format of the setting “%1”.</translation>
    </message>
    <message>
        <source>Ajuste «%1» aplicado.</source>
        <translation>Setting “%1” applied.</translation>
    </message>
    <message>
        <source>Escribe un nombre para guardar el ajuste.</source>
        <translation>Type a name to save the setting under.</translation>
    </message>
    <message>
        <source>«%1» es un ajuste de la aplicación; elige otro nombre.</source>
        <translation>“%1” is one of the program&apos;s own settings; choose another name.</translation>
    </message>
    <message>
        <source>No se pudo guardar el ajuste «%1» en la configuración.</source>
        <translation>The setting “%1” could not be saved in the settings file.</translation>
    </message>
    <message>
        <source>Ajuste «%1» guardado.</source>
        <translation>Setting “%1” saved.</translation>
    </message>
    <message>
        <source>Ajuste «%1» eliminado.</source>
        <translation>Setting “%1” deleted.</translation>
    </message>
    <message>
        <source>Omitir los ya convertidos</source>
        <translation>Skip the ones already converted</translation>
    </message>
    <message>
        <source>Un archivo cuya salida ya existe y es más reciente que él no se vuelve a convertir.</source>
        <translation>A file whose output already exists and is newer than it is not converted again.</translation>
    </message>
    <message>
        <source>Nombres desde etiquetas:</source>
        <translation>Names from tags:</translation>
    </message>
    <message>
        <source>Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío. Vacío: cada salida conserva el nombre de su original.</source>
        <translation>Fields: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} takes the first one that is not empty. Empty: each output keeps the name of its original.</translation>
    </message>
    <message>
        <source>Copiar las portadas de cada carpeta junto a sus salidas</source>
        <translation>Copy each folder&apos;s cover pictures next to its outputs</translation>
    </message>
    <message>
        <source>Las imágenes de portada de cada carpeta de origen (cover.jpg, folder.jpg, front.png...) se copian a la carpeta de sus salidas.</source>
        <translation>The cover pictures of each source folder (cover.jpg, folder.jpg, front.png...) are copied to the folder of its outputs.</translation>
    </message>
    <message>
        <source>Así se llamarán las primeras salidas:</source>
        <translation>This is what the first outputs will be called:</translation>
    </message>
    <message>
        <source>El patrón de nombres no es válido; corrígelo antes de guardar el ajuste.</source>
        <translation>The name pattern is not valid; correct it before saving the setting.</translation>
    </message>
    <message>
        <source>Junto al original</source>
        <translation>Beside the original</translation>
    </message>
    <message>
        <source>Guarda cada archivo convertido en la carpeta de su original.</source>
        <translation>Saves each converted file in the folder of its original.</translation>
    </message>
    <message>
        <source>Elegir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>%1 (ya existe)</source>
        <translation>%1 (already exists)</translation>
    </message>
    <message>
        <source>Los archivos que ya existen se reemplazarán.</source>
        <translation>Files that already exist will be replaced.</translation>
    </message>
    <message>
        <source>Los archivos que ya existen se dejarán como están si son más nuevos que su original; los demás se reemplazarán.</source>
        <translation>Files that already exist will be left as they are if they are newer than their original; the others will be replaced.</translation>
    </message>
    <message>
        <source>Al convertir podrás reemplazar los archivos que ya existen, conservar ambos u omitirlos.</source>
        <translation>When you convert, you can replace the files that already exist, keep both or skip them.</translation>
    </message>
</context>
<context>
    <name>kelvanta::EncoderSettingsWidget</name>
    <message>
        <source>Formato:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Compresión:</source>
        <translation>Compression:</translation>
    </message>
    <message>
        <source>Frecuencia:</source>
        <translation>Sample rate:</translation>
    </message>
    <message>
        <source>Canales:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Tasa de bits constante (CBR)</source>
        <translation>Constant bit rate (CBR)</translation>
    </message>
    <message>
        <source>Tasa de bits variable (VBR)</source>
        <translation>Variable bit rate (VBR)</translation>
    </message>
    <message>
        <source>V%1 (mejor calidad)</source>
        <translation>V%1 (best quality)</translation>
    </message>
    <message>
        <source>V%1 (archivo más pequeño)</source>
        <translation>V%1 (smallest file)</translation>
    </message>
    <message>
        <source>%1 (más rápido)</source>
        <translation>%1 (fastest)</translation>
    </message>
    <message>
        <source>%1 (archivo más pequeño)</source>
        <translation>%1 (smallest file)</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Estéreo</source>
        <translation>Stereo</translation>
    </message>
</context>
<context>
    <name>kelvanta::ExtractView</name>
    <message>
        <source>Extraer audio</source>
        <translation>Extract audio</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation>Extract the audio track from a video.</translation>
    </message>
    <message>
        <source>Arrastra archivos de video aquí</source>
        <translation>Drag video files here</translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation>Output settings</translation>
    </message>
    <message numerus="yes">
        <source>%n canal(es)</source>
        <translation>
            <numerusform>%n channel</numerusform>
            <numerusform>%n channels</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista de audio:</source>
        <translation>Audio track:</translation>
    </message>
    <message>
        <source>%1 · no se pudo leer</source>
        <translation>%1 · could not be read</translation>
    </message>
    <message>
        <source>%1 · sin pista de audio</source>
        <translation>%1 · no audio track</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n pista(s) de audio</source>
        <translation>
            <numerusform>%1 · %n audio track</numerusform>
            <numerusform>%1 · %n audio tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista %1: %2</source>
        <translation>Track %1: %2</translation>
    </message>
    <message>
        <source>Estos videos no tienen pista de audio y no se extraerá nada de ellos: %1</source>
        <translation>These videos have no audio track, so nothing will be extracted from them: %1</translation>
    </message>
    <message>
        <source>La primera pista</source>
        <translation>The first track</translation>
    </message>
    <message>
        <source>Todas las pistas, cada una en su archivo</source>
        <translation>Every track, each to a file of its own</translation>
    </message>
</context>
<context>
    <name>kelvanta::FFmpegNotice</name>
    <message>
        <source>⚠ No se encontró FFmpeg</source>
        <translation>⚠ FFmpeg was not found</translation>
    </message>
    <message>
        <source>Las herramientas de audio necesitan FFmpeg, que no está instalado en este equipo o no está en el PATH. Los metadatos se pueden editar sin él.</source>
        <translation>The audio tools need FFmpeg, which is not installed on this computer or is not on the PATH. Tags can be edited without it.</translation>
    </message>
    <message>
        <source>Esta herramienta necesita FFmpeg, que no está instalado en este equipo o no está en el PATH.</source>
        <translation>This tool needs FFmpeg, which is not installed on this computer or is not on the PATH.</translation>
    </message>
    <message>
        <source>En Debian o Ubuntu, instálalo con %1; en otros sistemas, descárgalo desde %2.</source>
        <translation>On Debian or Ubuntu, install it with %1; on other systems, download it from %2.</translation>
    </message>
    <message>
        <source>Después, cierra Kelvanta Audio y vuelve a abrirlo: busca FFmpeg al iniciarse.</source>
        <translation>Then close Kelvanta Audio and open it again: it looks for FFmpeg when it starts.</translation>
    </message>
</context>
<context>
    <name>kelvanta::HomeView</name>
    <message>
        <source>Convertir audio</source>
        <translation>Convert audio</translation>
    </message>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation>Convert between MP3, WAV, FLAC, AAC, OGG and more.</translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation>Trim audio</translation>
    </message>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation>Trim your audio with precision.</translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation>Merge audio</translation>
    </message>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation>Combine several audio files into one.</translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation>Extract audio</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation>Extract the audio track from a video.</translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation>Adjust volume</translation>
    </message>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation>Increase, reduce or normalize the volume.</translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation>Metadata</translation>
    </message>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation>Read and edit the tags of your files.</translation>
    </message>
    <message>
        <source>TU ESPACIO DE AUDIO</source>
        <translation>YOUR AUDIO WORKSPACE</translation>
    </message>
    <message>
        <source>Haz más con tu audio, sin complicaciones</source>
        <translation>Do more with your audio, without the hassle</translation>
    </message>
    <message>
        <source>Elige una herramienta o suelta un archivo para comenzar.</source>
        <translation>Choose a tool or drop a file to get started.</translation>
    </message>
    <message>
        <source>Requiere FFmpeg instalado</source>
        <translation>Requires FFmpeg</translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation>Drag an audio file here</translation>
    </message>
    <message>
        <source>Después podrás elegir qué quieres hacer con él</source>
        <translation>Then choose what you want to do with it</translation>
    </message>
    <message>
        <source>Comprobando la instalación de FFmpeg…</source>
        <translation>Checking the FFmpeg installation…</translation>
    </message>
</context>
<context>
    <name>kelvanta::LoudnessChart</name>
    <message>
        <source>Objetivo: %1 LUFS</source>
        <translation>Target: %1 LUFS</translation>
    </message>
    <message>
        <source>Integrada: %1 LUFS · pico verdadero máximo: %2 dBTP</source>
        <translation>Integrated: %1 LUFS · highest true peak: %2 dBTP</translation>
    </message>
    <message>
        <source>%1 · integrada: %2 LUFS · pico verdadero máximo: %3 dBTP</source>
        <translation>%1 · integrated: %2 LUFS · highest true peak: %3 dBTP</translation>
    </message>
    <message>
        <source>%1 LUFS</source>
        <translation>%1 LUFS</translation>
    </message>
</context>
<context>
    <name>kelvanta::MainWindow</name>
    <message>
        <source>Inicio</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Convertir audio</source>
        <translation>Convert audio</translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation>Trim audio</translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation>Merge audio</translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation>Extract audio</translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation>Adjust volume</translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation>Metadata</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Archivos a la vez:</source>
        <translation>Files at once:</translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir %1. Ábrelo desde tu gestor de archivos; para abrirlo desde aquí hace falta xdg-utils.</source>
        <translation>The desktop could not open %1. Open it from your file manager; opening it from here needs xdg-utils.</translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir la carpeta %1. Ábrela desde tu gestor de archivos; para abrirla desde aquí hace falta xdg-utils.</source>
        <translation>The desktop could not open the folder %1. Open it from your file manager; opening it from here needs xdg-utils.</translation>
    </message>
    <message>
        <source>Cuántos archivos de un lote se procesan al mismo tiempo (los archivos cortos de una conversión cuentan juntos como uno, porque un solo proceso de FFmpeg los convierte). Lo habitual es uno por núcleo del procesador.</source>
        <translation>How many files of a batch are processed at the same time (short files of a conversion count as one together, since one FFmpeg process converts them). Usually one per processor core.</translation>
    </message>
</context>
<context>
    <name>kelvanta::MergeView</name>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation>Combine several audio files into one.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Drag audio files here</translation>
    </message>
    <message>
        <source>Agrega al menos dos archivos de audio</source>
        <translation>Add at least two audio files</translation>
    </message>
    <message>
        <source>Subir</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Limpiar lista</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>Unir archivos</source>
        <translation>Merge files</translation>
    </message>
    <message>
        <source>Duración total estimada: %1</source>
        <translation>Estimated total duration: %1</translation>
    </message>
    <message>
        <source>Añadir archivos</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Duración total estimada: %1 (calculando…)</source>
        <translation>Estimated total duration: %1 (calculating…)</translation>
    </message>
    <message numerus="yes">
        <source>Duración total estimada: %1, sin contar %n archivo(s) cuya duración no se pudo leer</source>
        <translation>
            <numerusform>Estimated total duration: %1, not counting %n file whose duration could not be read</numerusform>
            <numerusform>Estimated total duration: %1, not counting %n files whose duration could not be read</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Quality:</translation>
    </message>
</context>
<context>
    <name>kelvanta::MetadataView</name>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation>Read and edit the tags of your files.</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Artista</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>Álbum</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Género</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Año</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Pista</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Guardar metadatos</source>
        <translation>Save metadata</translation>
    </message>
    <message>
        <source>Artista del álbum</source>
        <translation>Album artist</translation>
    </message>
    <message>
        <source>Comentario</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Drag audio files here</translation>
    </message>
    <message>
        <source>Selecciona uno o varios archivos para ver sus metadatos</source>
        <translation>Select one or more files to see their metadata</translation>
    </message>
    <message>
        <source>Elegir otros archivos…</source>
        <translation>Choose other files…</translation>
    </message>
    <message>
        <source>Carátula</source>
        <translation>Cover art</translation>
    </message>
    <message>
        <source>Cambiar carátula…</source>
        <translation>Change cover art…</translation>
    </message>
    <message>
        <source>Quitar carátula</source>
        <translation>Remove cover art</translation>
    </message>
    <message>
        <source>(varios valores)</source>
        <translation>(several values)</translation>
    </message>
    <message>
        <source>Leyendo etiquetas…</source>
        <translation>Reading tags…</translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer las etiquetas de %n archivo(s).</source>
        <translation>
            <numerusform>The tags of %n file could not be read.</numerusform>
            <numerusform>The tags of %n files could not be read.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sin carátula</source>
        <translation>No cover art</translation>
    </message>
    <message>
        <source>(varias carátulas)</source>
        <translation>(different cover art)</translation>
    </message>
    <message>
        <source>Carátula sin vista previa</source>
        <translation>Cover art without preview</translation>
    </message>
    <message>
        <source>Algunos de estos archivos no admiten carátula.</source>
        <translation>Some of these files do not support cover art.</translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation>This format does not support cover art.</translation>
    </message>
    <message>
        <source>Estos formatos no admiten carátula.</source>
        <translation>These formats do not support cover art.</translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation>Add a folder…</translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation>Add files…</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation>Removes the selected files from the list (Delete key). Nothing is deleted from the disk.</translation>
    </message>
</context>
<context>
    <name>kelvanta::OperationController</name>
    <message>
        <source>Error desconocido</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>FFmpeg no está disponible. Instálalo y reinicia la aplicación.</source>
        <translation>FFmpeg is not available. Install it and restart the application.</translation>
    </message>
    <message>
        <source>Preparando...</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>Ya existe un archivo con este nombre:
%1

¿Quieres reemplazarlo?</source>
        <translation>A file with this name already exists:
%1

Do you want to replace it?</translation>
    </message>
    <message>
        <source>Reemplazar archivo</source>
        <translation>Replace file</translation>
    </message>
    <message numerus="yes">
        <source>… y %n más</source>
        <translation>
            <numerusform>… and %n more</numerusform>
            <numerusform>… and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s):

%1

¿Quieres reemplazarlos?</source>
        <translation>
            <numerusform>%n file already exists:

%1

Do you want to replace it?</numerusform>
            <numerusform>%n files already exist:

%1

Do you want to replace them?</numerusform>
        </translation>
    </message>
    <message>
        <source>Reemplazar archivos</source>
        <translation>Replace files</translation>
    </message>
    <message>
        <source>Convirtiendo audio</source>
        <translation>Converting audio</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>Guardar audio recortado</source>
        <translation>Save trimmed audio</translation>
    </message>
    <message>
        <source>Recortando audio</source>
        <translation>Trimming audio</translation>
    </message>
    <message>
        <source>Archivos insuficientes</source>
        <translation>Not enough files</translation>
    </message>
    <message>
        <source>Selecciona al menos 2 archivos</source>
        <translation>Select at least 2 files</translation>
    </message>
    <message>
        <source>Guardar audio unido</source>
        <translation>Save merged audio</translation>
    </message>
    <message>
        <source>Uniendo audios</source>
        <translation>Merging audio</translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>Extrayendo audio</source>
        <translation>Extracting audio</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videos</numerusform>
        </translation>
    </message>
    <message>
        <source>Ajustando volumen</source>
        <translation>Adjusting volume</translation>
    </message>
    <message>
        <source>Guardando metadatos</source>
        <translation>Saving metadata</translation>
    </message>
    <message>
        <source>No se puede usar esta imagen como carátula:
%1</source>
        <translation>This image cannot be used as cover art:
%1</translation>
    </message>
    <message>
        <source>Todavía se está comprobando FFmpeg. Inténtalo de nuevo en unos segundos.</source>
        <translation>FFmpeg is still being checked. Try again in a few seconds.</translation>
    </message>
    <message>
        <source>Escribiendo etiquetas ReplayGain</source>
        <translation>Writing ReplayGain tags</translation>
    </message>
    <message>
        <source>Audio %1 (*%2)</source>
        <translation>%1 audio (*%2)</translation>
    </message>
    <message numerus="yes">
        <source>Se copiaron %n portada(s) junto a las salidas.</source>
        <translation>
            <numerusform>%n cover picture was copied next to the outputs.</numerusform>
            <numerusform>%n cover pictures were copied next to the outputs.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s) con el nombre de una salida:

%1

Lo que elijas vale para todos los de esta conversión.</source>
        <translation>
            <numerusform>%n file already has the name of an output:

%1

What you choose applies to every one of them in this conversion.</numerusform>
            <numerusform>%n files already have the name of an output:

%1

What you choose applies to every one of them in this conversion.</numerusform>
        </translation>
    </message>
    <message>
        <source>Las salidas ya existen</source>
        <translation>The outputs already exist</translation>
    </message>
    <message numerus="yes">
        <source>No se extrajo nada de %n video(s) sin pista de audio: %1.</source>
        <translation>
            <numerusform>Nothing was extracted from %n video without an audio track: %1.</numerusform>
            <numerusform>Nothing was extracted from %n videos without an audio track: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Analizando sonoridad</source>
        <translation>Analyzing loudness</translation>
    </message>
</context>
<context>
    <name>kelvanta::ProgressPanel</name>
    <message>
        <source>Preparando</source>
        <translation>Preparing</translation>
    </message>
    <message>
        <source>Procesando</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Completado</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Preparando…</source>
        <translation>Preparing…</translation>
    </message>
    <message>
        <source>Preparando la operación…</source>
        <translation>Getting everything ready…</translation>
    </message>
    <message>
        <source>Operación</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abrir resultado</source>
        <translation>Open result</translation>
    </message>
    <message>
        <source>Abrir carpeta</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Nueva operación</source>
        <translation>New operation</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ocultar los archivos con error</source>
        <translation>Hide the files with errors</translation>
    </message>
    <message numerus="yes">
        <source>Ver los %n archivo(s) con error</source>
        <translation>
            <numerusform>Show the %n file with an error</numerusform>
            <numerusform>Show the %n files with errors</numerusform>
        </translation>
    </message>
    <message>
        <source>Completado con errores</source>
        <translation>Completed with errors</translation>
    </message>
</context>
<context>
    <name>kelvanta::QtOperationDialogs</name>
    <message>
        <source>Reemplazar</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Conservar ambos</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>Omitir</source>
        <translation>Skip</translation>
    </message>
</context>
<context>
    <name>kelvanta::TrimView</name>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation>Trim your audio with precision.</translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation>Drag an audio file here</translation>
    </message>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation>or click to select</translation>
    </message>
    <message>
        <source>Archivo: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Tiempo inicial:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>Tiempo final:</source>
        <translation>End time:</translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Recortar archivo</source>
        <translation>Trim file</translation>
    </message>
    <message>
        <source>Elegir otro archivo</source>
        <translation>Choose another file</translation>
    </message>
    <message>
        <source>p. ej. 1:23.5</source>
        <translation>e.g. 1:23.5</translation>
    </message>
    <message>
        <source>Duración del archivo: calculando…</source>
        <translation>File duration: calculating…</translation>
    </message>
    <message>
        <source>Duración del archivo: %1</source>
        <translation>File duration: %1</translation>
    </message>
    <message>
        <source>No se pudo leer la duración del archivo.</source>
        <translation>The file&apos;s duration could not be read.</translation>
    </message>
    <message>
        <source>Leyendo la forma de onda…</source>
        <translation>Reading the waveform…</translation>
    </message>
    <message>
        <source>No se pudo leer la forma de onda de este archivo.</source>
        <translation>The waveform of this file could not be read.</translation>
    </message>
    <message>
        <source>Escribe el tiempo inicial, por ejemplo 0:00 o 1:23.5.</source>
        <translation>Enter the start time, for example 0:00 or 1:23.5.</translation>
    </message>
    <message>
        <source>El tiempo inicial no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation>The start time is not a valid time. Write it as 1:23.5, 83.5 or 1:02:03.25.</translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo.</source>
        <translation>The start time cannot be negative.</translation>
    </message>
    <message>
        <source>Escribe el tiempo final, por ejemplo 1:23.5.</source>
        <translation>Enter the end time, for example 1:23.5.</translation>
    </message>
    <message>
        <source>El tiempo final no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation>The end time is not a valid time. Write it as 1:23.5, 83.5 or 1:02:03.25.</translation>
    </message>
    <message>
        <source>El tiempo final no puede ser negativo.</source>
        <translation>The end time cannot be negative.</translation>
    </message>
    <message>
        <source>El tiempo inicial debe ser anterior al final del archivo (%1).</source>
        <translation>The start time must be before the end of the file (%1).</translation>
    </message>
    <message>
        <source>El tiempo final debe ser posterior al tiempo inicial.</source>
        <translation>The end time must be after the start time.</translation>
    </message>
    <message>
        <source>El tiempo final pasa del final del archivo: el recorte termina al final del archivo (%1).</source>
        <translation>The end time is past the end of the file: the cut ends at the end of the file (%1).</translation>
    </message>
    <message>
        <source>Duración del recorte: %1</source>
        <translation>Cut duration: %1</translation>
    </message>
    <message>
        <source>Duración del recorte: sin calcular hasta que los tiempos sean válidos.</source>
        <translation>Cut duration: not calculated until the times are valid.</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Reproducir selección</source>
        <translation>Play selection</translation>
    </message>
    <message>
        <source>No hay ninguna salida de audio en este equipo: no se puede reproducir la selección.</source>
        <translation>This computer has no audio output: the selection cannot be played.</translation>
    </message>
    <message>
        <source>No se pudo reproducir la selección: %1</source>
        <translation>The selection could not be played: %1</translation>
    </message>
</context>
<context>
    <name>kelvanta::VolumeView</name>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation>Increase, reduce or normalize the volume.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Drag audio files here</translation>
    </message>
    <message>
        <source>Configuración de volumen</source>
        <translation>Volume settings</translation>
    </message>
    <message>
        <source>Aplicar ajuste</source>
        <translation>Apply adjustment</translation>
    </message>
    <message>
        <source>Normalizar volumen (recomendado)</source>
        <translation>Normalize volume (recommended)</translation>
    </message>
    <message>
        <source>Ajusta el volumen al nivel objetivo sin distorsión</source>
        <translation>Adjusts the volume to the target level without distortion</translation>
    </message>
    <message>
        <source>Ganancia (dB):</source>
        <translation>Gain (dB):</translation>
    </message>
    <message>
        <source>Amplificación: aumenta o reduce el volumen una cantidad fija.
Normalización: ajusta el volumen al nivel objetivo automáticamente.</source>
        <translation>Amplification: increases or decreases the volume by a fixed amount.
Normalization: automatically adjusts the volume to the target level.</translation>
    </message>
    <message>
        <source>Objetivo de sonoridad:</source>
        <translation>Loudness target:</translation>
    </message>
    <message>
        <source>−14 LUFS: plataformas de streaming</source>
        <translation>−14 LUFS: streaming platforms</translation>
    </message>
    <message>
        <source>−16 LUFS: pódcasts (recomendado)</source>
        <translation>−16 LUFS: podcasts (recommended)</translation>
    </message>
    <message>
        <source>−23 LUFS: radio y televisión</source>
        <translation>−23 LUFS: radio and television</translation>
    </message>
    <message>
        <source>Conserva las diferencias de sonoridad entre los archivos, como en un disco.</source>
        <translation>Keeps the differences in loudness between the files, as on a record.</translation>
    </message>
    <message>
        <source>Solo etiquetas ReplayGain (el audio no se modifica)</source>
        <translation>ReplayGain tags only (the audio is not changed)</translation>
    </message>
    <message>
        <source>Mide cada archivo y escribe en él las etiquetas ReplayGain 2.0 que los reproductores usan para ajustar el volumen, sin crear un archivo nuevo.</source>
        <translation>Measures each file and writes into it the ReplayGain 2.0 tags that players use to adjust the volume, without creating a new file.</translation>
    </message>
    <message>
        <source>Cambiar el volumen una cantidad fija</source>
        <translation>Change the volume by a fixed amount</translation>
    </message>
    <message>
        <source>Guardar análisis</source>
        <translation>Save analysis</translation>
    </message>
    <message>
        <source>Valores separados por comas (*.csv)</source>
        <translation>Comma-separated values (*.csv)</translation>
    </message>
    <message>
        <source>Techo de pico verdadero (dBTP):</source>
        <translation>True-peak ceiling (dBTP):</translation>
    </message>
    <message>
        <source>Limitar picos verdaderos</source>
        <translation>Limit true peaks</translation>
    </message>
    <message>
        <source>Si la ganancia llevaría los picos por encima del techo, un limitador los contiene; sin él, la ganancia se queda en el techo y el objetivo no se alcanza.</source>
        <translation>If the gain would take the peaks above the ceiling, a limiter holds them back; without it, the gain stops at the ceiling and the target is not reached.</translation>
    </message>
    <message>
        <source>Volver a escribir etiquetas existentes</source>
        <translation>Rewrite existing tags</translation>
    </message>
    <message>
        <source>Álbumes:</source>
        <translation>Albums:</translation>
    </message>
    <message>
        <source>Por carpeta</source>
        <translation>By folder</translation>
    </message>
    <message>
        <source>Por etiqueta de álbum</source>
        <translation>By album tag</translation>
    </message>
    <message>
        <source>Todos juntos</source>
        <translation>All together</translation>
    </message>
    <message>
        <source>Análisis de sonoridad</source>
        <translation>Loudness analysis</translation>
    </message>
    <message>
        <source>Analizar</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Mide la sonoridad de los archivos de la lista sin modificarlos.</source>
        <translation>Measures the loudness of the listed files without changing them.</translation>
    </message>
    <message>
        <source>Guardar CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Archivo o álbum</source>
        <translation>File or album</translation>
    </message>
    <message>
        <source>Integrada (LUFS)</source>
        <translation>Integrated (LUFS)</translation>
    </message>
    <message>
        <source>Rango (LU)</source>
        <translation>Range (LU)</translation>
    </message>
    <message>
        <source>Pico verdadero (dBTP)</source>
        <translation>True peak (dBTP)</translation>
    </message>
    <message>
        <source>Pico de muestra (dBFS)</source>
        <translation>Sample peak (dBFS)</translation>
    </message>
    <message>
        <source>Duración</source>
        <translation>Duration</translation>
    </message>
    <message numerus="yes">
        <source>Álbum «%1» (%n archivo(s))</source>
        <translation>
            <numerusform>Album “%1” (%n file)</numerusform>
            <numerusform>Album “%1” (%n files)</numerusform>
        </translation>
    </message>
    <message>
        <source>Análisis guardado en %1.</source>
        <translation>Analysis saved to %1.</translation>
    </message>
    <message>
        <source>No se pudo guardar el análisis en %1.</source>
        <translation>The analysis could not be saved to %1.</translation>
    </message>
    <message>
        <source>Elige un archivo en la tabla para ver su sonoridad a lo largo del tiempo.</source>
        <translation>Choose a file in the table to see its loudness over time.</translation>
    </message>
    <message>
        <source>Un álbum no tiene curva propia: elige uno de sus archivos.</source>
        <translation>An album has no curve of its own: choose one of its files.</translation>
    </message>
    <message>
        <source>El archivo dura menos de 3 segundos: no hay sonoridad a corto plazo que dibujar.</source>
        <translation>The file is shorter than 3 seconds: there is no short-term loudness to draw.</translation>
    </message>
    <message>
        <source>Antes</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Después</source>
        <translation>After</translation>
    </message>
    <message numerus="yes">
        <source>Todos los archivos juntos (%n)</source>
        <translation>
            <numerusform>All files together (%n)</numerusform>
            <numerusform>All files together (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Modo álbum: la misma ganancia para todos los archivos de cada álbum</source>
        <translation>Album mode: the same gain for every file of an album</translation>
    </message>
</context>
<context>
    <name>kelvanta::WalkStatus</name>
    <message numerus="yes">
        <source>%n archivo(s) de audio encontrado(s)…</source>
        <translation>
            <numerusform>%n audio file found…</numerusform>
            <numerusform>%n audio files found…</numerusform>
        </translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio en la carpeta.</source>
        <translation>No audio file was found in the folder.</translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer %n elemento(s) de la carpeta; se pasaron por alto.</source>
        <translation>
            <numerusform>%n item in the folder could not be read; it was passed over.</numerusform>
            <numerusform>%n items in the folder could not be read; they were passed over.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kelvanta::WaveformView</name>
    <message>
        <source>Selección del recorte</source>
        <translation>Cut selection</translation>
    </message>
    <message>
        <source>Arrastre los extremos, o use Tab para elegir el inicio o el final y las flechas para moverlo.</source>
        <translation>Drag the ends, or use Tab to choose the start or the end and the arrow keys to move it.</translation>
    </message>
</context>
</TS>
