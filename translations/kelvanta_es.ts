<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppInfo</name>
    <message>
        <source>Edita y transforma tu audio sin complicaciones.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Opción desconocida: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La opción %1 no admite un valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta el valor de la opción %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: %1 [opciones] %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opciones:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muestra esta ayuda y termina.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FORMATO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato de salida: mp3, wav, flac, aac, m4a, ogg u opus (mp3 si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KBPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasa de bits en kbps, por ejemplo 192k (192k si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frecuencia de muestreo en Hz (la original si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANALES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CARPETA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta de salida (la de cada archivo si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARCHIVO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo de salida (solo con un archivo de entrada).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reemplaza los archivos de salida que ya existen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No reemplaza ningún archivo existente (predeterminado).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe un objeto JSON por archivo y un resumen al final.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato desconocido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasa de bits no válida: %1 (de 8k a 512k)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frecuencia de muestreo no válida: %1 (de 8000 a 192000 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiempo no válido: %1 (segundos o HH:MM:SS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las opciones --overwrite y --no-overwrite se excluyen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consulte «%1 --help».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encontraron FFmpeg y FFprobe. Instálelos o indique su carpeta en KELVANTA_FFMPEG_DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARCHIVO...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique al menos un archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pista de audio que se extrae, contando desde 1 (la primera si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIDEO...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrae la pista de audio de cada video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de pista no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: kelvanta-audio-cli &lt;orden&gt; [opciones] ARCHIVO...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Órdenes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convierte archivos a otro formato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorta un tramo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Une varios archivos en uno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrae el audio de videos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajusta o normaliza el volumen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lee o escribe etiquetas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muestra la información de archivos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cada orden tiene su ayuda: kelvanta-audio-cli &lt;orden&gt; --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Códigos de salida: 0 todo hecho, 1 algún archivo falló, 2 uso incorrecto, 130 cancelado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orden desconocida: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARCHIVO ARCHIVO...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Une los archivos, enteros y en el orden dado, en uno solo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique al menos dos archivos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamaño: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasa de bits: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Audio: %1, %2 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Audio: %1, %2 Hz, %n canal</numerusform>
            <numerusform>Audio: %1, %2 Hz, %n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>Muestra el formato, la duración y el audio de cada archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hecho: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error en %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muestra las etiquetas de cada archivo como JSON.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Título.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artista.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Álbum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Género.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Año.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de pista.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMAGEN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique al menos una etiqueta que escribir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--output solo admite un archivo de entrada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique «read» o «write».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acción desconocida: %1 (read o write)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIEMPO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inicio del tramo, en segundos o HH:MM:SS (0 si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fin del tramo, en segundos o HH:MM:SS (obligatorio).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorta un tramo de cada archivo. Sin --output, el resultado se guarda junto al original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta la opción --end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El fin debe ser posterior al inicio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia fija en dB, de -20 a 20.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normaliza la sonoridad al objetivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objetivo de la normalización: -14, -16 o -23 LUFS (-16 si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La ganancia debe estar entre -20 y 20 dB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--target solo se usa con --normalize.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objetivo no válido: %1 (-14, -16 o -23)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo completar la operación: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s).</source>
        <translation>
            <numerusform>%n archivo completado.</numerusform>
            <numerusform>%n archivos completados.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) con error.</source>
        <translation>
            <numerusform>%n archivo con error.</numerusform>
            <numerusform>%n archivos con error.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) sin procesar.</source>
        <translation>
            <numerusform>%n archivo sin procesar.</numerusform>
            <numerusform>%n archivos sin procesar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista del álbum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentario.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagen de portada, guardada tal cual (MP3, FLAC, M4A, OGG y OPUS).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quita la imagen de portada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no cambian, y un texto vacío borra la etiqueta. Sin --output, el archivo se modifica en su sitio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--cover y --remove-cover no pueden usarse juntas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede leer la imagen %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de archivos procesados a la vez, de 1 a 16 (uno por núcleo del procesador si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de trabajos no válido: %1 (de 1 a 16)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hecho: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trata los archivos como un álbum: una sola ganancia para todos, que conserva sus diferencias de sonoridad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe en cada archivo etiquetas ReplayGain 2.0 en lugar de crear uno nuevo; el audio no cambia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajusta el volumen de cada archivo con --gain o --normalize, o le escribe etiquetas ReplayGain con --replaygain. Sin --output, el resultado se guarda junto al original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique una sola de estas opciones: --gain, --normalize o --replaygain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--album solo se usa con --normalize o --replaygain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--output no se usa con --replaygain: las etiquetas se escriben en cada archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrae cada pista de audio a un archivo propio (nombre_audio_1, nombre_audio_2...).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use --stream o --all-tracks, no los dos a la vez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Pista %1: %2, %3 Hz, %n canal</numerusform>
            <numerusform>Pista %1: %2, %3 Hz, %n canales</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es), idioma %4</source>
        <translation>
            <numerusform>Pista %1: %2, %3 Hz, %n canal, idioma %4</numerusform>
            <numerusform>Pista %1: %2, %3 Hz, %n canales, idioma %4</numerusform>
        </translation>
    </message>
    <message>
        <source>Canales: 1 (mono), 2 (estéreo) o más si el formato los admite (los originales si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solo MP3: tasa de bits variable con el nivel de calidad N, de 0 (la mejor) a 9 (el archivo más pequeño), en lugar de --bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solo FLAC: nivel de compresión, de 0 (el más rápido) a 12 (el archivo más pequeño); el sonido es el mismo en todos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de canales no válido: %1 (de 1 a 8, mono o stereo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nivel no válido: %1 (un número entero desde 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); admite de %4 a %5 kbps.</source>
        <translation>
            <numerusform>%1 no admite %2 kbps a %3 Hz con %n canal; admite de %4 a %5 kbps.</numerusform>
            <numerusform>%1 no admite %2 kbps a %3 Hz con %n canales; admite de %4 a %5 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps a %3 Hz; admite de %4 a %5 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps con %n canal(es); admite de %3 a %4 kbps.</source>
        <translation>
            <numerusform>%1 no admite %2 kbps con %n canal; admite de %3 a %4 kbps.</numerusform>
            <numerusform>%1 no admite %2 kbps con %n canales; admite de %3 a %4 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps; admite de %3 a %4 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; admite %3 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; admite de 1 a %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene calidad variable; la opción --vbr solo vale para %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; admite de V%3 a V%4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las opciones --vbr y --bitrate se excluyen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene nivel de compresión; la opción --compression-level solo vale para %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; admite de %3 a %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene tasa de bits; quite la opción --bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATRÓN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omite cada archivo cuya salida ya existe y es más reciente que él; una salida más antigua se vuelve a convertir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copia las portadas de cada carpeta (cover.jpg, folder.jpg, front.png...) junto a sus salidas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solo muestra qué salida tendría cada archivo, sin convertir nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARCHIVO|CARPETA...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convierte cada archivo, o cada audio de las carpetas indicadas y sus subcarpetas, al formato de salida.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omitido, ya al día: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) omitido(s) por estar ya al día.</source>
        <translation>
            <numerusform>%n archivo omitido por estar ya al día.</numerusform>
            <numerusform>%n archivos omitidos por estar ya al día.</numerusform>
        </translation>
    </message>
    <message>
        <source>Portada copiada: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se omitiría, ya al día: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se convertiría: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se copiaría la portada: %1 → %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se convertirían %n archivo(s).</source>
        <translation>
            <numerusform>Se convertiría %n archivo.</numerusform>
            <numerusform>Se convertirían %n archivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya al día.</source>
        <translation>
            <numerusform>%n archivo ya al día.</numerusform>
            <numerusform>%n archivos ya al día.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nombra cada salida con sus etiquetas, por ejemplo &quot;{albumartist}/{album}/{track:02} - {title}&quot;. Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El nombre de salida %1 no termina en la extensión de un formato que se pueda escribir (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El formato %1 no coincide con el nombre de salida %2, que es de %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con --verbose se muestran también los mensajes de diagnóstico del motor, en inglés.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFprobe no pudo leer %1: no es un archivo multimedia que reconozca, o está dañado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene ninguna pista de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El audio de %1 no se puede leer (ni su frecuencia ni sus canales): el archivo está vacío o dañado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas de %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s) con avisos.</source>
        <translation>
            <numerusform>%n archivo completado con avisos.</numerusform>
            <numerusform>%n archivos completados con avisos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Archivo de salida (%1 junto al primer archivo si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 LUFS, rango %2 LU, pico verdadero %3 dBTP, pico de muestra %4 dBFS, %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>todos los archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Álbum %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Álbum %1 (%n archivo(s)): %2</source>
        <translation>
            <numerusform>Álbum %1 (%n archivo): %2</numerusform>
            <numerusform>Álbum %1 (%n archivos): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no se pudo medir: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mide todos los archivos dados como un solo álbum, además de cada uno por separado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cómo se forman los álbumes: por carpeta (lo normal) o por la etiqueta de álbum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe los resultados como CSV en la salida estándar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mide la sonoridad integrada, el rango de sonoridad, el pico verdadero y el pico de muestra de cada archivo y de cada álbum, sin cambiar nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique solo una de --json y --csv.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--album y --group-by no se usan juntos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique al menos un archivo o carpeta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio que medir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No se pudo medir %n archivo(s).</source>
        <translation>
            <numerusform>No se pudo medir %n archivo.</numerusform>
            <numerusform>No se pudieron medir %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mide la sonoridad sin cambiar nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agrupación no válida: %1 (se admite %2 o %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pico verdadero máximo tras la ganancia, de -9 a 0 dBTP (-1 si no se indica).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con --normalize: limita los picos que pasarían del máximo en lugar de quedarse por debajo del objetivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con --replaygain: escribe también los archivos que ya tienen esos valores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El pico máximo debe estar entre -9 y 0 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--limiter solo se usa con --normalize.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--force solo se usa con --replaygain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Como --album, pero forma un álbum por carpeta o por etiqueta de álbum, según el valor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>El inicio del recorte (%1 s) está después del final del archivo (%2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>La pista de audio %1 no existe: el archivo tiene %n pista(s) de audio</source>
        <translation>
            <numerusform>La pista de audio %1 no existe: el archivo tiene %n pista de audio</numerusform>
            <numerusform>La pista de audio %1 no existe: el archivo tiene %n pistas de audio</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; se usa %3 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no admite la frecuencia del archivo (%2 Hz); se usa %3 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; se usan %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; se usa %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; se usa V%3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no tiene modo de calidad variable; se usan %2 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); se usan %4 kbps.</source>
        <translation>
            <numerusform>%1 no admite %2 kbps a %3 Hz con %n canal; se usan %4 kbps.</numerusform>
            <numerusform>%1 no admite %2 kbps a %3 Hz con %n canales; se usan %4 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>El archivo no existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 → %2 LUFS, pico %3 dBTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia lineal de %1 dB hasta %2 LUFS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); el volumen no cambia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ningún archivo del álbum tiene sonoridad medible; el volumen no cambia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB, limitada para que ningún pico verdadero supere %2 dBTP: el álbum queda en %3 LUFS en lugar de %4 LUFS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB saturaría el audio: el pico quedaría %2 dB por encima de 0 dBFS. La mayor ganancia sin pasar de %3 dBTP es %4 dB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con una ganancia de %1 dB el pico quedaría %2 dB por encima de %3 dBTP. La mayor ganancia sin pasar de ese límite es %4 dB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queda espacio en el disco para escribir %1; el archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1; el archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de salida: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error interno inesperado; la operación no se completó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 tenía %n nombre(s) más (enlaces duros) que conservan el contenido anterior.</source>
        <translation>
            <numerusform>%1 tenía %n nombre más (un enlace duro) que conserva el contenido anterior.</numerusform>
            <numerusform>%1 tenía %n nombres más (enlaces duros) que conservan el contenido anterior.</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg terminó inesperadamente (señal %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>FFmpeg no avanzó durante %n segundo(s) y se detuvo.</source>
        <translation>
            <numerusform>FFmpeg no avanzó durante %n segundo y se detuvo.</numerusform>
            <numerusform>FFmpeg no avanzó durante %n segundos y se detuvo.</numerusform>
        </translation>
    </message>
    <message>
        <source>El resultado no se pudo leer; no se guardó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El resultado no contiene audio; no se guardó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Al resultado le faltan pistas de la entrada; no se guardó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El resultado dura %1 s en lugar de %2 s: la entrada cambió o no se pudo leer entera; no se guardó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg avisó de problemas al leer la entrada; revisa el resultado: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Este tipo de archivo no admite etiquetas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo para leer sus etiquetas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo no es un audio válido o no se pudieron leer sus etiquetas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las etiquetas de este archivo AAC no se pueden leer ni escribir con seguridad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas: el archivo no admite escritura.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La imagen de la carátula está vacía.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carátula no es una imagen JPEG, PNG, GIF, WebP ni BMP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no es una imagen JPEG, PNG, GIF, WebP ni BMP; no se escribió ninguna etiqueta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas en el archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las etiquetas leídas después de escribir no coinciden con las escritas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El video no contiene pista de audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversión completada</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se completaron %n archivo(s)</source>
        <translation>
            <numerusform>Se completó %n archivo</numerusform>
            <numerusform>Se completaron %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo completar ninguna conversión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo final debe ser mayor que el inicial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorte completado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracción completada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuste de volumen completado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se necesitan al menos 2 archivos para unir</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se unieron %n archivo(s)</source>
        <translation>
            <numerusform>Se unió %n archivo</numerusform>
            <numerusform>Se unieron %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato no soportado para escritura de metadatos: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadatos actualizados correctamente</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Metadatos actualizados en %n archivo(s)</source>
        <translation>
            <numerusform>Metadatos actualizados en %n archivo</numerusform>
            <numerusform>Metadatos actualizados en %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo actualizar los metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo no encontrado: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo ya existe: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg no está disponible; instálalo para procesar audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Completados: %n, Fallidos: %1</source>
        <translation>
            <numerusform>Completado: %n, Fallidos: %1</numerusform>
            <numerusform>Completados: %n, Fallidos: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron escribir las etiquetas de %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo de salida debe tener la misma extensión que el original: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron copiar las etiquetas de %1 al archivo nuevo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las etiquetas de %1 están dañadas; el archivo no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Al escribir las etiquetas de %1 se perderían datos que el programa no puede conservar; el archivo no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El formato %1 no admite carátula; %2 no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2 terminados</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Extraído(s) %n archivo(s)</source>
        <translation>
            <numerusform>Extraído %n archivo</numerusform>
            <numerusform>Extraídos %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo extraer el audio de ningún archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Procesado(s) %n archivo(s)</source>
        <translation>
            <numerusform>Procesado %n archivo</numerusform>
            <numerusform>Procesados %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo ajustar el volumen de ningún archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El objetivo de sonoridad debe estar entre %1 y %2 LUFS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La ganancia debe ser un número entre %1 y %2 dB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); no se escriben etiquetas ReplayGain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB y de álbum %2 dB, pico %3 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB, pico %2 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Etiquetas ReplayGain escritas en %n archivo(s)</source>
        <translation>
            <numerusform>Etiquetas ReplayGain escritas en %n archivo</numerusform>
            <numerusform>Etiquetas ReplayGain escritas en %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudieron escribir etiquetas ReplayGain en ningún archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4 / %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 de %2 · %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 (y %n más en curso)</source>
        <translation>
            <numerusform>%1 (y %n más en curso)</numerusform>
            <numerusform>%1 (y %n más en curso)</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg se detuvo con el código de salida %1 sin indicar el motivo. Puede que otro programa lo haya interrumpido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carpeta de salida no es una carpeta sino un archivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo copiar la portada %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay permiso para leer esta carpeta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay permiso para leer este archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo leer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esta carpeta ya se recorrió por otro camino (un enlace simbólico lleva a ella).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El enlace simbólico no lleva a ningún archivo ni carpeta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El patrón no puede tener las carpetas «.» ni «..».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El patrón tiene una llave «}» sin su «{»: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El patrón tiene una llave «{» sin su «}»: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato de número no válido en el patrón: {%1}. Use, por ejemplo, {track:02}.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campo desconocido en el patrón: {%1}. Los campos son: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El patrón está vacío.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La salida ya está al día; no se convirtió de nuevo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya estaba al día</source>
        <translation>
            <numerusform>Se omitió %n archivo cuya salida ya estaba al día</numerusform>
            <numerusform>Se omitieron %n archivos cuya salida ya estaba al día</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ya está en el formato elegido y se deja como está; la conversión de %2 se guarda como %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo no contiene ninguna pista de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El final pedido (%1 s) está después del final del archivo (%2 s): el recorte llega hasta el final.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar %1: el sistema de archivos es de solo lectura. El archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar %1: no hay permiso para escribir en su carpeta. El archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1 (%2); el archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El enlace simbólico %1 no lleva a ningún archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 es una carpeta, no un archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 es una tubería con nombre (FIFO), no un archivo de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 es un dispositivo, no un archivo de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 es un socket, no un archivo de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no es un archivo normal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar %1: ese nombre es el de una carpeta. El archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar %1: su carpeta no existe. El archivo de destino no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) se completaron con avisos; revise su resultado.</source>
        <translation>
            <numerusform>%n archivo se completó con avisos; revise su resultado.</numerusform>
            <numerusform>%n archivos se completaron con avisos; revise su resultado.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista desconocido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Álbum desconocido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo leer el archivo: está dañado o incompleto, o no es un archivo de audio. Prueba con una copia completa del original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede leer el códec de este archivo o no puede escribirlo en el formato elegido. Elige otro formato de salida o instala un FFmpeg más completo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queda espacio en el disco de destino. Libera espacio o elige otra carpeta de salida y vuelve a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay permiso para leer el archivo o para escribir en la carpeta de destino, o esta es de solo lectura. Elige otra carpeta de salida o revisa los permisos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg no pudo procesar el archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalle de FFmpeg: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ya existía un archivo con el nombre de la salida; se dejó como estaba.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya existía</source>
        <translation>
            <numerusform>Se omitió %n archivo cuya salida ya existía</numerusform>
            <numerusform>Se omitieron %n archivos cuya salida ya existía</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg no entregó muestras que medir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una ganancia lineal de %1 dB llevaría el pico verdadero por encima de %2 dBTP; se aplica con un limitador de picos verdaderos que baja solo esos picos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB llevaría el pico verdadero por encima de %2 dBTP y el limitador está desactivado: se aplica %3 dB y el resultado queda %4 LU por debajo del objetivo de %5 LUFS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS; los picos verdaderos que pasarían de %4 dBTP se limitan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La codificación subió el pico verdadero a %1 dBTP; se escribió de nuevo con %2 dB menos para no pasar de %3 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo escrito quedó en %1 LUFS; se escribió de nuevo con %2 dB de ganancia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo medir ningún archivo del álbum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La ganancia se rebajó %1 dB para que el pico verdadero no pase de %2 dBTP al aplicarla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay una sonoridad medible que escribir en %1; el archivo no se modificó.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ya tenía etiquetas de sonoridad para la misma referencia; se dejó como estaba.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancias R128 de Opus escritas (referencia %1 LUFS): de pista %2 dB y de álbum %3 dB; pico %4 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia R128 de Opus escrita (referencia %1 LUFS): de pista %2 dB; pico %3 dBTP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya tenían etiquetas de sonoridad para la misma referencia y se dejaron como estaban</source>
        <translation>
            <numerusform>%n archivo ya tenía etiquetas de sonoridad para la misma referencia y se dejó como estaba</numerusform>
            <numerusform>%n archivos ya tenían etiquetas de sonoridad para la misma referencia y se dejaron como estaban</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Seleccionar archivo de video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleccionar archivo de audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos de video (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos de audio (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seleccionar imagen de carátula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imágenes (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta con audios</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperationController</name>
    <message numerus="yes">
        <source>%n archivo(s) medido(s).</source>
        <translation>
            <numerusform>%n archivo medido.</numerusform>
            <numerusform>%n archivos medidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) no se pudieron medir; mira la tabla.</source>
        <translation>
            <numerusform>%n archivo no se pudo medir; mira la tabla.</numerusform>
            <numerusform>%n archivos no se pudieron medir; mira la tabla.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>Guardado en la carpeta %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardado como %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1</source>
        <translation>
            <numerusform>%n archivo guardado en %1</numerusform>
            <numerusform>%n archivos guardados en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s), cada uno en la carpeta de su original</source>
        <translation>
            <numerusform>%n archivo guardado en la carpeta de su original</numerusform>
            <numerusform>%n archivos guardados, cada uno en la carpeta de su original</numerusform>
        </translation>
    </message>
    <message>
        <source>No se guardó ningún archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo completar: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en varias carpetas</source>
        <translation>
            <numerusform>%n archivo guardado en varias carpetas</numerusform>
            <numerusform>%n archivos guardados en varias carpetas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1 y sus subcarpetas</source>
        <translation>
            <numerusform>%n archivo guardado en %1 y sus subcarpetas</numerusform>
            <numerusform>%n archivos guardados en %1 y sus subcarpetas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio, en %1</source>
        <translation>
            <numerusform>%n archivo actualizado en su sitio, en %1</numerusform>
            <numerusform>%n archivos actualizados en su sitio, en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio</source>
        <translation>
            <numerusform>%n archivo actualizado en su sitio</numerusform>
            <numerusform>%n archivos actualizados en su sitio</numerusform>
        </translation>
    </message>
    <message>
        <source>No se escribió ningún archivo nuevo; las salidas están en %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No se pudo completar: %n archivo(s)</source>
        <translation>
            <numerusform>No se pudo completar: %n archivo</numerusform>
            <numerusform>No se pudo completar: %n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>_recortado</source>
        <extracomment>Added to a file&apos;s name (before the extension) to name its trimmed copy. Part of a file name: no spaces, no slash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_volumen</source>
        <extracomment>Added to a file&apos;s name (before the extension) to name its copy at another volume. Part of a file name: no spaces, no slash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_audio_%1</source>
        <extracomment>Added to a video&apos;s name (before the extension) to name the audio taken from it; %1 numbers the track. Part of a file name: no spaces, no slash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_audio</source>
        <extracomment>Added to a video&apos;s name (before the extension) to name its only audio. Part of a file name: no spaces, no slash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio_unido</source>
        <extracomment>The name (without extension) of the file several files are joined into. Part of a file name: no spaces, no slash.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageParts</name>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (carpeta y subcarpetas)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::AboutDialog</name>
    <message>
        <source>Sitio web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soporte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apoyar Kelvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Todos los derechos reservados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acerca de %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::AudioDropZone</name>
    <message>
        <source>Elegir archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir archivo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::BatchView</name>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpiar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::ConvertView</name>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misma carpeta que el original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sobrescribir archivos existentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convertir archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustes guardados:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir un ajuste…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre del ajuste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar ajuste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede escribir el formato del ajuste «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuste «%1» aplicado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe un nombre para guardar el ajuste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» es un ajuste de la aplicación; elige otro nombre.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar el ajuste «%1» en la configuración.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuste «%1» guardado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuste «%1» eliminado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omitir los ya convertidos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un archivo cuya salida ya existe y es más reciente que él no se vuelve a convertir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombres desde etiquetas:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío. Vacío: cada salida conserva el nombre de su original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copiar las portadas de cada carpeta junto a sus salidas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las imágenes de portada de cada carpeta de origen (cover.jpg, folder.jpg, front.png...) se copian a la carpeta de sus salidas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Así se llamarán las primeras salidas:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El patrón de nombres no es válido; corrígelo antes de guardar el ajuste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junto al original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guarda cada archivo convertido en la carpeta de su original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (ya existe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Los archivos que ya existen se reemplazarán.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Los archivos que ya existen se dejarán como están si son más nuevos que su original; los demás se reemplazarán.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Al convertir podrás reemplazar los archivos que ya existen, conservar ambos u omitirlos.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::EncoderSettingsWidget</name>
    <message>
        <source>Formato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compresión:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frecuencia:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canales:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasa de bits constante (CBR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tasa de bits variable (VBR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V%1 (mejor calidad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V%1 (archivo más pequeño)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (más rápido)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (archivo más pequeño)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estéreo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::ExtractView</name>
    <message>
        <source>Extraer audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra archivos de video aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n canal(es)</source>
        <translation>
            <numerusform>%n canal</numerusform>
            <numerusform>%n canales</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista de audio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · no se pudo leer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · sin pista de audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n pista(s) de audio</source>
        <translation>
            <numerusform>%1 · %n pista de audio</numerusform>
            <numerusform>%1 · %n pistas de audio</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estos videos no tienen pista de audio y no se extraerá nada de ellos: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La primera pista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todas las pistas, cada una en su archivo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::FFmpegNotice</name>
    <message>
        <source>⚠ No se encontró FFmpeg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Las herramientas de audio necesitan FFmpeg, que no está instalado en este equipo o no está en el PATH. Los metadatos se pueden editar sin él.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esta herramienta necesita FFmpeg, que no está instalado en este equipo o no está en el PATH.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En Debian o Ubuntu, instálalo con %1; en otros sistemas, descárgalo desde %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Después, cierra Kelvanta Audio y vuelve a abrirlo: busca FFmpeg al iniciarse.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::HomeView</name>
    <message>
        <source>Convertir audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TU ESPACIO DE AUDIO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haz más con tu audio, sin complicaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elige una herramienta o suelta un archivo para comenzar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requiere FFmpeg instalado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Después podrás elegir qué quieres hacer con él</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comprobando la instalación de FFmpeg…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::LoudnessChart</name>
    <message>
        <source>Objetivo: %1 LUFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrada: %1 LUFS · pico verdadero máximo: %2 dBTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · integrada: %2 LUFS · pico verdadero máximo: %3 dBTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 LUFS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::MainWindow</name>
    <message>
        <source>Inicio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convertir audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos a la vez:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir %1. Ábrelo desde tu gestor de archivos; para abrirlo desde aquí hace falta xdg-utils.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir la carpeta %1. Ábrela desde tu gestor de archivos; para abrirla desde aquí hace falta xdg-utils.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cuántos archivos de un lote se procesan al mismo tiempo (los archivos cortos de una conversión cuentan juntos como uno, porque un solo proceso de FFmpeg los convierte). Lo habitual es uno por núcleo del procesador.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::MergeView</name>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agrega al menos dos archivos de audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpiar lista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unir archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración total estimada: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Añadir archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración total estimada: %1 (calculando…)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Duración total estimada: %1, sin contar %n archivo(s) cuya duración no se pudo leer</source>
        <translation>
            <numerusform>Duración total estimada: %1, sin contar %n archivo cuya duración no se pudo leer</numerusform>
            <numerusform>Duración total estimada: %1, sin contar %n archivos cuya duración no se pudo leer</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::MetadataView</name>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Título</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Álbum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Género</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Año</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artista del álbum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecciona uno o varios archivos para ver sus metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir otros archivos…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carátula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambiar carátula…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitar carátula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(varios valores)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leyendo etiquetas…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer las etiquetas de %n archivo(s).</source>
        <translation>
            <numerusform>No se pudieron leer las etiquetas de %n archivo.</numerusform>
            <numerusform>No se pudieron leer las etiquetas de %n archivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sin carátula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(varias carátulas)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carátula sin vista previa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algunos de estos archivos no admiten carátula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estos formatos no admiten carátula.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::OperationController</name>
    <message>
        <source>Error desconocido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpeg no está disponible. Instálalo y reinicia la aplicación.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ya existe un archivo con este nombre:
%1

¿Quieres reemplazarlo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reemplazar archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>… y %n más</source>
        <translation>
            <numerusform>… y %n más</numerusform>
            <numerusform>… y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s):

%1

¿Quieres reemplazarlos?</source>
        <translation>
            <numerusform>Ya existe %n archivo:

%1

¿Quieres reemplazarlo?</numerusform>
            <numerusform>Ya existen %n archivos:

%1

¿Quieres reemplazarlos?</numerusform>
        </translation>
    </message>
    <message>
        <source>Reemplazar archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convirtiendo audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Guardar audio recortado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recortando audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos insuficientes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecciona al menos 2 archivos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar audio unido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniendo audios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extrayendo audio</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardando metadatos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede usar esta imagen como carátula:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todavía se está comprobando FFmpeg. Inténtalo de nuevo en unos segundos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribiendo etiquetas ReplayGain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio %1 (*%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Se copiaron %n portada(s) junto a las salidas.</source>
        <translation>
            <numerusform>Se copió %n portada junto a las salidas.</numerusform>
            <numerusform>Se copiaron %n portadas junto a las salidas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s) con el nombre de una salida:

%1

Lo que elijas vale para todos los de esta conversión.</source>
        <translation>
            <numerusform>Ya existe %n archivo con el nombre de una salida:

%1

Lo que elijas vale para todos los de esta conversión.</numerusform>
            <numerusform>Ya existen %n archivos con el nombre de una salida:

%1

Lo que elijas vale para todos los de esta conversión.</numerusform>
        </translation>
    </message>
    <message>
        <source>Las salidas ya existen</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No se extrajo nada de %n video(s) sin pista de audio: %1.</source>
        <translation>
            <numerusform>No se extrajo nada de %n video sin pista de audio: %1.</numerusform>
            <numerusform>No se extrajo nada de %n videos sin pista de audio: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Analizando sonoridad</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::ProgressPanel</name>
    <message>
        <source>Preparando</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procesando</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando la operación…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abrir resultado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abrir carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nueva operación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocultar los archivos con error</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Ver los %n archivo(s) con error</source>
        <translation>
            <numerusform>Ver el %n archivo con error</numerusform>
            <numerusform>Ver los %n archivos con error</numerusform>
        </translation>
    </message>
    <message>
        <source>Completado con errores</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::QtOperationDialogs</name>
    <message>
        <source>Reemplazar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conservar ambos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Omitir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::TrimView</name>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiempo inicial:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiempo final:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recortar archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir otro archivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p. ej. 1:23.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración del archivo: calculando…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración del archivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo leer la duración del archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leyendo la forma de onda…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo leer la forma de onda de este archivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe el tiempo inicial, por ejemplo 0:00 o 1:23.5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo inicial no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe el tiempo final, por ejemplo 1:23.5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo final no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo final no puede ser negativo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo inicial debe ser anterior al final del archivo (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo final debe ser posterior al tiempo inicial.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El tiempo final pasa del final del archivo: el recorte termina al final del archivo (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración del recorte: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración del recorte: sin calcular hasta que los tiempos sean válidos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detener</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reproducir selección</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ninguna salida de audio en este equipo: no se puede reproducir la selección.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo reproducir la selección: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::VolumeView</name>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuración de volumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aplicar ajuste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalizar volumen (recomendado)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajusta el volumen al nivel objetivo sin distorsión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ganancia (dB):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplificación: aumenta o reduce el volumen una cantidad fija.
Normalización: ajusta el volumen al nivel objetivo automáticamente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objetivo de sonoridad:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−14 LUFS: plataformas de streaming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−16 LUFS: pódcasts (recomendado)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−23 LUFS: radio y televisión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conserva las diferencias de sonoridad entre los archivos, como en un disco.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solo etiquetas ReplayGain (el audio no se modifica)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mide cada archivo y escribe en él las etiquetas ReplayGain 2.0 que los reproductores usan para ajustar el volumen, sin crear un archivo nuevo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambiar el volumen una cantidad fija</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar análisis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valores separados por comas (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Techo de pico verdadero (dBTP):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitar picos verdaderos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si la ganancia llevaría los picos por encima del techo, un limitador los contiene; sin él, la ganancia se queda en el techo y el objetivo no se alcanza.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volver a escribir etiquetas existentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Álbumes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Por carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Por etiqueta de álbum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todos juntos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Análisis de sonoridad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mide la sonoridad de los archivos de la lista sin modificarlos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo o álbum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrada (LUFS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rango (LU)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pico verdadero (dBTP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pico de muestra (dBFS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duración</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Álbum «%1» (%n archivo(s))</source>
        <translation>
            <numerusform>Álbum «%1» (%n archivo)</numerusform>
            <numerusform>Álbum «%1» (%n archivos)</numerusform>
        </translation>
    </message>
    <message>
        <source>Análisis guardado en %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo guardar el análisis en %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elige un archivo en la tabla para ver su sonoridad a lo largo del tiempo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un álbum no tiene curva propia: elige uno de sus archivos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El archivo dura menos de 3 segundos: no hay sonoridad a corto plazo que dibujar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Después</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Todos los archivos juntos (%n)</source>
        <translation>
            <numerusform>Todos los archivos juntos (%n)</numerusform>
            <numerusform>Todos los archivos juntos (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Modo álbum: la misma ganancia para todos los archivos de cada álbum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kelvanta::WalkStatus</name>
    <message numerus="yes">
        <source>%n archivo(s) de audio encontrado(s)…</source>
        <translation>
            <numerusform>%n archivo de audio encontrado…</numerusform>
            <numerusform>%n archivos de audio encontrados…</numerusform>
        </translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio en la carpeta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer %n elemento(s) de la carpeta; se pasaron por alto.</source>
        <translation>
            <numerusform>No se pudo leer %n elemento de la carpeta; se pasó por alto.</numerusform>
            <numerusform>No se pudieron leer %n elementos de la carpeta; se pasaron por alto.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kelvanta::WaveformView</name>
    <message>
        <source>Selección del recorte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrastre los extremos, o use Tab para elegir el inicio o el final y las flechas para moverlo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
