// The English and Portuguese wording of the interface.
//
// For translators: each row is { Spanish source, translation }. The source
// must be the complete text exactly as the code shows it: case, accents,
// final punctuation, a trailing colon, the ellipsis character "…" (not three
// full stops, except in "Elegir...") and line breaks ("\n") all count.
// Keep the source's form in the translation: the same final punctuation,
// trailing colon, leading "⚠ ", capitals, units such as "(dB)", numbers and
// ellipsis. A text that no row lists is shown in Spanish.
//
// Both tables list the same sources in the same order. A source listed twice
// in one table is a compile error. To add a language, copy a table, translate
// its right-hand column, and add it to LANGUAGES and TABLES at the end.

#include "ui/i18n.h"

#include <QStringView>

#include <cstddef>
#include <string_view>

namespace kelvanta {

namespace {

// One line of a language table, shaped so that a whole table can be a compile-time constant. Both
// members are views, so a row owns no text: it points into string literals, which live as long as
// the program does. A row made from a temporary string would be left pointing at freed memory. The
// order of the members matters as well, because the tables fill rows by position: swapping the two
// fields would still compile, but each translation would become a key and each Spanish text its
// value.
struct Row {
    // Becomes the key of the run-time table, so it counts as a whole, code unit by code unit.
    // "Tiempo inicial" and "Tiempo inicial:" are therefore two sources with a row each, and so are
    // "Duración total estimada" and "Duración total estimada: 0:00". Accented letters must also be
    // typed in the same form as in the code that shows the text: é as one character and e followed
    // by a combining accent look alike but do not match.
    std::u16string_view source;
    // Becomes the value stored under the source. It may be the same as its source, as with "Mono"
    // and "Original" in both tables. The code does not inspect it, so keeping the source's
    // punctuation and line breaks is up to whoever edits the row.
    std::u16string_view translation;
};

// English. The array states no size: the compiler counts the rows and the count reaches the
// functions below as N, so a new row needs no number changed. Being constexpr is what lets the
// uniqueness check read the rows during compilation, and it is why they hold views rather than
// QString. The headings only group rows for the reader. A source may have just one row in the
// whole array, so a text shown in two places, such as a button and a dialog title, belongs under
// one heading only.
constexpr Row EN_ROWS[] = {
    // Identity and navigation
    {u"Edita y transforma tu audio sin complicaciones.", u"Edit and transform your audio without the hassle."},
    {u"Inicio", u"Home"},
    {u"Convertir audio", u"Convert audio"},
    {u"Recortar audio", u"Trim audio"},
    {u"Unir audios", u"Merge audio"},
    {u"Extraer audio", u"Extract audio"},
    {u"Ajustar volumen", u"Adjust volume"},
    {u"Metadatos", u"Metadata"},
    {u"Acerca de", u"About"},
    {u"Acerca de Kelvanta Audio", u"About Kelvanta Audio"},
    {u"Versión 1.0.0", u"Version 1.0.0"},
    {u"Cerrar", u"Close"},
    {u"Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.",
     u"A desktop application to convert, trim, merge and process audio files."},

    // Home page
    {u"TU ESPACIO DE AUDIO", u"YOUR AUDIO WORKSPACE"},
    {u"Haz más con tu audio, sin complicaciones", u"Do more with your audio, without the hassle"},
    {u"Elige una herramienta o suelta un archivo para comenzar.", u"Choose a tool or drop a file to get started."},
    {u"Convierte entre MP3, WAV, FLAC, AAC, OGG y más.", u"Convert between MP3, WAV, FLAC, AAC, OGG and more."},
    {u"Recorta tus audios con precisión.", u"Trim your audio with precision."},
    {u"Combina varios audios en uno solo.", u"Combine several audio files into one."},
    {u"Extrae la pista de audio de un video.", u"Extract the audio track from a video."},
    {u"Aumenta, reduce o normaliza el volumen.", u"Increase, reduce or normalize the volume."},
    {u"Lee y edita las etiquetas de tus archivos.", u"Read and edit the tags of your files."},

    // Drop zones and file lists
    {u"Arrastra un archivo de audio aquí", u"Drag an audio file here"},
    {u"Después podrás elegir qué quieres hacer con él", u"Then choose what you want to do with it"},
    {u"Elegir archivos", u"Choose files"},
    {u"Elegir archivo", u"Choose a file"},
    {u"Arrastra archivos de audio aquí", u"Drag audio files here"},
    {u"Arrastra archivos de video aquí", u"Drag video files here"},
    {u"o haz clic para seleccionar", u"or click to select"},
    {u"Selecciona un archivo para ver sus metadatos", u"Select a file to see its metadata"},
    {u"Limpiar", u"Clear"},

    // Settings labels
    {u"Configuración de salida", u"Output settings"},
    {u"Configuración de volumen", u"Volume settings"},
    {u"Formato:", u"Format:"},
    {u"Calidad:", u"Quality:"},
    {u"Frecuencia:", u"Sample rate:"},
    {u"Canales:", u"Channels:"},
    {u"Carpeta:", u"Folder:"},
    {u"Elegir...", u"Choose…"},
    {u"Tiempo inicial:", u"Start time:"},
    {u"Tiempo final:", u"End time:"},
    {u"Ganancia (dB):", u"Gain (dB):"},
    {u"Normalizar volumen (recomendado)", u"Normalize volume (recommended)"},
    {u"Amplificación: aumenta o reduce el volumen una cantidad fija.",
     u"Amplification: increases or decreases the volume by a fixed amount."},
    {u"Normalización: ajusta el volumen al nivel objetivo automáticamente.",
     u"Normalization: automatically adjusts the volume to the target level."},

    // FFmpeg notices
    {u"⚠ FFmpeg no encontrado", u"⚠ FFmpeg not found"},
    {u"Las operaciones de audio requieren FFmpeg instalado en el sistema.",
     u"Audio operations require FFmpeg to be installed."},
    {u"Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH.",
     u"Download it from https://ffmpeg.org/download.html and add it to PATH."},
    {u"Requiere FFmpeg instalado", u"Requires FFmpeg"},

    // Conversion
    {u"Convertir", u"Convert"},
    {u"Formato de salida", u"Output format"},
    {u"Calidad", u"Quality"},
    {u"Frecuencia de muestreo", u"Sample rate"},
    {u"Canales", u"Channels"},
    {u"Mono", u"Mono"},
    {u"Estéreo", u"Stereo"},
    {u"Original", u"Original"},
    {u"Carpeta de salida", u"Output folder"},
    {u"Elegir carpeta", u"Choose folder"},
    {u"Patrón de nombres", u"Naming pattern"},
    {u"Sobrescribir archivos existentes", u"Overwrite existing files"},
    {u"Convertir archivos", u"Convert files"},
    {u"No hay archivos para convertir", u"No files to convert"},
    {u"Agrega archivos de audio para comenzar", u"Add audio files to get started"},

    // Trimming
    {u"Recortar", u"Trim"},
    {u"Tiempo inicial", u"Start time"},
    {u"Tiempo final", u"End time"},
    {u"Duración original", u"Original duration"},
    {u"Duración del recorte", u"Trimmed duration"},
    {u"Vista previa", u"Preview"},
    {u"Recortar archivo", u"Trim file"},
    {u"Selecciona un archivo de audio", u"Select an audio file"},
    {u"El tiempo final debe ser mayor que el inicial", u"The end time must be later than the start time"},

    // Merging
    {u"Unir", u"Merge"},
    {u"Agregar archivos", u"Add files"},
    {u"Subir", u"Move up"},
    {u"Bajar", u"Move down"},
    {u"Eliminar", u"Remove"},
    {u"Limpiar lista", u"Clear list"},
    {u"Duración total estimada", u"Estimated total duration"},
    {u"Duración total estimada: 0:00", u"Estimated total duration: 0:00"},
    {u"Duración total estimada: …", u"Estimated total duration: …"},
    {u"Unir archivos", u"Merge files"},
    {u"Agrega al menos dos archivos de audio", u"Add at least two audio files"},
    {u"Puedes arrastrar los archivos para ordenarlos", u"You can drag the files to reorder them"},

    // Extraction
    {u"Extraer", u"Extract"},
    {u"Extraer audio del video", u"Extract audio from video"},
    {u"Pista de audio", u"Audio track"},
    {u"Selecciona un archivo de video", u"Select a video file"},
    {u"Este video no contiene pistas de audio", u"This video has no audio tracks"},

    // Volume
    {u"Ajustar", u"Adjust"},
    {u"Ganancia (dB)", u"Gain (dB)"},
    {u"Porcentaje", u"Percentage"},
    {u"Normalizar", u"Normalize"},
    {u"Amplificación", u"Amplification"},
    {u"La amplificación aumenta o reduce el volumen un cantidad fija.",
     u"Amplification increases or decreases the volume by a fixed amount."},
    {u"La normalización ajusta el volumen al nivel objetivo.", u"Normalization adjusts the volume to the target level."},
    {u"Advertencia: el resultado podría saturarse.", u"Warning: the output may clip."},
    {u"Aplicar ajuste", u"Apply adjustment"},

    // Tags
    {u"Título", u"Title"},
    {u"Artista", u"Artist"},
    {u"Álbum", u"Album"},
    {u"Género", u"Genre"},
    {u"Año", u"Year"},
    {u"Pista", u"Track"},
    {u"Carátula", u"Cover art"},
    {u"Sin carátula", u"No cover art"},
    {u"Elegir imagen", u"Choose image"},
    {u"Guardar metadatos", u"Save metadata"},
    {u"Este formato no soporta metadatos", u"This format does not support metadata"},
    {u"Aplicar a todos los archivos", u"Apply to all files"},

    // Progress panel
    {u"Operación", u"Operation"},
    {u"Preparando…", u"Preparing…"},
    {u"Preparando la operación…", u"Getting everything ready…"},
    {u"Procesando", u"Processing"},
    {u"Completado", u"Done"},
    {u"Cancelado", u"Cancelled"},
    {u"Error", u"Error"},
    {u"Cancelar", u"Cancel"},
    {u"Abrir resultado", u"Open result"},
    {u"Abrir carpeta", u"Open folder"},
    {u"Nueva operación", u"New operation"},

    // Dialogs
    {u"Reemplazar archivo", u"Replace file"},
    {u"Ya existe un archivo con este nombre.\n\n¿Quieres reemplazarlo?",
     u"A file with this name already exists.\n\nDo you want to replace it?"},
    {u"Seleccionar carpeta de salida", u"Select output folder"},
    {u"Guardar archivo", u"Save file"},
    {u"Seleccionar archivo de audio", u"Select audio file"},
    {u"Seleccionar archivo de video", u"Select video file"},
    {u"Archivos de audio", u"Audio files"},
    {u"Archivos de video", u"Video files"},
    {u"Todos los archivos soportados", u"All supported files"},

    // Messages
    {u"FFmpeg no está disponible", u"FFmpeg is not available"},
    {u"Instala FFmpeg para usar esta aplicación", u"Install FFmpeg to use this application"},
    {u"Archivo no encontrado", u"File not found"},
    {u"No se pudo completar la operación", u"The operation could not be completed"},
    {u"Operación cancelada", u"Operation cancelled"},
    {u"Conversión completada", u"Conversion complete"},
    {u"Recorte completado", u"Trim complete"},
    {u"Unión completada", u"Merge complete"},
    {u"Extracción completada", u"Extraction complete"},
    {u"Volumen ajustado", u"Volume adjusted"},
    {u"Metadatos actualizados", u"Metadata updated"},
    {u"archivo(s)", u"file(s)"},
    {u"Completados:", u"Completed:"},
    {u"Fallidos:", u"Failed:"},
};

// Portuguese, for the same sources as EN_ROWS. The two arrays are not compared with each other: a
// row added to one alone still compiles, and its text then has a translation in one language only.
// Add, reword or delete a source in both together. If the interface's "Limpiar" were reworded, for
// example, the key in both arrays would have to follow, or the old rows would match nothing. The
// shared order is a help for comparing by eye; make_table files the rows by key and does not
// depend on it.
constexpr Row PT_ROWS[] = {
    // Identity and navigation
    {u"Edita y transforma tu audio sin complicaciones.", u"Edite e transforme seu áudio sem complicações."},
    {u"Inicio", u"Início"},
    {u"Convertir audio", u"Converter áudio"},
    {u"Recortar audio", u"Cortar áudio"},
    {u"Unir audios", u"Juntar áudios"},
    {u"Extraer audio", u"Extrair áudio"},
    {u"Ajustar volumen", u"Ajustar volume"},
    {u"Metadatos", u"Metadados"},
    {u"Acerca de", u"Sobre"},
    {u"Acerca de Kelvanta Audio", u"Sobre o Kelvanta Audio"},
    {u"Versión 1.0.0", u"Versão 1.0.0"},
    {u"Cerrar", u"Fechar"},
    {u"Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.",
     u"Um aplicativo de desktop para converter, cortar, juntar e processar arquivos de áudio."},

    // Home page
    {u"TU ESPACIO DE AUDIO", u"SEU ESPAÇO DE ÁUDIO"},
    {u"Haz más con tu audio, sin complicaciones", u"Faça mais com seu áudio, sem complicações"},
    {u"Elige una herramienta o suelta un archivo para comenzar.", u"Escolha uma ferramenta ou solte um arquivo para começar."},
    {u"Convierte entre MP3, WAV, FLAC, AAC, OGG y más.", u"Converta entre MP3, WAV, FLAC, AAC, OGG e mais."},
    {u"Recorta tus audios con precisión.", u"Corte seus áudios com precisão."},
    {u"Combina varios audios en uno solo.", u"Combine vários áudios em um só."},
    {u"Extrae la pista de audio de un video.", u"Extraia a faixa de áudio de um vídeo."},
    {u"Aumenta, reduce o normaliza el volumen.", u"Aumente, diminua ou normalize o volume."},
    {u"Lee y edita las etiquetas de tus archivos.", u"Leia e edite as tags dos seus arquivos."},

    // Drop zones and file lists
    {u"Arrastra un archivo de audio aquí", u"Arraste um arquivo de áudio aqui"},
    {u"Después podrás elegir qué quieres hacer con él", u"Depois escolha o que deseja fazer com ele"},
    {u"Elegir archivos", u"Escolher arquivos"},
    {u"Elegir archivo", u"Escolher arquivo"},
    {u"Arrastra archivos de audio aquí", u"Arraste arquivos de áudio aqui"},
    {u"Arrastra archivos de video aquí", u"Arraste arquivos de vídeo aqui"},
    {u"o haz clic para seleccionar", u"ou clique para selecionar"},
    {u"Selecciona un archivo para ver sus metadatos", u"Selecione um arquivo para ver seus metadados"},
    {u"Limpiar", u"Limpar"},

    // Settings labels
    {u"Configuración de salida", u"Configurações de saída"},
    {u"Configuración de volumen", u"Configurações de volume"},
    {u"Formato:", u"Formato:"},
    {u"Calidad:", u"Qualidade:"},
    {u"Frecuencia:", u"Frequência:"},
    {u"Canales:", u"Canais:"},
    {u"Carpeta:", u"Pasta:"},
    {u"Elegir...", u"Escolher…"},
    {u"Tiempo inicial:", u"Tempo inicial:"},
    {u"Tiempo final:", u"Tempo final:"},
    {u"Ganancia (dB):", u"Ganho (dB):"},
    {u"Normalizar volumen (recomendado)", u"Normalizar volume (recomendado)"},
    {u"Amplificación: aumenta o reduce el volumen una cantidad fija.",
     u"Amplificação: aumenta ou diminui o volume em uma quantidade fixa."},
    {u"Normalización: ajusta el volumen al nivel objetivo automáticamente.",
     u"Normalização: ajusta o volume ao nível alvo automaticamente."},

    // FFmpeg notices
    {u"⚠ FFmpeg no encontrado", u"⚠ FFmpeg não encontrado"},
    {u"Las operaciones de audio requieren FFmpeg instalado en el sistema.",
     u"As operações de áudio requerem o FFmpeg instalado."},
    {u"Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH.",
     u"Baixe em https://ffmpeg.org/download.html e adicione ao PATH."},
    {u"Requiere FFmpeg instalado", u"Requer FFmpeg instalado"},

    // Conversion
    {u"Convertir", u"Converter"},
    {u"Formato de salida", u"Formato de saída"},
    {u"Calidad", u"Qualidade"},
    {u"Frecuencia de muestreo", u"Taxa de amostragem"},
    {u"Canales", u"Canais"},
    {u"Mono", u"Mono"},
    {u"Estéreo", u"Estéreo"},
    {u"Original", u"Original"},
    {u"Carpeta de salida", u"Pasta de saída"},
    {u"Elegir carpeta", u"Escolher pasta"},
    {u"Patrón de nombres", u"Padrão de nomes"},
    {u"Sobrescribir archivos existentes", u"Substituir arquivos existentes"},
    {u"Convertir archivos", u"Converter arquivos"},
    {u"No hay archivos para convertir", u"Não há arquivos para converter"},
    {u"Agrega archivos de audio para comenzar", u"Adicione arquivos de áudio para começar"},

    // Trimming
    {u"Recortar", u"Cortar"},
    {u"Tiempo inicial", u"Tempo inicial"},
    {u"Tiempo final", u"Tempo final"},
    {u"Duración original", u"Duração original"},
    {u"Duración del recorte", u"Duração do corte"},
    {u"Vista previa", u"Pré-visualização"},
    {u"Recortar archivo", u"Cortar arquivo"},
    {u"Selecciona un archivo de audio", u"Selecione um arquivo de áudio"},
    {u"El tiempo final debe ser mayor que el inicial", u"O tempo final deve ser maior que o inicial"},

    // Merging
    {u"Unir", u"Juntar"},
    {u"Agregar archivos", u"Adicionar arquivos"},
    {u"Subir", u"Mover para cima"},
    {u"Bajar", u"Mover para baixo"},
    {u"Eliminar", u"Remover"},
    {u"Limpiar lista", u"Limpar lista"},
    {u"Duración total estimada", u"Duração total estimada"},
    {u"Duración total estimada: 0:00", u"Duração total estimada: 0:00"},
    {u"Duración total estimada: …", u"Duração total estimada: …"},
    {u"Unir archivos", u"Juntar arquivos"},
    {u"Agrega al menos dos archivos de audio", u"Adicione pelo menos dois arquivos de áudio"},
    {u"Puedes arrastrar los archivos para ordenarlos", u"Você pode arrastar os arquivos para ordená-los"},

    // Extraction
    {u"Extraer", u"Extrair"},
    {u"Extraer audio del video", u"Extrair áudio do vídeo"},
    {u"Pista de audio", u"Faixa de áudio"},
    {u"Selecciona un archivo de video", u"Selecione um arquivo de vídeo"},
    {u"Este video no contiene pistas de audio", u"Este vídeo não contém faixas de áudio"},

    // Volume
    {u"Ajustar", u"Ajustar"},
    {u"Ganancia (dB)", u"Ganho (dB)"},
    {u"Porcentaje", u"Porcentagem"},
    {u"Normalizar", u"Normalizar"},
    {u"Amplificación", u"Amplificação"},
    {u"La amplificación aumenta o reduce el volumen un cantidad fija.",
     u"A amplificação aumenta ou diminui o volume em uma quantidade fixa."},
    {u"La normalización ajusta el volumen al nivel objetivo.", u"A normalização ajusta o volume ao nível alvo."},
    {u"Advertencia: el resultado podría saturarse.", u"Aviso: o resultado pode distorcer."},
    {u"Aplicar ajuste", u"Aplicar ajuste"},

    // Tags
    {u"Título", u"Título"},
    {u"Artista", u"Artista"},
    {u"Álbum", u"Álbum"},
    {u"Género", u"Gênero"},
    {u"Año", u"Ano"},
    {u"Pista", u"Faixa"},
    {u"Carátula", u"Capa"},
    {u"Sin carátula", u"Sem capa"},
    {u"Elegir imagen", u"Escolher imagem"},
    {u"Guardar metadatos", u"Salvar metadados"},
    {u"Este formato no soporta metadatos", u"Este formato não suporta metadados"},
    {u"Aplicar a todos los archivos", u"Aplicar a todos os arquivos"},

    // Progress panel
    {u"Operación", u"Operação"},
    {u"Preparando…", u"Preparando…"},
    {u"Preparando la operación…", u"Preparando tudo…"},
    {u"Procesando", u"Processando"},
    {u"Completado", u"Concluído"},
    {u"Cancelado", u"Cancelado"},
    {u"Error", u"Erro"},
    {u"Cancelar", u"Cancelar"},
    {u"Abrir resultado", u"Abrir resultado"},
    {u"Abrir carpeta", u"Abrir pasta"},
    {u"Nueva operación", u"Nova operação"},

    // Dialogs
    {u"Reemplazar archivo", u"Substituir arquivo"},
    {u"Ya existe un archivo con este nombre.\n\n¿Quieres reemplazarlo?",
     u"Já existe um arquivo com este nome.\n\nDeseja substituí-lo?"},
    {u"Seleccionar carpeta de salida", u"Selecionar pasta de saída"},
    {u"Guardar archivo", u"Salvar arquivo"},
    {u"Seleccionar archivo de audio", u"Selecionar arquivo de áudio"},
    {u"Seleccionar archivo de video", u"Selecionar arquivo de vídeo"},
    {u"Archivos de audio", u"Arquivos de áudio"},
    {u"Archivos de video", u"Arquivos de vídeo"},
    {u"Todos los archivos soportados", u"Todos os arquivos suportados"},

    // Messages
    {u"FFmpeg no está disponible", u"FFmpeg não está disponível"},
    {u"Instala FFmpeg para usar esta aplicación", u"Instale o FFmpeg para usar este aplicativo"},
    {u"Archivo no encontrado", u"Arquivo não encontrado"},
    {u"No se pudo completar la operación", u"Não foi possível concluir a operação"},
    {u"Operación cancelada", u"Operação cancelada"},
    {u"Conversión completada", u"Conversão concluída"},
    {u"Recorte completado", u"Corte concluído"},
    {u"Unión completada", u"Junção concluída"},
    {u"Extracción completada", u"Extração concluída"},
    {u"Volumen ajustado", u"Volume ajustado"},
    {u"Metadatos actualizados", u"Metadados atualizados"},
    {u"archivo(s)", u"arquivo(s)"},
    {u"Completados:", u"Concluídos:"},
    {u"Fallidos:", u"Falhas:"},
};

// A repeated source would silently keep only one of its rows in the hash.
template <std::size_t N>
constexpr bool sources_are_unique(const Row (&rows)[N])
{
    // Takes each row in turn and compares it with the rows after it, so a pair is looked at once.
    // For three rows the pairs are 0 and 1, 0 and 2, then 1 and 2. When i is the last row, j
    // starts at N and the inner loop does not run. The asserts below evaluate this during
    // compilation, so it adds nothing to the start-up time.
    for (std::size_t i = 0; i < N; ++i) {
        // Has to start at i + 1: from 0, each row would meet itself and no table could pass. The
        // work grows with the square of the row count, so 150 rows would make 150 * 149 / 2 =
        // 11175 comparisons. Compilers cap how much they evaluate in a constant expression, which
        // is worth knowing before a table grows many times larger.
        for (std::size_t j = i + 1; j < N; ++j) {
            // Equal means the same length and the same UTF-16 code units, so "Calidad" and
            // "Calidad:" pass as two sources, as do "Cancelar" and "Cancelado". The translations
            // are left out of the comparison because two sources may rightly share one wording.
            if (rows[i].source == rows[j].source)
                return false;
        }
    }
    // Reached only when no pair matched; the first match has already ended the search with false.
    return true;
}

// Stops the build, so a repeat cannot reach a running program. Two rows for "Cerrar" with
// different translations, for example, would end here. The message names the array but not the
// text, so look for the repeated source among the rows added last.
static_assert(sources_are_unique(EN_ROWS), "a Spanish source is listed twice in EN_ROWS");
// Each array needs an assert of its own: the rows of a further language go unchecked until a line
// like this one names them. A source that stands in both EN_ROWS and PT_ROWS is expected and does
// not count as a repeat, since each call sees a single array.
static_assert(sources_are_unique(PT_ROWS), "a Spanish source is listed twice in PT_ROWS");

// Turns the compile-time rows into the table used at run time, keyed by the Spanish text. The
// array is taken by reference so that its length survives and N can be deduced; as a plain pointer
// it would arrive without a length, and the loop over the rows would not compile. One function
// therefore serves arrays of different lengths. An array without rows cannot be passed, because
// C++ has no arrays of length zero; a language that needs no rows uses an empty TranslationTable
// instead, as Spanish does in TABLES.
template <std::size_t N>
TranslationTable make_table(const Row (&rows)[N])
{
    TranslationTable table;
    // Makes room for all rows at once, so the table need not grow step by step while it is filled.
    // As the sources are known to be distinct, N is also the exact number of entries at the end.
    // The cast is there because Qt counts with the signed qsizetype, while N is an unsigned
    // std::size_t.
    table.reserve(qsizetype(N));
    // The row {"Cerrar", "Close"} becomes the key "Cerrar" with the value "Close". QString holds
    // UTF-16 just as the views do, so toString copies the text without converting it, and the
    // table owns its strings instead of pointing into the rows. The order of insertion makes no
    // difference as long as the keys are distinct; with a repeated key, the later row would
    // replace the value of the earlier one, which is what the asserts above rule out.
    for (const Row &row : rows)
        table.insert(QStringView(row.source).toString(), QStringView(row.translation).toString());
    // Returned by value, which moves the table or builds it in place, so the filled entries are
    // not copied a second time.
    return table;
}

}  // namespace

// Definition order matters: TABLES copies EN and PT, which this file
// initialises first.
const TranslationTable EN = make_table(EN_ROWS);
// Filled during start-up, since make_table allocates memory and cannot be evaluated by the
// compiler. Within one file such objects are initialised from top to bottom, but between files the
// order is not fixed. A global object in another file must therefore not read these tables from
// its constructor; code that runs from main onwards finds them complete.
const TranslationTable PT = make_table(PT_ROWS);

// The languages on offer, in a list that keeps this order: Spanish, English, Portuguese. Each code
// has to appear with the same spelling as a key of TABLES below, and no check ties the two
// together. The display names are written in their own language, "Español" rather than "Spanish",
// so they need no row in the tables and read the same whichever language is active. The named
// initialisers must follow the order in which LanguageEntry declares its members, so code stays
// before display_name.
const QList<LanguageEntry> LANGUAGES = {
    {.code = QStringLiteral("es"), .display_name = QStringLiteral("Español")},
    {.code = QStringLiteral("en"), .display_name = QStringLiteral("English")},
    {.code = QStringLiteral("pt"), .display_name = QStringLiteral("Português")},
};

// Leads from a language code to its table. Spanish has an entry with an empty table: the sources
// are Spanish already, so there is nothing to list, yet "es" is found as a key like the others. EN
// and PT are copied as they stand at this moment, so a table for a further language has to be
// defined above this line as well. Such a language needs its array of rows, a uniqueness assert, a
// make_table call, and an entry under the same code both here and in LANGUAGES.
const QHash<QString, TranslationTable> TABLES = {
    {QStringLiteral("es"), TranslationTable{}},
    {QStringLiteral("en"), EN},
    {QStringLiteral("pt"), PT},
};

}  // namespace kelvanta
