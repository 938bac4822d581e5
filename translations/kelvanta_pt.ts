<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>AppInfo</name>
    <message>
        <source>Edita y transforma tu audio sin complicaciones.</source>
        <translation>Edite e transforme seu áudio sem complicações.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Opción desconocida: %1</source>
        <translation>Opção desconhecida: %1</translation>
    </message>
    <message>
        <source>La opción %1 no admite un valor</source>
        <translation>A opção %1 não aceita um valor</translation>
    </message>
    <message>
        <source>Falta el valor de la opción %1</source>
        <translation>Falta o valor da opção %1</translation>
    </message>
    <message>
        <source>Uso: %1 [opciones] %2</source>
        <translation>Uso: %1 [opções] %2</translation>
    </message>
    <message>
        <source>Opciones:</source>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>Muestra esta ayuda y termina.</source>
        <translation>Mostra esta ajuda e sai.</translation>
    </message>
    <message>
        <source>FORMATO</source>
        <translation>FORMATO</translation>
    </message>
    <message>
        <source>Formato de salida: mp3, wav, flac, aac, m4a, ogg u opus (mp3 si no se indica).</source>
        <translation>Formato de saída: mp3, wav, flac, aac, m4a, ogg ou opus (mp3 se não for indicado).</translation>
    </message>
    <message>
        <source>KBPS</source>
        <translation>KBPS</translation>
    </message>
    <message>
        <source>Tasa de bits en kbps, por ejemplo 192k (192k si no se indica).</source>
        <translation>Taxa de bits em kbps, por exemplo 192k (192k se não for indicada).</translation>
    </message>
    <message>
        <source>HZ</source>
        <translation>HZ</translation>
    </message>
    <message>
        <source>Frecuencia de muestreo en Hz (la original si no se indica).</source>
        <translation>Taxa de amostragem em Hz (a original se não for indicada).</translation>
    </message>
    <message>
        <source>CANALES</source>
        <translation>CANAIS</translation>
    </message>
    <message>
        <source>CARPETA</source>
        <translation>PASTA</translation>
    </message>
    <message>
        <source>Carpeta de salida (la de cada archivo si no se indica).</source>
        <translation>Pasta de saída (a de cada arquivo se não for indicada).</translation>
    </message>
    <message>
        <source>ARCHIVO</source>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>Archivo de salida (solo con un archivo de entrada).</source>
        <translation>Arquivo de saída (somente com um arquivo de entrada).</translation>
    </message>
    <message>
        <source>Reemplaza los archivos de salida que ya existen.</source>
        <translation>Substitui os arquivos de saída que já existem.</translation>
    </message>
    <message>
        <source>No reemplaza ningún archivo existente (predeterminado).</source>
        <translation>Não substitui nenhum arquivo existente (padrão).</translation>
    </message>
    <message>
        <source>Escribe un objeto JSON por archivo y un resumen al final.</source>
        <translation>Escreve um objeto JSON por arquivo e um resumo no final.</translation>
    </message>
    <message>
        <source>Formato desconocido: %1</source>
        <translation>Formato desconhecido: %1</translation>
    </message>
    <message>
        <source>Tasa de bits no válida: %1 (de 8k a 512k)</source>
        <translation>Taxa de bits inválida: %1 (de 8k a 512k)</translation>
    </message>
    <message>
        <source>Frecuencia de muestreo no válida: %1 (de 8000 a 192000 Hz)</source>
        <translation>Taxa de amostragem inválida: %1 (de 8000 a 192000 Hz)</translation>
    </message>
    <message>
        <source>Tiempo no válido: %1 (segundos o HH:MM:SS)</source>
        <translation>Tempo inválido: %1 (segundos ou HH:MM:SS)</translation>
    </message>
    <message>
        <source>Número no válido: %1</source>
        <translation>Número inválido: %1</translation>
    </message>
    <message>
        <source>Las opciones --overwrite y --no-overwrite se excluyen</source>
        <translation>As opções --overwrite e --no-overwrite se excluem</translation>
    </message>
    <message>
        <source>Consulte «%1 --help».</source>
        <translation>Consulte &quot;%1 --help&quot;.</translation>
    </message>
    <message>
        <source>No se encontraron FFmpeg y FFprobe. Instálelos o indique su carpeta en KELVANTA_FFMPEG_DIR.</source>
        <translation>O FFmpeg e o FFprobe não foram encontrados. Instale-os ou indique a pasta deles em KELVANTA_FFMPEG_DIR.</translation>
    </message>
    <message>
        <source>ARCHIVO...</source>
        <translation>ARQUIVO...</translation>
    </message>
    <message>
        <source>Indique al menos un archivo.</source>
        <translation>Indique pelo menos um arquivo.</translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation>Operação cancelada</translation>
    </message>
    <message>
        <source>Pista de audio que se extrae, contando desde 1 (la primera si no se indica).</source>
        <translation>Faixa de áudio a extrair, contando a partir de 1 (a primeira se não for indicada).</translation>
    </message>
    <message>
        <source>VIDEO...</source>
        <translation>VÍDEO...</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de cada video.</source>
        <translation>Extrai a faixa de áudio de cada vídeo.</translation>
    </message>
    <message>
        <source>Número de pista no válido: %1</source>
        <translation>Número de faixa inválido: %1</translation>
    </message>
    <message>
        <source>Uso: kelvanta-audio-cli &lt;orden&gt; [opciones] ARCHIVO...</source>
        <translation>Uso: kelvanta-audio-cli &lt;comando&gt; [opções] ARQUIVO...</translation>
    </message>
    <message>
        <source>Órdenes:</source>
        <translation>Comandos:</translation>
    </message>
    <message>
        <source>Convierte archivos a otro formato.</source>
        <translation>Converte arquivos para outro formato.</translation>
    </message>
    <message>
        <source>Recorta un tramo.</source>
        <translation>Corta um trecho.</translation>
    </message>
    <message>
        <source>Une varios archivos en uno.</source>
        <translation>Junta vários arquivos em um.</translation>
    </message>
    <message>
        <source>Extrae el audio de videos.</source>
        <translation>Extrai o áudio de vídeos.</translation>
    </message>
    <message>
        <source>Ajusta o normaliza el volumen.</source>
        <translation>Ajusta ou normaliza o volume.</translation>
    </message>
    <message>
        <source>Lee o escribe etiquetas.</source>
        <translation>Lê ou escreve etiquetas.</translation>
    </message>
    <message>
        <source>Muestra la información de archivos.</source>
        <translation>Mostra as informações de arquivos.</translation>
    </message>
    <message>
        <source>Cada orden tiene su ayuda: kelvanta-audio-cli &lt;orden&gt; --help</source>
        <translation>Cada comando tem sua ajuda: kelvanta-audio-cli &lt;comando&gt; --help</translation>
    </message>
    <message>
        <source>Códigos de salida: 0 todo hecho, 1 algún archivo falló, 2 uso incorrecto, 130 cancelado.</source>
        <translation>Códigos de saída: 0 tudo concluído, 1 algum arquivo falhou, 2 uso incorreto, 130 cancelado.</translation>
    </message>
    <message>
        <source>Orden desconocida: %1</source>
        <translation>Comando desconhecido: %1</translation>
    </message>
    <message>
        <source>ARCHIVO ARCHIVO...</source>
        <translation>ARQUIVO ARQUIVO...</translation>
    </message>
    <message>
        <source>Une los archivos, enteros y en el orden dado, en uno solo.</source>
        <translation>Junta os arquivos, inteiros e na ordem dada, em um só.</translation>
    </message>
    <message>
        <source>Indique al menos dos archivos.</source>
        <translation>Indique pelo menos dois arquivos.</translation>
    </message>
    <message>
        <source>Formato: %1 (%2)</source>
        <translation>Formato: %1 (%2)</translation>
    </message>
    <message>
        <source>Duración: %1</source>
        <translation>Duração: %1</translation>
    </message>
    <message>
        <source>Tamaño: %1</source>
        <translation>Tamanho: %1</translation>
    </message>
    <message>
        <source>Tasa de bits: %1</source>
        <translation>Taxa de bits: %1</translation>
    </message>
    <message numerus="yes">
        <source>Audio: %1, %2 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Áudio: %1, %2 Hz, %n canal</numerusform>
            <numerusform>Áudio: %1, %2 Hz, %n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>Muestra el formato, la duración y el audio de cada archivo.</source>
        <translation>Mostra o formato, a duração e o áudio de cada arquivo.</translation>
    </message>
    <message>
        <source>Hecho: %1 → %2</source>
        <translation>Concluído: %1 → %2</translation>
    </message>
    <message>
        <source>Error en %1: %2</source>
        <translation>Erro em %1: %2</translation>
    </message>
    <message>
        <source>Muestra las etiquetas de cada archivo como JSON.</source>
        <translation>Mostra as etiquetas de cada arquivo como JSON.</translation>
    </message>
    <message>
        <source>Título.</source>
        <translation>Título.</translation>
    </message>
    <message>
        <source>Artista.</source>
        <translation>Artista.</translation>
    </message>
    <message>
        <source>Álbum.</source>
        <translation>Álbum.</translation>
    </message>
    <message>
        <source>Género.</source>
        <translation>Gênero.</translation>
    </message>
    <message>
        <source>Año.</source>
        <translation>Ano.</translation>
    </message>
    <message>
        <source>Número de pista.</source>
        <translation>Número da faixa.</translation>
    </message>
    <message>
        <source>TEXTO</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>IMAGEN</source>
        <translation>IMAGEM</translation>
    </message>
    <message>
        <source>Indique al menos una etiqueta que escribir.</source>
        <translation>Indique pelo menos uma etiqueta para escrever.</translation>
    </message>
    <message>
        <source>--output solo admite un archivo de entrada.</source>
        <translation>--output aceita somente um arquivo de entrada.</translation>
    </message>
    <message>
        <source>Indique «read» o «write».</source>
        <translation>Indique &quot;read&quot; ou &quot;write&quot;.</translation>
    </message>
    <message>
        <source>Acción desconocida: %1 (read o write)</source>
        <translation>Ação desconhecida: %1 (read ou write)</translation>
    </message>
    <message>
        <source>TIEMPO</source>
        <translation>TEMPO</translation>
    </message>
    <message>
        <source>Inicio del tramo, en segundos o HH:MM:SS (0 si no se indica).</source>
        <translation>Início do trecho, em segundos ou HH:MM:SS (0 se não for indicado).</translation>
    </message>
    <message>
        <source>Fin del tramo, en segundos o HH:MM:SS (obligatorio).</source>
        <translation>Fim do trecho, em segundos ou HH:MM:SS (obrigatório).</translation>
    </message>
    <message>
        <source>Recorta un tramo de cada archivo. Sin --output, el resultado se guarda junto al original.</source>
        <translation>Corta um trecho de cada arquivo. Sem --output, o resultado é salvo junto ao original.</translation>
    </message>
    <message>
        <source>Falta la opción --end.</source>
        <translation>Falta a opção --end.</translation>
    </message>
    <message>
        <source>El fin debe ser posterior al inicio.</source>
        <translation>O fim deve ser posterior ao início.</translation>
    </message>
    <message>
        <source>Ganancia fija en dB, de -20 a 20.</source>
        <translation>Ganho fixo em dB, de -20 a 20.</translation>
    </message>
    <message>
        <source>Normaliza la sonoridad al objetivo.</source>
        <translation>Normaliza a sonoridade para o alvo.</translation>
    </message>
    <message>
        <source>Objetivo de la normalización: -14, -16 o -23 LUFS (-16 si no se indica).</source>
        <translation>Alvo da normalização: -14, -16 ou -23 LUFS (-16 se não for indicado).</translation>
    </message>
    <message>
        <source>La ganancia debe estar entre -20 y 20 dB.</source>
        <translation>O ganho deve estar entre -20 e 20 dB.</translation>
    </message>
    <message>
        <source>--target solo se usa con --normalize.</source>
        <translation>--target só é usado com --normalize.</translation>
    </message>
    <message>
        <source>Objetivo no válido: %1 (-14, -16 o -23)</source>
        <translation>Alvo inválido: %1 (-14, -16 ou -23)</translation>
    </message>
    <message>
        <source>No se pudo completar la operación: %1</source>
        <translation>Não foi possível concluir a operação: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s).</source>
        <translation>
            <numerusform>%n arquivo concluído.</numerusform>
            <numerusform>%n arquivos concluídos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) con error.</source>
        <translation>
            <numerusform>%n arquivo com erro.</numerusform>
            <numerusform>%n arquivos com erro.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) sin procesar.</source>
        <translation>
            <numerusform>%n arquivo não processado.</numerusform>
            <numerusform>%n arquivos não processados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista del álbum.</source>
        <translation>Artista do álbum.</translation>
    </message>
    <message>
        <source>Comentario.</source>
        <translation>Comentário.</translation>
    </message>
    <message>
        <source>Imagen de portada, guardada tal cual (MP3, FLAC, M4A, OGG y OPUS).</source>
        <translation>Imagem de capa, guardada como está (MP3, FLAC, M4A, OGG e OPUS).</translation>
    </message>
    <message>
        <source>Quita la imagen de portada.</source>
        <translation>Remove a imagem de capa.</translation>
    </message>
    <message>
        <source>Escribe las etiquetas indicadas en cada archivo, sin volver a codificar el audio; las demás no cambian, y un texto vacío borra la etiqueta. Sin --output, el archivo se modifica en su sitio.</source>
        <translation>Grava as etiquetas indicadas em cada arquivo, sem recodificar o áudio; as demais não mudam, e um texto vazio apaga a etiqueta. Sem --output, o arquivo é modificado no lugar.</translation>
    </message>
    <message>
        <source>--cover y --remove-cover no pueden usarse juntas.</source>
        <translation>--cover e --remove-cover não podem ser usadas juntas.</translation>
    </message>
    <message>
        <source>No se puede leer la imagen %1.</source>
        <translation>Não é possível ler a imagem %1.</translation>
    </message>
    <message>
        <source>Número de archivos procesados a la vez, de 1 a 16 (uno por núcleo del procesador si no se indica).</source>
        <translation>Número de arquivos processados ao mesmo tempo, de 1 a 16 (um por núcleo do processador se não for indicado).</translation>
    </message>
    <message>
        <source>Número de trabajos no válido: %1 (de 1 a 16)</source>
        <translation>Número de tarefas inválido: %1 (de 1 a 16)</translation>
    </message>
    <message>
        <source>Hecho: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)</source>
        <translation>Concluído: %1 → %2 (%3 → %4 LUFS, pico %5 dBTP)</translation>
    </message>
    <message>
        <source>Trata los archivos como un álbum: una sola ganancia para todos, que conserva sus diferencias de sonoridad.</source>
        <translation>Trata os arquivos como um álbum: um único ganho para todos, que mantém as suas diferenças de volume.</translation>
    </message>
    <message>
        <source>Escribe en cada archivo etiquetas ReplayGain 2.0 en lugar de crear uno nuevo; el audio no cambia.</source>
        <translation>Grava etiquetas ReplayGain 2.0 em cada arquivo em vez de criar um novo; o áudio não muda.</translation>
    </message>
    <message>
        <source>Ajusta el volumen de cada archivo con --gain o --normalize, o le escribe etiquetas ReplayGain con --replaygain. Sin --output, el resultado se guarda junto al original.</source>
        <translation>Ajusta o volume de cada arquivo com --gain ou --normalize, ou grava nele etiquetas ReplayGain com --replaygain. Sem --output, o resultado é salvo ao lado do original.</translation>
    </message>
    <message>
        <source>Indique una sola de estas opciones: --gain, --normalize o --replaygain.</source>
        <translation>Indique apenas uma destas opções: --gain, --normalize ou --replaygain.</translation>
    </message>
    <message>
        <source>--album solo se usa con --normalize o --replaygain.</source>
        <translation>--album só é usado com --normalize ou --replaygain.</translation>
    </message>
    <message>
        <source>--output no se usa con --replaygain: las etiquetas se escriben en cada archivo.</source>
        <translation>--output não é usado com --replaygain: as etiquetas são gravadas em cada arquivo.</translation>
    </message>
    <message>
        <source>Extrae cada pista de audio a un archivo propio (nombre_audio_1, nombre_audio_2...).</source>
        <translation>Extrai cada faixa de áudio para um arquivo próprio (nome_audio_1, nome_audio_2...).</translation>
    </message>
    <message>
        <source>Use --stream o --all-tracks, no los dos a la vez.</source>
        <translation>Use --stream ou --all-tracks, não os dois ao mesmo tempo.</translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es)</source>
        <translation>
            <numerusform>Faixa %1: %2, %3 Hz, %n canal</numerusform>
            <numerusform>Faixa %1: %2, %3 Hz, %n canais</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pista %1: %2, %3 Hz, %n canal(es), idioma %4</source>
        <translation>
            <numerusform>Faixa %1: %2, %3 Hz, %n canal, idioma %4</numerusform>
            <numerusform>Faixa %1: %2, %3 Hz, %n canais, idioma %4</numerusform>
        </translation>
    </message>
    <message>
        <source>Canales: 1 (mono), 2 (estéreo) o más si el formato los admite (los originales si no se indica).</source>
        <translation>Canais: 1 (mono), 2 (estéreo) ou mais se o formato os aceitar (os originais se não for indicado).</translation>
    </message>
    <message>
        <source>Solo MP3: tasa de bits variable con el nivel de calidad N, de 0 (la mejor) a 9 (el archivo más pequeño), en lugar de --bitrate.</source>
        <translation>Somente MP3: taxa de bits variável com o nível de qualidade N, de 0 (a melhor) a 9 (o menor arquivo), em vez de --bitrate.</translation>
    </message>
    <message>
        <source>Solo FLAC: nivel de compresión, de 0 (el más rápido) a 12 (el archivo más pequeño); el sonido es el mismo en todos.</source>
        <translation>Somente FLAC: nível de compressão, de 0 (o mais rápido) a 12 (o menor arquivo); o som é o mesmo em todos.</translation>
    </message>
    <message>
        <source>Número de canales no válido: %1 (de 1 a 8, mono o stereo)</source>
        <translation>Número de canais inválido: %1 (de 1 a 8, mono ou stereo)</translation>
    </message>
    <message>
        <source>Nivel no válido: %1 (un número entero desde 0)</source>
        <translation>Nível inválido: %1 (um número inteiro a partir de 0)</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); admite de %4 a %5 kbps.</source>
        <translation>
            <numerusform>%1 não suporta %2 kbps a %3 Hz com %n canal; suporta de %4 a %5 kbps.</numerusform>
            <numerusform>%1 não suporta %2 kbps a %3 Hz com %n canais; suporta de %4 a %5 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps a %3 Hz; admite de %4 a %5 kbps.</source>
        <translation>%1 não suporta %2 kbps a %3 Hz; suporta de %4 a %5 kbps.</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps con %n canal(es); admite de %3 a %4 kbps.</source>
        <translation>
            <numerusform>%1 não suporta %2 kbps com %n canal; suporta de %3 a %4 kbps.</numerusform>
            <numerusform>%1 não suporta %2 kbps com %n canais; suporta de %3 a %4 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 kbps; admite de %3 a %4 kbps.</source>
        <translation>%1 não suporta %2 kbps; suporta de %3 a %4 kbps.</translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; admite %3 Hz.</source>
        <translation>%1 não suporta %2 Hz; suporta %3 Hz.</translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; admite de 1 a %3.</source>
        <translation>%1 não suporta %2 canais; suporta de 1 a %3.</translation>
    </message>
    <message>
        <source>%1 no tiene calidad variable; la opción --vbr solo vale para %2.</source>
        <translation>%1 não tem qualidade variável; a opção --vbr só vale para %2.</translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; admite de V%3 a V%4.</source>
        <translation>%1 não tem a qualidade V%2; suporta de V%3 a V%4.</translation>
    </message>
    <message>
        <source>Las opciones --vbr y --bitrate se excluyen</source>
        <translation>As opções --vbr e --bitrate se excluem</translation>
    </message>
    <message>
        <source>%1 no tiene nivel de compresión; la opción --compression-level solo vale para %2.</source>
        <translation>%1 não tem nível de compressão; a opção --compression-level só vale para %2.</translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; admite de %3 a %4.</source>
        <translation>%1 não tem o nível de compressão %2; suporta de %3 a %4.</translation>
    </message>
    <message>
        <source>%1 no tiene tasa de bits; quite la opción --bitrate.</source>
        <translation>%1 não tem taxa de bits; remova a opção --bitrate.</translation>
    </message>
    <message>
        <source>PATRÓN</source>
        <translation>PADRÃO</translation>
    </message>
    <message>
        <source>Omite cada archivo cuya salida ya existe y es más reciente que él; una salida más antigua se vuelve a convertir.</source>
        <translation>Ignora cada arquivo cuja saída já existe e é mais recente que ele; uma saída mais antiga é convertida de novo.</translation>
    </message>
    <message>
        <source>Copia las portadas de cada carpeta (cover.jpg, folder.jpg, front.png...) junto a sus salidas.</source>
        <translation>Copia as capas de cada pasta (cover.jpg, folder.jpg, front.png...) para junto das suas saídas.</translation>
    </message>
    <message>
        <source>Solo muestra qué salida tendría cada archivo, sin convertir nada.</source>
        <translation>Apenas mostra qual saída cada arquivo teria, sem converter nada.</translation>
    </message>
    <message>
        <source>ARCHIVO|CARPETA...</source>
        <translation>ARQUIVO|PASTA...</translation>
    </message>
    <message>
        <source>Convierte cada archivo, o cada audio de las carpetas indicadas y sus subcarpetas, al formato de salida.</source>
        <translation>Converte cada arquivo, ou cada áudio das pastas indicadas e das suas subpastas, para o formato de saída.</translation>
    </message>
    <message>
        <source>Omitido, ya al día: %1 → %2</source>
        <translation>Ignorado, já atualizado: %1 → %2</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) omitido(s) por estar ya al día.</source>
        <translation>
            <numerusform>%n arquivo ignorado por já estar atualizado.</numerusform>
            <numerusform>%n arquivos ignorados por já estarem atualizados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Portada copiada: %1 → %2</source>
        <translation>Capa copiada: %1 → %2</translation>
    </message>
    <message>
        <source>Se omitiría, ya al día: %1 → %2</source>
        <translation>Seria ignorado, já atualizado: %1 → %2</translation>
    </message>
    <message>
        <source>Se convertiría: %1 → %2</source>
        <translation>Seria convertido: %1 → %2</translation>
    </message>
    <message>
        <source>Se copiaría la portada: %1 → %2</source>
        <translation>A capa seria copiada: %1 → %2</translation>
    </message>
    <message numerus="yes">
        <source>Se convertirían %n archivo(s).</source>
        <translation>
            <numerusform>%n arquivo seria convertido.</numerusform>
            <numerusform>%n arquivos seriam convertidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya al día.</source>
        <translation>
            <numerusform>%n arquivo já atualizado.</numerusform>
            <numerusform>%n arquivos já atualizados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nombra cada salida con sus etiquetas, por ejemplo &quot;{albumartist}/{album}/{track:02} - {title}&quot;. Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío.</source>
        <translation>Dá nome a cada saída a partir das suas etiquetas, por exemplo &quot;{albumartist}/{album}/{track:02} - {title}&quot;. Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} usa o primeiro que não estiver vazio.</translation>
    </message>
    <message>
        <source>El nombre de salida %1 no termina en la extensión de un formato que se pueda escribir (%2).</source>
        <translation>O nome de saída %1 não termina na extensão de um formato que possa ser gravado (%2).</translation>
    </message>
    <message>
        <source>El formato %1 no coincide con el nombre de salida %2, que es de %3.</source>
        <translation>O formato %1 não corresponde ao nome de saída %2, que é %3.</translation>
    </message>
    <message>
        <source>Con --verbose se muestran también los mensajes de diagnóstico del motor, en inglés.</source>
        <translation>Com --verbose também são mostradas as mensagens de diagnóstico do motor, em inglês.</translation>
    </message>
    <message>
        <source>FFprobe no pudo leer %1: no es un archivo multimedia que reconozca, o está dañado.</source>
        <translation>O FFprobe não conseguiu ler %1: não é um arquivo multimídia que ele reconheça, ou está danificado.</translation>
    </message>
    <message>
        <source>%1 no tiene ninguna pista de audio.</source>
        <translation>%1 não tem nenhuma faixa de áudio.</translation>
    </message>
    <message>
        <source>El audio de %1 no se puede leer (ni su frecuencia ni sus canales): el archivo está vacío o dañado.</source>
        <translation>O áudio de %1 não pode ser lido (nem a frequência nem os canais): o arquivo está vazio ou danificado.</translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas.</source>
        <translation>Não foi possível ler as etiquetas.</translation>
    </message>
    <message>
        <source>No se pudieron leer las etiquetas de %1: %2</source>
        <translation>Não foi possível ler as etiquetas de %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) completado(s) con avisos.</source>
        <translation>
            <numerusform>%n arquivo concluído com avisos.</numerusform>
            <numerusform>%n arquivos concluídos com avisos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Archivo de salida (%1 junto al primer archivo si no se indica).</source>
        <translation>Arquivo de saída (%1 junto ao primeiro arquivo se não for indicado).</translation>
    </message>
    <message>
        <source>%1 LUFS, rango %2 LU, pico verdadero %3 dBTP, pico de muestra %4 dBFS, %5</source>
        <translation>%1 LUFS, faixa %2 LU, pico real %3 dBTP, pico de amostra %4 dBFS, %5</translation>
    </message>
    <message>
        <source>todos los archivos</source>
        <translation>todos os arquivos</translation>
    </message>
    <message>
        <source>Álbum %1: %2</source>
        <translation>Álbum %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Álbum %1 (%n archivo(s)): %2</source>
        <translation>
            <numerusform>Álbum %1 (%n arquivo): %2</numerusform>
            <numerusform>Álbum %1 (%n arquivos): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no se pudo medir: %2</source>
        <translation>%1: não foi possível medir: %2</translation>
    </message>
    <message>
        <source>Mide todos los archivos dados como un solo álbum, además de cada uno por separado.</source>
        <translation>Mede todos os arquivos indicados como um único álbum, além de cada um separadamente.</translation>
    </message>
    <message>
        <source>Cómo se forman los álbumes: por carpeta (lo normal) o por la etiqueta de álbum.</source>
        <translation>Como os álbuns são formados: por pasta (o padrão) ou pela etiqueta de álbum.</translation>
    </message>
    <message>
        <source>Escribe los resultados como CSV en la salida estándar.</source>
        <translation>Escreve os resultados como CSV na saída padrão.</translation>
    </message>
    <message>
        <source>Mide la sonoridad integrada, el rango de sonoridad, el pico verdadero y el pico de muestra de cada archivo y de cada álbum, sin cambiar nada.</source>
        <translation>Mede a sonoridade integrada, a faixa de sonoridade, o pico real e o pico de amostra de cada arquivo e de cada álbum, sem alterar nada.</translation>
    </message>
    <message>
        <source>Indique solo una de --json y --csv.</source>
        <translation>Indique apenas uma de --json e --csv.</translation>
    </message>
    <message>
        <source>--album y --group-by no se usan juntos.</source>
        <translation>--album e --group-by não são usados juntos.</translation>
    </message>
    <message>
        <source>Indique al menos un archivo o carpeta.</source>
        <translation>Indique pelo menos um arquivo ou pasta.</translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio que medir.</source>
        <translation>Nenhum arquivo de áudio para medir foi encontrado.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo</numerusform>
            <numerusform>%n arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No se pudo medir %n archivo(s).</source>
        <translation>
            <numerusform>Não foi possível medir %n arquivo.</numerusform>
            <numerusform>Não foi possível medir %n arquivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mide la sonoridad sin cambiar nada.</source>
        <translation>Mede a sonoridade sem alterar nada.</translation>
    </message>
    <message>
        <source>Agrupación no válida: %1 (se admite %2 o %3)</source>
        <translation>Agrupamento inválido: %1 (aceita-se %2 ou %3)</translation>
    </message>
    <message>
        <source>Pico verdadero máximo tras la ganancia, de -9 a 0 dBTP (-1 si no se indica).</source>
        <translation>Pico real máximo após o ganho, de -9 a 0 dBTP (-1 se não for indicado).</translation>
    </message>
    <message>
        <source>Con --normalize: limita los picos que pasarían del máximo en lugar de quedarse por debajo del objetivo.</source>
        <translation>Com --normalize: limita os picos que passariam do máximo em vez de ficar abaixo do objetivo.</translation>
    </message>
    <message>
        <source>Con --replaygain: escribe también los archivos que ya tienen esos valores.</source>
        <translation>Com --replaygain: também escreve os arquivos que já têm esses valores.</translation>
    </message>
    <message>
        <source>El pico máximo debe estar entre -9 y 0 dBTP.</source>
        <translation>O pico máximo deve estar entre -9 e 0 dBTP.</translation>
    </message>
    <message>
        <source>--limiter solo se usa con --normalize.</source>
        <translation>--limiter só é usado com --normalize.</translation>
    </message>
    <message>
        <source>--force solo se usa con --replaygain.</source>
        <translation>--force só é usado com --replaygain.</translation>
    </message>
    <message>
        <source>Como --album, pero forma un álbum por carpeta o por etiqueta de álbum, según el valor.</source>
        <translation>Como --album, mas forma um álbum por pasta ou por etiqueta de álbum, conforme o valor.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>El inicio del recorte (%1 s) está después del final del archivo (%2 s)</source>
        <translation>O início do corte (%1 s) está depois do fim do arquivo (%2 s)</translation>
    </message>
    <message numerus="yes">
        <source>La pista de audio %1 no existe: el archivo tiene %n pista(s) de audio</source>
        <translation>
            <numerusform>A faixa de áudio %1 não existe: o arquivo tem %n faixa de áudio</numerusform>
            <numerusform>A faixa de áudio %1 não existe: o arquivo tem %n faixas de áudio</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 no admite %2 Hz; se usa %3 Hz.</source>
        <translation>%1 não suporta %2 Hz; é usado %3 Hz.</translation>
    </message>
    <message>
        <source>%1 no admite la frecuencia del archivo (%2 Hz); se usa %3 Hz.</source>
        <translation>%1 não suporta a taxa de amostragem do arquivo (%2 Hz); é usado %3 Hz.</translation>
    </message>
    <message>
        <source>%1 no admite %2 canales; se usan %3.</source>
        <translation>%1 não suporta %2 canais; são usados %3.</translation>
    </message>
    <message>
        <source>%1 no tiene el nivel de compresión %2; se usa %3.</source>
        <translation>%1 não tem o nível de compressão %2; é usado %3.</translation>
    </message>
    <message>
        <source>%1 no tiene la calidad V%2; se usa V%3.</source>
        <translation>%1 não tem a qualidade V%2; é usada V%3.</translation>
    </message>
    <message>
        <source>%1 no tiene modo de calidad variable; se usan %2 kbps.</source>
        <translation>%1 não tem modo de qualidade variável; são usados %2 kbps.</translation>
    </message>
    <message numerus="yes">
        <source>%1 no admite %2 kbps a %3 Hz con %n canal(es); se usan %4 kbps.</source>
        <translation>
            <numerusform>%1 não suporta %2 kbps a %3 Hz com %n canal; são usados %4 kbps.</numerusform>
            <numerusform>%1 não suporta %2 kbps a %3 Hz com %n canais; são usados %4 kbps.</numerusform>
        </translation>
    </message>
    <message>
        <source>El archivo no existe.</source>
        <translation>O arquivo não existe.</translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad.</source>
        <translation>Não foi possível medir a sonoridade.</translation>
    </message>
    <message>
        <source>No se pudo medir la sonoridad: %1</source>
        <translation>Não foi possível medir a sonoridade: %1</translation>
    </message>
    <message>
        <source>%1 → %2 LUFS, pico %3 dBTP</source>
        <translation>%1 → %2 LUFS, pico %3 dBTP</translation>
    </message>
    <message>
        <source>Ganancia lineal de %1 dB hasta %2 LUFS.</source>
        <translation>Ganho linear de %1 dB até %2 LUFS.</translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); el volumen no cambia.</source>
        <translation>Não há sonoridade mensurável (silêncio ou menos de 0,4 s de áudio); o volume não muda.</translation>
    </message>
    <message>
        <source>Ningún archivo del álbum tiene sonoridad medible; el volumen no cambia.</source>
        <translation>Nenhum arquivo do álbum tem sonoridade mensurável; o volume não muda.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB, limitada para que ningún pico verdadero supere %2 dBTP: el álbum queda en %3 LUFS en lugar de %4 LUFS.</source>
        <translation>Ganho de álbum de %1 dB, limitado para que nenhum pico verdadeiro passe de %2 dBTP: o álbum fica em %3 LUFS em vez de %4 LUFS.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS.</source>
        <translation>Ganho de álbum de %1 dB: de %2 a %3 LUFS.</translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB saturaría el audio: el pico quedaría %2 dB por encima de 0 dBFS. La mayor ganancia sin pasar de %3 dBTP es %4 dB.</source>
        <translation>Um ganho de %1 dB saturaria o áudio: o pico ficaria %2 dB acima de 0 dBFS. O maior ganho sem passar de %3 dBTP é %4 dB.</translation>
    </message>
    <message>
        <source>Con una ganancia de %1 dB el pico quedaría %2 dB por encima de %3 dBTP. La mayor ganancia sin pasar de ese límite es %4 dB.</source>
        <translation>Com um ganho de %1 dB o pico ficaria %2 dB acima de %3 dBTP. O maior ganho sem passar desse limite é %4 dB.</translation>
    </message>
    <message>
        <source>No queda espacio en el disco para escribir %1; el archivo de destino no se modificó.</source>
        <translation>Não há espaço no disco para gravar %1; o arquivo de destino não foi alterado.</translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1; el archivo de destino no se modificó.</source>
        <translation>Não foi possível substituir %1; o arquivo de destino não foi alterado.</translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta de salida: %1</source>
        <translation>Não foi possível criar a pasta de saída: %1</translation>
    </message>
    <message>
        <source>Error interno inesperado; la operación no se completó.</source>
        <translation>Erro interno inesperado; a operação não foi concluída.</translation>
    </message>
    <message numerus="yes">
        <source>%1 tenía %n nombre(s) más (enlaces duros) que conservan el contenido anterior.</source>
        <translation>
            <numerusform>%1 tinha mais %n nome (link físico) que mantém o conteúdo anterior.</numerusform>
            <numerusform>%1 tinha mais %n nomes (links físicos) que mantêm o conteúdo anterior.</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg terminó inesperadamente (señal %1)</source>
        <translation>O FFmpeg terminou inesperadamente (sinal %1)</translation>
    </message>
    <message numerus="yes">
        <source>FFmpeg no avanzó durante %n segundo(s) y se detuvo.</source>
        <translation>
            <numerusform>O FFmpeg não avançou durante %n segundo e foi interrompido.</numerusform>
            <numerusform>O FFmpeg não avançou durante %n segundos e foi interrompido.</numerusform>
        </translation>
    </message>
    <message>
        <source>El resultado no se pudo leer; no se guardó.</source>
        <translation>Não foi possível ler o resultado; ele não foi salvo.</translation>
    </message>
    <message>
        <source>El resultado no contiene audio; no se guardó.</source>
        <translation>O resultado não contém áudio; ele não foi salvo.</translation>
    </message>
    <message>
        <source>Al resultado le faltan pistas de la entrada; no se guardó.</source>
        <translation>Faltam ao resultado faixas da entrada; ele não foi salvo.</translation>
    </message>
    <message>
        <source>El resultado dura %1 s en lugar de %2 s: la entrada cambió o no se pudo leer entera; no se guardó.</source>
        <translation>O resultado dura %1 s em vez de %2 s: a entrada mudou ou não pôde ser lida por inteiro; ele não foi salvo.</translation>
    </message>
    <message>
        <source>FFmpeg avisó de problemas al leer la entrada; revisa el resultado: %1</source>
        <translation>O FFmpeg avisou de problemas ao ler a entrada; confira o resultado: %1</translation>
    </message>
    <message>
        <source>Este tipo de archivo no admite etiquetas.</source>
        <translation>Este tipo de arquivo não suporta etiquetas.</translation>
    </message>
    <message>
        <source>No se pudo abrir el archivo para leer sus etiquetas.</source>
        <translation>Não foi possível abrir o arquivo para ler suas etiquetas.</translation>
    </message>
    <message>
        <source>El archivo no es un audio válido o no se pudieron leer sus etiquetas.</source>
        <translation>O arquivo não é um áudio válido ou não foi possível ler suas etiquetas.</translation>
    </message>
    <message>
        <source>Las etiquetas de este archivo AAC no se pueden leer ni escribir con seguridad.</source>
        <translation>As etiquetas deste arquivo AAC não podem ser lidas nem gravadas com segurança.</translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas: el archivo no admite escritura.</source>
        <translation>Não foi possível salvar as etiquetas: o arquivo não permite gravação.</translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation>Este formato não suporta capa.</translation>
    </message>
    <message>
        <source>La imagen de la carátula está vacía.</source>
        <translation>A imagem da capa está vazia.</translation>
    </message>
    <message>
        <source>La carátula no es una imagen JPEG, PNG, GIF, WebP ni BMP.</source>
        <translation>A capa não é uma imagem JPEG, PNG, GIF, WebP ou BMP.</translation>
    </message>
    <message>
        <source>%1 no es una imagen JPEG, PNG, GIF, WebP ni BMP; no se escribió ninguna etiqueta.</source>
        <translation>%1 não é uma imagem JPEG, PNG, GIF, WebP ou BMP; nenhuma etiqueta foi gravada.</translation>
    </message>
    <message>
        <source>No se pudieron guardar las etiquetas en el archivo.</source>
        <translation>Não foi possível salvar as etiquetas no arquivo.</translation>
    </message>
    <message>
        <source>Las etiquetas leídas después de escribir no coinciden con las escritas.</source>
        <translation>As etiquetas lidas depois da gravação não coincidem com as gravadas.</translation>
    </message>
    <message>
        <source>Completado</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>El video no contiene pista de audio</source>
        <translation>O vídeo não contém faixa de áudio</translation>
    </message>
    <message>
        <source>Conversión completada</source>
        <translation>Conversão concluída</translation>
    </message>
    <message numerus="yes">
        <source>Se completaron %n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo concluído</numerusform>
            <numerusform>%n arquivos concluídos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo completar ninguna conversión</source>
        <translation>Nenhuma conversão pôde ser concluída</translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo</source>
        <translation>O tempo inicial não pode ser negativo</translation>
    </message>
    <message>
        <source>El tiempo final debe ser mayor que el inicial</source>
        <translation>O tempo final deve ser maior que o inicial</translation>
    </message>
    <message>
        <source>Recorte completado</source>
        <translation>Corte concluído</translation>
    </message>
    <message>
        <source>Extracción completada</source>
        <translation>Extração concluída</translation>
    </message>
    <message>
        <source>Ajuste de volumen completado</source>
        <translation>Ajuste de volume concluído</translation>
    </message>
    <message>
        <source>Se necesitan al menos 2 archivos para unir</source>
        <translation>São necessários pelo menos 2 arquivos para juntar</translation>
    </message>
    <message numerus="yes">
        <source>Se unieron %n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo juntado</numerusform>
            <numerusform>%n arquivos juntados</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato no soportado para escritura de metadatos: %1</source>
        <translation>Formato não suportado para gravação de metadados: %1</translation>
    </message>
    <message>
        <source>Metadatos actualizados correctamente</source>
        <translation>Metadados atualizados com sucesso</translation>
    </message>
    <message numerus="yes">
        <source>Metadatos actualizados en %n archivo(s)</source>
        <translation>
            <numerusform>Metadados atualizados em %n arquivo</numerusform>
            <numerusform>Metadados atualizados em %n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo actualizar los metadatos</source>
        <translation>Não foi possível atualizar os metadados</translation>
    </message>
    <message>
        <source>Archivo no encontrado: %1</source>
        <translation>Arquivo não encontrado: %1</translation>
    </message>
    <message>
        <source>El archivo ya existe: %1</source>
        <translation>O arquivo já existe: %1</translation>
    </message>
    <message>
        <source>FFmpeg no está disponible; instálalo para procesar audio.</source>
        <translation>O FFmpeg não está disponível; instale-o para processar áudio.</translation>
    </message>
    <message>
        <source>Operación cancelada</source>
        <translation>Operação cancelada</translation>
    </message>
    <message numerus="yes">
        <source>Completados: %n, Fallidos: %1</source>
        <translation>
            <numerusform>Concluído: %n, Com falha: %1</numerusform>
            <numerusform>Concluídos: %n, Com falha: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No se pudieron escribir las etiquetas de %1: %2</source>
        <translation>Não foi possível gravar as etiquetas de %1: %2</translation>
    </message>
    <message>
        <source>El archivo de salida debe tener la misma extensión que el original: %1</source>
        <translation>O arquivo de saída deve ter a mesma extensão que o original: %1</translation>
    </message>
    <message>
        <source>No se pudieron copiar las etiquetas de %1 al archivo nuevo.</source>
        <translation>Não foi possível copiar as etiquetas de %1 para o novo arquivo.</translation>
    </message>
    <message>
        <source>Las etiquetas de %1 están dañadas; el archivo no se modificó.</source>
        <translation>As etiquetas de %1 estão danificadas; o arquivo não foi modificado.</translation>
    </message>
    <message>
        <source>Al escribir las etiquetas de %1 se perderían datos que el programa no puede conservar; el archivo no se modificó.</source>
        <translation>Gravar as etiquetas de %1 perderia dados que o programa não consegue preservar; o arquivo não foi modificado.</translation>
    </message>
    <message>
        <source>El formato %1 no admite carátula; %2 no se modificó.</source>
        <translation>O formato %1 não suporta capa; %2 não foi modificado.</translation>
    </message>
    <message>
        <source>%1 de %2 terminados</source>
        <translation>%1 de %2 concluídos</translation>
    </message>
    <message numerus="yes">
        <source>Extraído(s) %n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo extraído</numerusform>
            <numerusform>%n arquivos extraídos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo extraer el audio de ningún archivo</source>
        <translation>Não foi possível extrair o áudio de nenhum arquivo</translation>
    </message>
    <message numerus="yes">
        <source>Procesado(s) %n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo processado</numerusform>
            <numerusform>%n arquivos processados</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudo ajustar el volumen de ningún archivo</source>
        <translation>Não foi possível ajustar o volume de nenhum arquivo</translation>
    </message>
    <message>
        <source>El objetivo de sonoridad debe estar entre %1 y %2 LUFS.</source>
        <translation>O alvo de volume deve estar entre %1 e %2 LUFS.</translation>
    </message>
    <message>
        <source>La ganancia debe ser un número entre %1 y %2 dB.</source>
        <translation>O ganho deve ser um número entre %1 e %2 dB.</translation>
    </message>
    <message>
        <source>No hay sonoridad medible (silencio o menos de 0,4 s de audio); no se escriben etiquetas ReplayGain.</source>
        <translation>Não há volume mensurável (silêncio ou menos de 0,4 s de áudio); não são gravadas etiquetas ReplayGain.</translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB y de álbum %2 dB, pico %3 dBTP.</source>
        <translation>ReplayGain gravado: ganho de faixa %1 dB e de álbum %2 dB, pico %3 dBTP.</translation>
    </message>
    <message>
        <source>ReplayGain escrito: ganancia de pista %1 dB, pico %2 dBTP.</source>
        <translation>ReplayGain gravado: ganho de faixa %1 dB, pico %2 dBTP.</translation>
    </message>
    <message numerus="yes">
        <source>Etiquetas ReplayGain escritas en %n archivo(s)</source>
        <translation>
            <numerusform>Etiquetas ReplayGain gravadas em %n arquivo</numerusform>
            <numerusform>Etiquetas ReplayGain gravadas em %n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No se pudieron escribir etiquetas ReplayGain en ningún archivo</source>
        <translation>Não foi possível gravar etiquetas ReplayGain em nenhum arquivo</translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4 / %5</source>
        <translation>%1 de %2 · %3 · %4 / %5</translation>
    </message>
    <message>
        <source>%1 de %2 · %3 · %4</source>
        <translation>%1 de %2 · %3 · %4</translation>
    </message>
    <message>
        <source>%1 de %2 · %3</source>
        <translation>%1 de %2 · %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 (y %n más en curso)</source>
        <translation>
            <numerusform>%1 (e mais %n em andamento)</numerusform>
            <numerusform>%1 (e mais %n em andamento)</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg se detuvo con el código de salida %1 sin indicar el motivo. Puede que otro programa lo haya interrumpido.</source>
        <translation>O FFmpeg parou com o código de saída %1 sem indicar o motivo. Talvez outro programa o tenha interrompido.</translation>
    </message>
    <message>
        <source>La carpeta de salida no es una carpeta sino un archivo: %1</source>
        <translation>A pasta de saída não é uma pasta, mas um arquivo: %1</translation>
    </message>
    <message>
        <source>No se pudo copiar la portada %1: %2</source>
        <translation>Não foi possível copiar a capa %1: %2</translation>
    </message>
    <message>
        <source>No hay permiso para leer esta carpeta.</source>
        <translation>Não há permissão para ler esta pasta.</translation>
    </message>
    <message>
        <source>No hay permiso para leer este archivo.</source>
        <translation>Não há permissão para ler este arquivo.</translation>
    </message>
    <message>
        <source>No se pudo leer: %1</source>
        <translation>Não foi possível ler: %1</translation>
    </message>
    <message>
        <source>Esta carpeta ya se recorrió por otro camino (un enlace simbólico lleva a ella).</source>
        <translation>Esta pasta já foi percorrida por outro caminho (um link simbólico leva a ela).</translation>
    </message>
    <message>
        <source>El enlace simbólico no lleva a ningún archivo ni carpeta.</source>
        <translation>O link simbólico não leva a nenhum arquivo nem pasta.</translation>
    </message>
    <message>
        <source>El patrón no puede tener las carpetas «.» ni «..».</source>
        <translation>O padrão não pode ter as pastas «.» nem «..».</translation>
    </message>
    <message>
        <source>El patrón tiene una llave «}» sin su «{»: %1</source>
        <translation>O padrão tem uma chave «}» sem a sua «{»: %1</translation>
    </message>
    <message>
        <source>El patrón tiene una llave «{» sin su «}»: %1</source>
        <translation>O padrão tem uma chave «{» sem a sua «}»: %1</translation>
    </message>
    <message>
        <source>Formato de número no válido en el patrón: {%1}. Use, por ejemplo, {track:02}.</source>
        <translation>Formato de número inválido no padrão: {%1}. Use, por exemplo, {track:02}.</translation>
    </message>
    <message>
        <source>Campo desconocido en el patrón: {%1}. Los campos son: %2.</source>
        <translation>Campo desconhecido no padrão: {%1}. Os campos são: %2.</translation>
    </message>
    <message>
        <source>El patrón está vacío.</source>
        <translation>O padrão está vazio.</translation>
    </message>
    <message>
        <source>La salida ya está al día; no se convirtió de nuevo.</source>
        <translation>A saída já está atualizada; não foi convertida de novo.</translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya estaba al día</source>
        <translation>
            <numerusform>%n arquivo cuja saída já estava atualizada foi ignorado</numerusform>
            <numerusform>%n arquivos cuja saída já estava atualizada foram ignorados</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ya está en el formato elegido y se deja como está; la conversión de %2 se guarda como %3.</source>
        <translation>%1 já está no formato escolhido e fica como está; a conversão de %2 é salva como %3.</translation>
    </message>
    <message>
        <source>El archivo no contiene ninguna pista de audio.</source>
        <translation>O arquivo não contém nenhuma faixa de áudio.</translation>
    </message>
    <message>
        <source>El final pedido (%1 s) está después del final del archivo (%2 s): el recorte llega hasta el final.</source>
        <translation>O final pedido (%1 s) está depois do final do arquivo (%2 s): o corte vai até o final.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: el sistema de archivos es de solo lectura. El archivo de destino no se modificó.</source>
        <translation>Não foi possível salvar %1: o sistema de arquivos é somente leitura. O arquivo de destino não foi modificado.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: no hay permiso para escribir en su carpeta. El archivo de destino no se modificó.</source>
        <translation>Não foi possível salvar %1: não há permissão para gravar na sua pasta. O arquivo de destino não foi modificado.</translation>
    </message>
    <message>
        <source>No se pudo reemplazar %1 (%2); el archivo de destino no se modificó.</source>
        <translation>Não foi possível substituir %1 (%2); o arquivo de destino não foi modificado.</translation>
    </message>
    <message>
        <source>El enlace simbólico %1 no lleva a ningún archivo.</source>
        <translation>O link simbólico %1 não leva a nenhum arquivo.</translation>
    </message>
    <message>
        <source>%1 es una carpeta, no un archivo.</source>
        <translation>%1 é uma pasta, não um arquivo.</translation>
    </message>
    <message>
        <source>%1 es una tubería con nombre (FIFO), no un archivo de audio.</source>
        <translation>%1 é um pipe nomeado (FIFO), não um arquivo de áudio.</translation>
    </message>
    <message>
        <source>%1 es un dispositivo, no un archivo de audio.</source>
        <translation>%1 é um dispositivo, não um arquivo de áudio.</translation>
    </message>
    <message>
        <source>%1 es un socket, no un archivo de audio.</source>
        <translation>%1 é um socket, não um arquivo de áudio.</translation>
    </message>
    <message>
        <source>%1 no es un archivo normal.</source>
        <translation>%1 não é um arquivo comum.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: ese nombre es el de una carpeta. El archivo de destino no se modificó.</source>
        <translation>Não foi possível salvar %1: esse nome é o de uma pasta. O arquivo de destino não foi modificado.</translation>
    </message>
    <message>
        <source>No se pudo guardar %1: su carpeta no existe. El archivo de destino no se modificó.</source>
        <translation>Não foi possível salvar %1: a sua pasta não existe. O arquivo de destino não foi modificado.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) se completaron con avisos; revise su resultado.</source>
        <translation>
            <numerusform>%n arquivo foi concluído com avisos; verifique o resultado.</numerusform>
            <numerusform>%n arquivos foram concluídos com avisos; verifique os resultados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Artista desconocido</source>
        <translation>Artista desconhecido</translation>
    </message>
    <message>
        <source>Álbum desconocido</source>
        <translation>Álbum desconhecido</translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio.</source>
        <translation>Nenhum arquivo de áudio foi encontrado.</translation>
    </message>
    <message>
        <source>No se pudo leer el archivo: está dañado o incompleto, o no es un archivo de audio. Prueba con una copia completa del original.</source>
        <translation>Não foi possível ler o arquivo: ele está danificado ou incompleto, ou não é um arquivo de áudio. Tente com uma cópia completa do original.</translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede leer el códec de este archivo o no puede escribirlo en el formato elegido. Elige otro formato de salida o instala un FFmpeg más completo.</source>
        <translation>O FFmpeg instalado não consegue ler o codec deste arquivo ou não consegue gravá-lo no formato escolhido. Escolha outro formato de saída ou instale um FFmpeg mais completo.</translation>
    </message>
    <message>
        <source>No queda espacio en el disco de destino. Libera espacio o elige otra carpeta de salida y vuelve a intentarlo.</source>
        <translation>Não há espaço livre no disco de destino. Libere espaço ou escolha outra pasta de saída e tente novamente.</translation>
    </message>
    <message>
        <source>No hay permiso para leer el archivo o para escribir en la carpeta de destino, o esta es de solo lectura. Elige otra carpeta de salida o revisa los permisos.</source>
        <translation>Não há permissão para ler o arquivo ou para gravar na pasta de destino, ou ela é somente leitura. Escolha outra pasta de saída ou verifique as permissões.</translation>
    </message>
    <message>
        <source>FFmpeg no pudo procesar el archivo.</source>
        <translation>O FFmpeg não conseguiu processar o arquivo.</translation>
    </message>
    <message>
        <source>Detalle de FFmpeg: %1</source>
        <translation>Detalhes do FFmpeg: %1</translation>
    </message>
    <message>
        <source>Ya existía un archivo con el nombre de la salida; se dejó como estaba.</source>
        <translation>Já existia um arquivo com o nome da saída; ele foi mantido como estava.</translation>
    </message>
    <message numerus="yes">
        <source>Se omitieron %n archivo(s) cuya salida ya existía</source>
        <translation>
            <numerusform>%n arquivo cuja saída já existia foi ignorado</numerusform>
            <numerusform>%n arquivos cuja saída já existia foram ignorados</numerusform>
        </translation>
    </message>
    <message>
        <source>FFmpeg no entregó muestras que medir.</source>
        <translation>O FFmpeg não entregou amostras para medir.</translation>
    </message>
    <message>
        <source>Una ganancia lineal de %1 dB llevaría el pico verdadero por encima de %2 dBTP; se aplica con un limitador de picos verdaderos que baja solo esos picos.</source>
        <translation>Um ganho linear de %1 dB levaria o pico real acima de %2 dBTP; ele é aplicado com um limitador de pico real que reduz apenas esses picos.</translation>
    </message>
    <message>
        <source>Una ganancia de %1 dB llevaría el pico verdadero por encima de %2 dBTP y el limitador está desactivado: se aplica %3 dB y el resultado queda %4 LU por debajo del objetivo de %5 LUFS.</source>
        <translation>Um ganho de %1 dB levaria o pico real acima de %2 dBTP e o limitador está desativado: aplica-se %3 dB e o resultado fica %4 LU abaixo do objetivo de %5 LUFS.</translation>
    </message>
    <message>
        <source>Ganancia de álbum de %1 dB: de %2 a %3 LUFS; los picos verdaderos que pasarían de %4 dBTP se limitan.</source>
        <translation>Ganho de álbum de %1 dB: de %2 a %3 LUFS; os picos reais que passariam de %4 dBTP são limitados.</translation>
    </message>
    <message>
        <source>La codificación subió el pico verdadero a %1 dBTP; se escribió de nuevo con %2 dB menos para no pasar de %3 dBTP.</source>
        <translation>A codificação elevou o pico real para %1 dBTP; o arquivo foi escrito de novo com %2 dB a menos para não passar de %3 dBTP.</translation>
    </message>
    <message>
        <source>El archivo escrito quedó en %1 LUFS; se escribió de nuevo con %2 dB de ganancia.</source>
        <translation>O arquivo escrito ficou em %1 LUFS; ele foi escrito de novo com %2 dB de ganho.</translation>
    </message>
    <message>
        <source>No se pudo medir ningún archivo del álbum.</source>
        <translation>Não foi possível medir nenhum arquivo do álbum.</translation>
    </message>
    <message>
        <source>La ganancia se rebajó %1 dB para que el pico verdadero no pase de %2 dBTP al aplicarla.</source>
        <translation>O ganho foi reduzido em %1 dB para que o pico real não passe de %2 dBTP ao ser aplicado.</translation>
    </message>
    <message>
        <source>No hay una sonoridad medible que escribir en %1; el archivo no se modificó.</source>
        <translation>Não há sonoridade mensurável para gravar em %1; o arquivo não foi modificado.</translation>
    </message>
    <message>
        <source>Ya tenía etiquetas de sonoridad para la misma referencia; se dejó como estaba.</source>
        <translation>Já tinha etiquetas de sonoridade para a mesma referência; foi deixado como estava.</translation>
    </message>
    <message>
        <source>Ganancias R128 de Opus escritas (referencia %1 LUFS): de pista %2 dB y de álbum %3 dB; pico %4 dBTP.</source>
        <translation>Ganhos R128 do Opus escritos (referência %1 LUFS): de faixa %2 dB e de álbum %3 dB; pico %4 dBTP.</translation>
    </message>
    <message>
        <source>Ganancia R128 de Opus escrita (referencia %1 LUFS): de pista %2 dB; pico %3 dBTP.</source>
        <translation>Ganho R128 do Opus escrito (referência %1 LUFS): de faixa %2 dB; pico %3 dBTP.</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) ya tenían etiquetas de sonoridad para la misma referencia y se dejaron como estaban</source>
        <translation>
            <numerusform>%n arquivo já tinha etiquetas de sonoridade para a mesma referência e foi deixado como estava</numerusform>
            <numerusform>%n arquivos já tinham etiquetas de sonoridade para a mesma referência e foram deixados como estavam</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Seleccionar archivo de video</source>
        <translation>Selecionar arquivo de vídeo</translation>
    </message>
    <message>
        <source>Seleccionar archivo de audio</source>
        <translation>Selecionar arquivo de áudio</translation>
    </message>
    <message>
        <source>Archivos de video (%1)</source>
        <translation>Arquivos de vídeo (%1)</translation>
    </message>
    <message>
        <source>Archivos de audio (%1)</source>
        <translation>Arquivos de áudio (%1)</translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Seleccionar imagen de carátula</source>
        <translation>Selecionar imagem de capa</translation>
    </message>
    <message>
        <source>Imágenes (%1)</source>
        <translation>Imagens (%1)</translation>
    </message>
    <message>
        <source>Carpeta con audios</source>
        <translation>Pasta com áudios</translation>
    </message>
</context>
<context>
    <name>OperationController</name>
    <message numerus="yes">
        <source>%n archivo(s) medido(s).</source>
        <translation>
            <numerusform>%n arquivo medido.</numerusform>
            <numerusform>%n arquivos medidos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) no se pudieron medir; mira la tabla.</source>
        <translation>
            <numerusform>Não foi possível medir %n arquivo; veja a tabela.</numerusform>
            <numerusform>Não foi possível medir %n arquivos; veja a tabela.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>Guardado en la carpeta %1</source>
        <translation>Salvo na pasta %1</translation>
    </message>
    <message>
        <source>Guardado como %1</source>
        <translation>Salvo como %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1</source>
        <translation>
            <numerusform>%n arquivo salvo em %1</numerusform>
            <numerusform>%n arquivos salvos em %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s), cada uno en la carpeta de su original</source>
        <translation>
            <numerusform>%n arquivo salvo na pasta do seu original</numerusform>
            <numerusform>%n arquivos salvos, cada um na pasta do seu original</numerusform>
        </translation>
    </message>
    <message>
        <source>No se guardó ningún archivo.</source>
        <translation>Nenhum arquivo foi salvo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>No se pudo completar: %1</source>
        <translation>Não foi possível concluir: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en varias carpetas</source>
        <translation>
            <numerusform>%n arquivo salvo em várias pastas</numerusform>
            <numerusform>%n arquivos salvos em várias pastas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) guardado(s) en %1 y sus subcarpetas</source>
        <translation>
            <numerusform>%n arquivo salvo em %1 e suas subpastas</numerusform>
            <numerusform>%n arquivos salvos em %1 e suas subpastas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio, en %1</source>
        <translation>
            <numerusform>%n arquivo atualizado no próprio lugar, em %1</numerusform>
            <numerusform>%n arquivos atualizados no próprio lugar, em %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s) actualizado(s) en su sitio</source>
        <translation>
            <numerusform>%n arquivo atualizado no próprio lugar</numerusform>
            <numerusform>%n arquivos atualizados no próprio lugar</numerusform>
        </translation>
    </message>
    <message>
        <source>No se escribió ningún archivo nuevo; las salidas están en %1.</source>
        <translation>Nenhum arquivo novo foi gravado; as saídas estão em %1.</translation>
    </message>
    <message numerus="yes">
        <source>No se pudo completar: %n archivo(s)</source>
        <translation>
            <numerusform>Não foi possível concluir: %n arquivo</numerusform>
            <numerusform>Não foi possível concluir: %n arquivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>_recortado</source>
        <extracomment>Added to a file&apos;s name (before the extension) to name its trimmed copy. Part of a file name: no spaces, no slash.</extracomment>
        <translation>_cortado</translation>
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
        <translation>audio_juntado</translation>
    </message>
</context>
<context>
    <name>PageParts</name>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo</numerusform>
            <numerusform>%n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (carpeta y subcarpetas)</source>
        <translation>%1 (pasta e subpastas)</translation>
    </message>
</context>
<context>
    <name>kelvanta::AboutDialog</name>
    <message>
        <source>Sitio web</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Soporte</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>Donaciones</source>
        <translation>Doações</translation>
    </message>
    <message>
        <source>Apoyar Kelvanta</source>
        <translation>Apoiar o Kelvanta</translation>
    </message>
    <message>
        <source>%1 Todos los derechos reservados.</source>
        <translation>%1 Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Acerca de %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>Versión %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.</source>
        <translation>Um aplicativo de desktop para converter, cortar, juntar e processar arquivos de áudio.</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>kelvanta::AudioDropZone</name>
    <message>
        <source>Elegir archivos</source>
        <translation>Escolher arquivos</translation>
    </message>
    <message>
        <source>Elegir archivo</source>
        <translation>Escolher arquivo</translation>
    </message>
</context>
<context>
    <name>kelvanta::BatchView</name>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation>ou clique para selecionar</translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Limpiar</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation>Adicionar pasta…</translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation>Adicionar arquivos…</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation>Remove da lista os arquivos selecionados (tecla Delete). Nada é apagado do disco.</translation>
    </message>
</context>
<context>
    <name>kelvanta::ConvertView</name>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation>Converta entre MP3, WAV, FLAC, AAC, OGG e mais.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Arraste arquivos de áudio aqui</translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation>Configurações de saída</translation>
    </message>
    <message>
        <source>Carpeta:</source>
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>Misma carpeta que el original</source>
        <translation>Mesma pasta do original</translation>
    </message>
    <message>
        <source>Sobrescribir archivos existentes</source>
        <translation>Substituir arquivos existentes</translation>
    </message>
    <message>
        <source>Convertir archivos</source>
        <translation>Converter arquivos</translation>
    </message>
    <message>
        <source>Ajustes guardados:</source>
        <translation>Ajustes salvos:</translation>
    </message>
    <message>
        <source>Elegir un ajuste…</source>
        <translation>Escolher um ajuste…</translation>
    </message>
    <message>
        <source>Nombre del ajuste</source>
        <translation>Nome do ajuste</translation>
    </message>
    <message>
        <source>Guardar ajuste</source>
        <translation>Salvar ajuste</translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>El FFmpeg instalado no puede escribir el formato del ajuste «%1».</source>
        <translation>O FFmpeg instalado não consegue gravar o formato do ajuste “%1”.</translation>
    </message>
    <message>
        <source>Ajuste «%1» aplicado.</source>
        <translation>Ajuste “%1” aplicado.</translation>
    </message>
    <message>
        <source>Escribe un nombre para guardar el ajuste.</source>
        <translation>Digite um nome para salvar o ajuste.</translation>
    </message>
    <message>
        <source>«%1» es un ajuste de la aplicación; elige otro nombre.</source>
        <translation>“%1” é um ajuste do próprio programa; escolha outro nome.</translation>
    </message>
    <message>
        <source>No se pudo guardar el ajuste «%1» en la configuración.</source>
        <translation>Não foi possível salvar o ajuste “%1” nas configurações.</translation>
    </message>
    <message>
        <source>Ajuste «%1» guardado.</source>
        <translation>Ajuste “%1” salvo.</translation>
    </message>
    <message>
        <source>Ajuste «%1» eliminado.</source>
        <translation>Ajuste “%1” excluído.</translation>
    </message>
    <message>
        <source>Omitir los ya convertidos</source>
        <translation>Pular os já convertidos</translation>
    </message>
    <message>
        <source>Un archivo cuya salida ya existe y es más reciente que él no se vuelve a convertir.</source>
        <translation>Um arquivo cuja saída já existe e é mais recente que ele não é convertido de novo.</translation>
    </message>
    <message>
        <source>Nombres desde etiquetas:</source>
        <translation>Nomes a partir das etiquetas:</translation>
    </message>
    <message>
        <source>Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} toma el primero que no esté vacío. Vacío: cada salida conserva el nombre de su original.</source>
        <translation>Campos: {artist}, {albumartist}, {album}, {title}, {track}, {disc}, {year}, {genre}, {stem}; {a|b} usa o primeiro que não estiver vazio. Vazio: cada saída mantém o nome do seu original.</translation>
    </message>
    <message>
        <source>Copiar las portadas de cada carpeta junto a sus salidas</source>
        <translation>Copiar as capas de cada pasta para junto das suas saídas</translation>
    </message>
    <message>
        <source>Las imágenes de portada de cada carpeta de origen (cover.jpg, folder.jpg, front.png...) se copian a la carpeta de sus salidas.</source>
        <translation>As imagens de capa de cada pasta de origem (cover.jpg, folder.jpg, front.png...) são copiadas para a pasta das suas saídas.</translation>
    </message>
    <message>
        <source>Así se llamarán las primeras salidas:</source>
        <translation>Assim se chamarão as primeiras saídas:</translation>
    </message>
    <message>
        <source>El patrón de nombres no es válido; corrígelo antes de guardar el ajuste.</source>
        <translation>O padrão de nomes não é válido; corrija-o antes de salvar o ajuste.</translation>
    </message>
    <message>
        <source>Junto al original</source>
        <translation>Junto ao original</translation>
    </message>
    <message>
        <source>Guarda cada archivo convertido en la carpeta de su original.</source>
        <translation>Salva cada arquivo convertido na pasta do seu original.</translation>
    </message>
    <message>
        <source>Elegir…</source>
        <translation>Escolher…</translation>
    </message>
    <message>
        <source>%1 (ya existe)</source>
        <translation>%1 (já existe)</translation>
    </message>
    <message>
        <source>Los archivos que ya existen se reemplazarán.</source>
        <translation>Os arquivos que já existem serão substituídos.</translation>
    </message>
    <message>
        <source>Los archivos que ya existen se dejarán como están si son más nuevos que su original; los demás se reemplazarán.</source>
        <translation>Os arquivos que já existem serão mantidos como estão se forem mais novos que o original; os demais serão substituídos.</translation>
    </message>
    <message>
        <source>Al convertir podrás reemplazar los archivos que ya existen, conservar ambos u omitirlos.</source>
        <translation>Ao converter, você poderá substituir os arquivos que já existem, manter ambos ou ignorá-los.</translation>
    </message>
</context>
<context>
    <name>kelvanta::EncoderSettingsWidget</name>
    <message>
        <source>Formato:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Modo:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Compresión:</source>
        <translation>Compressão:</translation>
    </message>
    <message>
        <source>Frecuencia:</source>
        <translation>Frequência:</translation>
    </message>
    <message>
        <source>Canales:</source>
        <translation>Canais:</translation>
    </message>
    <message>
        <source>Tasa de bits constante (CBR)</source>
        <translation>Taxa de bits constante (CBR)</translation>
    </message>
    <message>
        <source>Tasa de bits variable (VBR)</source>
        <translation>Taxa de bits variável (VBR)</translation>
    </message>
    <message>
        <source>V%1 (mejor calidad)</source>
        <translation>V%1 (melhor qualidade)</translation>
    </message>
    <message>
        <source>V%1 (archivo más pequeño)</source>
        <translation>V%1 (menor arquivo)</translation>
    </message>
    <message>
        <source>%1 (más rápido)</source>
        <translation>%1 (mais rápido)</translation>
    </message>
    <message>
        <source>%1 (archivo más pequeño)</source>
        <translation>%1 (menor arquivo)</translation>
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
        <translation>Estéreo</translation>
    </message>
</context>
<context>
    <name>kelvanta::ExtractView</name>
    <message>
        <source>Extraer audio</source>
        <translation>Extrair áudio</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation>Extraia a faixa de áudio de um vídeo.</translation>
    </message>
    <message>
        <source>Arrastra archivos de video aquí</source>
        <translation>Arraste arquivos de vídeo aqui</translation>
    </message>
    <message>
        <source>Configuración de salida</source>
        <translation>Configurações de saída</translation>
    </message>
    <message numerus="yes">
        <source>%n canal(es)</source>
        <translation>
            <numerusform>%n canal</numerusform>
            <numerusform>%n canais</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista de audio:</source>
        <translation>Faixa de áudio:</translation>
    </message>
    <message>
        <source>%1 · no se pudo leer</source>
        <translation>%1 · não foi possível ler</translation>
    </message>
    <message>
        <source>%1 · sin pista de audio</source>
        <translation>%1 · sem faixa de áudio</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n pista(s) de audio</source>
        <translation>
            <numerusform>%1 · %n faixa de áudio</numerusform>
            <numerusform>%1 · %n faixas de áudio</numerusform>
        </translation>
    </message>
    <message>
        <source>Pista %1: %2</source>
        <translation>Faixa %1: %2</translation>
    </message>
    <message>
        <source>Estos videos no tienen pista de audio y no se extraerá nada de ellos: %1</source>
        <translation>Estes vídeos não têm faixa de áudio, então nada será extraído deles: %1</translation>
    </message>
    <message>
        <source>La primera pista</source>
        <translation>A primeira faixa</translation>
    </message>
    <message>
        <source>Todas las pistas, cada una en su archivo</source>
        <translation>Todas as faixas, cada uma em seu próprio arquivo</translation>
    </message>
</context>
<context>
    <name>kelvanta::FFmpegNotice</name>
    <message>
        <source>⚠ No se encontró FFmpeg</source>
        <translation>⚠ O FFmpeg não foi encontrado</translation>
    </message>
    <message>
        <source>Las herramientas de audio necesitan FFmpeg, que no está instalado en este equipo o no está en el PATH. Los metadatos se pueden editar sin él.</source>
        <translation>As ferramentas de áudio precisam do FFmpeg, que não está instalado neste computador ou não está no PATH. Os metadados podem ser editados sem ele.</translation>
    </message>
    <message>
        <source>Esta herramienta necesita FFmpeg, que no está instalado en este equipo o no está en el PATH.</source>
        <translation>Esta ferramenta precisa do FFmpeg, que não está instalado neste computador ou não está no PATH.</translation>
    </message>
    <message>
        <source>En Debian o Ubuntu, instálalo con %1; en otros sistemas, descárgalo desde %2.</source>
        <translation>No Debian ou Ubuntu, instale-o com %1; em outros sistemas, baixe-o de %2.</translation>
    </message>
    <message>
        <source>Después, cierra Kelvanta Audio y vuelve a abrirlo: busca FFmpeg al iniciarse.</source>
        <translation>Depois, feche o Kelvanta Audio e abra-o novamente: ele procura o FFmpeg ao iniciar.</translation>
    </message>
</context>
<context>
    <name>kelvanta::HomeView</name>
    <message>
        <source>Convertir audio</source>
        <translation>Converter áudio</translation>
    </message>
    <message>
        <source>Convierte entre MP3, WAV, FLAC, AAC, OGG y más.</source>
        <translation>Converta entre MP3, WAV, FLAC, AAC, OGG e mais.</translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation>Cortar áudio</translation>
    </message>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation>Corte seus áudios com precisão.</translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation>Juntar áudios</translation>
    </message>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation>Combine vários áudios em um só.</translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation>Extrair áudio</translation>
    </message>
    <message>
        <source>Extrae la pista de audio de un video.</source>
        <translation>Extraia a faixa de áudio de um vídeo.</translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation>Ajustar volume</translation>
    </message>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation>Aumente, diminua ou normalize o volume.</translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation>Metadados</translation>
    </message>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation>Leia e edite as etiquetas dos seus arquivos.</translation>
    </message>
    <message>
        <source>TU ESPACIO DE AUDIO</source>
        <translation>SEU ESPAÇO DE ÁUDIO</translation>
    </message>
    <message>
        <source>Haz más con tu audio, sin complicaciones</source>
        <translation>Faça mais com seu áudio, sem complicações</translation>
    </message>
    <message>
        <source>Elige una herramienta o suelta un archivo para comenzar.</source>
        <translation>Escolha uma ferramenta ou solte um arquivo para começar.</translation>
    </message>
    <message>
        <source>Requiere FFmpeg instalado</source>
        <translation>Requer FFmpeg instalado</translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation>Arraste um arquivo de áudio aqui</translation>
    </message>
    <message>
        <source>Después podrás elegir qué quieres hacer con él</source>
        <translation>Depois escolha o que deseja fazer com ele</translation>
    </message>
    <message>
        <source>Comprobando la instalación de FFmpeg…</source>
        <translation>Verificando a instalação do FFmpeg…</translation>
    </message>
</context>
<context>
    <name>kelvanta::LoudnessChart</name>
    <message>
        <source>Objetivo: %1 LUFS</source>
        <translation>Alvo: %1 LUFS</translation>
    </message>
    <message>
        <source>Integrada: %1 LUFS · pico verdadero máximo: %2 dBTP</source>
        <translation>Integrada: %1 LUFS · pico real máximo: %2 dBTP</translation>
    </message>
    <message>
        <source>%1 · integrada: %2 LUFS · pico verdadero máximo: %3 dBTP</source>
        <translation>%1 · integrada: %2 LUFS · pico real máximo: %3 dBTP</translation>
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
        <translation>Início</translation>
    </message>
    <message>
        <source>Convertir audio</source>
        <translation>Converter áudio</translation>
    </message>
    <message>
        <source>Recortar audio</source>
        <translation>Cortar áudio</translation>
    </message>
    <message>
        <source>Unir audios</source>
        <translation>Juntar áudios</translation>
    </message>
    <message>
        <source>Extraer audio</source>
        <translation>Extrair áudio</translation>
    </message>
    <message>
        <source>Ajustar volumen</source>
        <translation>Ajustar volume</translation>
    </message>
    <message>
        <source>Metadatos</source>
        <translation>Metadados</translation>
    </message>
    <message>
        <source>Acerca de</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Archivos a la vez:</source>
        <translation>Arquivos de uma vez:</translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir %1. Ábrelo desde tu gestor de archivos; para abrirlo desde aquí hace falta xdg-utils.</source>
        <translation>A área de trabalho não conseguiu abrir %1. Abra-o pelo seu gerenciador de arquivos; para abri-lo daqui é preciso o xdg-utils.</translation>
    </message>
    <message>
        <source>El escritorio no pudo abrir la carpeta %1. Ábrela desde tu gestor de archivos; para abrirla desde aquí hace falta xdg-utils.</source>
        <translation>A área de trabalho não conseguiu abrir a pasta %1. Abra-a pelo seu gerenciador de arquivos; para abri-la daqui é preciso o xdg-utils.</translation>
    </message>
    <message>
        <source>Cuántos archivos de un lote se procesan al mismo tiempo (los archivos cortos de una conversión cuentan juntos como uno, porque un solo proceso de FFmpeg los convierte). Lo habitual es uno por núcleo del procesador.</source>
        <translation>Quantos arquivos de um lote são processados ao mesmo tempo (os arquivos curtos de uma conversão contam juntos como um, pois um só processo do FFmpeg os converte). O habitual é um por núcleo do processador.</translation>
    </message>
</context>
<context>
    <name>kelvanta::MergeView</name>
    <message>
        <source>Combina varios audios en uno solo.</source>
        <translation>Combine vários áudios em um só.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Arraste arquivos de áudio aqui</translation>
    </message>
    <message>
        <source>Agrega al menos dos archivos de audio</source>
        <translation>Adicione pelo menos dois arquivos de áudio</translation>
    </message>
    <message>
        <source>Subir</source>
        <translation>Mover para cima</translation>
    </message>
    <message>
        <source>Bajar</source>
        <translation>Mover para baixo</translation>
    </message>
    <message>
        <source>Eliminar</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Limpiar lista</source>
        <translation>Limpar lista</translation>
    </message>
    <message>
        <source>Unir archivos</source>
        <translation>Juntar arquivos</translation>
    </message>
    <message>
        <source>Duración total estimada: %1</source>
        <translation>Duração total estimada: %1</translation>
    </message>
    <message>
        <source>Añadir archivos</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>Duración total estimada: %1 (calculando…)</source>
        <translation>Duração total estimada: %1 (calculando…)</translation>
    </message>
    <message numerus="yes">
        <source>Duración total estimada: %1, sin contar %n archivo(s) cuya duración no se pudo leer</source>
        <translation>
            <numerusform>Duração total estimada: %1, sem contar %n arquivo cuja duração não pôde ser lida</numerusform>
            <numerusform>Duração total estimada: %1, sem contar %n arquivos cuja duração não pôde ser lida</numerusform>
        </translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Qualidade:</translation>
    </message>
</context>
<context>
    <name>kelvanta::MetadataView</name>
    <message>
        <source>Lee y edita las etiquetas de tus archivos.</source>
        <translation>Leia e edite as etiquetas dos seus arquivos.</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Artista</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Álbum</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Género</source>
        <translation>Gênero</translation>
    </message>
    <message>
        <source>Año</source>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Pista</source>
        <translation>Faixa</translation>
    </message>
    <message>
        <source>Guardar metadatos</source>
        <translation>Salvar metadados</translation>
    </message>
    <message>
        <source>Artista del álbum</source>
        <translation>Artista do álbum</translation>
    </message>
    <message>
        <source>Comentario</source>
        <translation>Comentário</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Arraste arquivos de áudio para cá</translation>
    </message>
    <message>
        <source>Selecciona uno o varios archivos para ver sus metadatos</source>
        <translation>Selecione um ou mais arquivos para ver seus metadados</translation>
    </message>
    <message>
        <source>Elegir otros archivos…</source>
        <translation>Escolher outros arquivos…</translation>
    </message>
    <message>
        <source>Carátula</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Cambiar carátula…</source>
        <translation>Trocar capa…</translation>
    </message>
    <message>
        <source>Quitar carátula</source>
        <translation>Remover capa</translation>
    </message>
    <message>
        <source>(varios valores)</source>
        <translation>(vários valores)</translation>
    </message>
    <message>
        <source>Leyendo etiquetas…</source>
        <translation>Lendo as etiquetas…</translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer las etiquetas de %n archivo(s).</source>
        <translation>
            <numerusform>Não foi possível ler as etiquetas de %n arquivo.</numerusform>
            <numerusform>Não foi possível ler as etiquetas de %n arquivos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Sin carátula</source>
        <translation>Sem capa</translation>
    </message>
    <message>
        <source>(varias carátulas)</source>
        <translation>(várias capas)</translation>
    </message>
    <message>
        <source>Carátula sin vista previa</source>
        <translation>Capa sem pré-visualização</translation>
    </message>
    <message>
        <source>Algunos de estos archivos no admiten carátula.</source>
        <translation>Alguns destes arquivos não suportam capa.</translation>
    </message>
    <message>
        <source>Este formato no admite carátula.</source>
        <translation>Este formato não suporta capa.</translation>
    </message>
    <message>
        <source>Estos formatos no admiten carátula.</source>
        <translation>Estes formatos não suportam capa.</translation>
    </message>
    <message>
        <source>Añadir carpeta…</source>
        <translation>Adicionar pasta…</translation>
    </message>
    <message>
        <source>Añadir archivos…</source>
        <translation>Adicionar arquivos…</translation>
    </message>
    <message>
        <source>Quitar</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Quita de la lista los archivos seleccionados (tecla Supr). No se borra nada del disco.</source>
        <translation>Remove da lista os arquivos selecionados (tecla Delete). Nada é apagado do disco.</translation>
    </message>
</context>
<context>
    <name>kelvanta::OperationController</name>
    <message>
        <source>Error desconocido</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>FFmpeg no está disponible. Instálalo y reinicia la aplicación.</source>
        <translation>O FFmpeg não está disponível. Instale-o e reinicie o aplicativo.</translation>
    </message>
    <message>
        <source>Preparando...</source>
        <translation>Preparando...</translation>
    </message>
    <message>
        <source>Ya existe un archivo con este nombre:
%1

¿Quieres reemplazarlo?</source>
        <translation>Já existe um arquivo com este nome:
%1

Deseja substituí-lo?</translation>
    </message>
    <message>
        <source>Reemplazar archivo</source>
        <translation>Substituir arquivo</translation>
    </message>
    <message numerus="yes">
        <source>… y %n más</source>
        <translation>
            <numerusform>… e mais %n</numerusform>
            <numerusform>… e mais %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s):

%1

¿Quieres reemplazarlos?</source>
        <translation>
            <numerusform>Já existe %n arquivo:

%1

Deseja substituí-lo?</numerusform>
            <numerusform>Já existem %n arquivos:

%1

Deseja substituí-los?</numerusform>
        </translation>
    </message>
    <message>
        <source>Reemplazar archivos</source>
        <translation>Substituir arquivos</translation>
    </message>
    <message>
        <source>Convirtiendo audio</source>
        <translation>Convertendo áudio</translation>
    </message>
    <message numerus="yes">
        <source>%n archivo(s)</source>
        <translation>
            <numerusform>%n arquivo</numerusform>
            <numerusform>%n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Guardar audio recortado</source>
        <translation>Salvar áudio cortado</translation>
    </message>
    <message>
        <source>Recortando audio</source>
        <translation>Cortando áudio</translation>
    </message>
    <message>
        <source>Archivos insuficientes</source>
        <translation>Arquivos insuficientes</translation>
    </message>
    <message>
        <source>Selecciona al menos 2 archivos</source>
        <translation>Selecione pelo menos 2 arquivos</translation>
    </message>
    <message>
        <source>Guardar audio unido</source>
        <translation>Salvar áudio unido</translation>
    </message>
    <message>
        <source>Uniendo audios</source>
        <translation>Unindo áudios</translation>
    </message>
    <message>
        <source>Carpeta de salida</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Extrayendo audio</source>
        <translation>Extraindo áudio</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <translation>
            <numerusform>%n vídeo</numerusform>
            <numerusform>%n vídeos</numerusform>
        </translation>
    </message>
    <message>
        <source>Ajustando volumen</source>
        <translation>Ajustando o volume</translation>
    </message>
    <message>
        <source>Guardando metadatos</source>
        <translation>Salvando metadados</translation>
    </message>
    <message>
        <source>No se puede usar esta imagen como carátula:
%1</source>
        <translation>Esta imagem não pode ser usada como capa:
%1</translation>
    </message>
    <message>
        <source>Todavía se está comprobando FFmpeg. Inténtalo de nuevo en unos segundos.</source>
        <translation>O FFmpeg ainda está sendo verificado. Tente novamente em alguns segundos.</translation>
    </message>
    <message>
        <source>Escribiendo etiquetas ReplayGain</source>
        <translation>Gravando etiquetas ReplayGain</translation>
    </message>
    <message>
        <source>Audio %1 (*%2)</source>
        <translation>Áudio %1 (*%2)</translation>
    </message>
    <message numerus="yes">
        <source>Se copiaron %n portada(s) junto a las salidas.</source>
        <translation>
            <numerusform>%n capa foi copiada para junto das saídas.</numerusform>
            <numerusform>%n capas foram copiadas para junto das saídas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ya existen %n archivo(s) con el nombre de una salida:

%1

Lo que elijas vale para todos los de esta conversión.</source>
        <translation>
            <numerusform>%n arquivo já tem o nome de uma saída:

%1

O que você escolher vale para todos eles nesta conversão.</numerusform>
            <numerusform>%n arquivos já têm o nome de uma saída:

%1

O que você escolher vale para todos eles nesta conversão.</numerusform>
        </translation>
    </message>
    <message>
        <source>Las salidas ya existen</source>
        <translation>As saídas já existem</translation>
    </message>
    <message numerus="yes">
        <source>No se extrajo nada de %n video(s) sin pista de audio: %1.</source>
        <translation>
            <numerusform>Nada foi extraído de %n vídeo sem faixa de áudio: %1.</numerusform>
            <numerusform>Nada foi extraído de %n vídeos sem faixa de áudio: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Analizando sonoridad</source>
        <translation>Analisando a sonoridade</translation>
    </message>
</context>
<context>
    <name>kelvanta::ProgressPanel</name>
    <message>
        <source>Preparando</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Procesando</source>
        <translation>Processando</translation>
    </message>
    <message>
        <source>Completado</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Preparando…</source>
        <translation>Preparando…</translation>
    </message>
    <message>
        <source>Preparando la operación…</source>
        <translation>Preparando tudo…</translation>
    </message>
    <message>
        <source>Operación</source>
        <translation>Operação</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Abrir resultado</source>
        <translation>Abrir resultado</translation>
    </message>
    <message>
        <source>Abrir carpeta</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>Nueva operación</source>
        <translation>Nova operação</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Ocultar los archivos con error</source>
        <translation>Ocultar os arquivos com erro</translation>
    </message>
    <message numerus="yes">
        <source>Ver los %n archivo(s) con error</source>
        <translation>
            <numerusform>Ver o %n arquivo com erro</numerusform>
            <numerusform>Ver os %n arquivos com erro</numerusform>
        </translation>
    </message>
    <message>
        <source>Completado con errores</source>
        <translation>Concluído com erros</translation>
    </message>
</context>
<context>
    <name>kelvanta::QtOperationDialogs</name>
    <message>
        <source>Reemplazar</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Conservar ambos</source>
        <translation>Manter ambos</translation>
    </message>
    <message>
        <source>Omitir</source>
        <translation>Ignorar</translation>
    </message>
</context>
<context>
    <name>kelvanta::TrimView</name>
    <message>
        <source>Recorta tus audios con precisión.</source>
        <translation>Corte seus áudios com precisão.</translation>
    </message>
    <message>
        <source>Arrastra un archivo de audio aquí</source>
        <translation>Arraste um arquivo de áudio aqui</translation>
    </message>
    <message>
        <source>o haz clic para seleccionar</source>
        <translation>ou clique para selecionar</translation>
    </message>
    <message>
        <source>Archivo: %1</source>
        <translation>Arquivo: %1</translation>
    </message>
    <message>
        <source>Tiempo inicial:</source>
        <translation>Tempo inicial:</translation>
    </message>
    <message>
        <source>Tiempo final:</source>
        <translation>Tempo final:</translation>
    </message>
    <message>
        <source>Formato:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Calidad:</source>
        <translation>Qualidade:</translation>
    </message>
    <message>
        <source>Recortar archivo</source>
        <translation>Cortar arquivo</translation>
    </message>
    <message>
        <source>Elegir otro archivo</source>
        <translation>Escolher outro arquivo</translation>
    </message>
    <message>
        <source>p. ej. 1:23.5</source>
        <translation>p. ex. 1:23.5</translation>
    </message>
    <message>
        <source>Duración del archivo: calculando…</source>
        <translation>Duração do arquivo: calculando…</translation>
    </message>
    <message>
        <source>Duración del archivo: %1</source>
        <translation>Duração do arquivo: %1</translation>
    </message>
    <message>
        <source>No se pudo leer la duración del archivo.</source>
        <translation>Não foi possível ler a duração do arquivo.</translation>
    </message>
    <message>
        <source>Leyendo la forma de onda…</source>
        <translation>Lendo a forma de onda…</translation>
    </message>
    <message>
        <source>No se pudo leer la forma de onda de este archivo.</source>
        <translation>Não foi possível ler a forma de onda deste arquivo.</translation>
    </message>
    <message>
        <source>Escribe el tiempo inicial, por ejemplo 0:00 o 1:23.5.</source>
        <translation>Digite o tempo inicial, por exemplo 0:00 ou 1:23.5.</translation>
    </message>
    <message>
        <source>El tiempo inicial no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation>O tempo inicial não é um tempo válido. Escreva-o como 1:23.5, 83.5 ou 1:02:03.25.</translation>
    </message>
    <message>
        <source>El tiempo inicial no puede ser negativo.</source>
        <translation>O tempo inicial não pode ser negativo.</translation>
    </message>
    <message>
        <source>Escribe el tiempo final, por ejemplo 1:23.5.</source>
        <translation>Digite o tempo final, por exemplo 1:23.5.</translation>
    </message>
    <message>
        <source>El tiempo final no es un tiempo válido. Escríbelo como 1:23.5, 83.5 o 1:02:03.25.</source>
        <translation>O tempo final não é um tempo válido. Escreva-o como 1:23.5, 83.5 ou 1:02:03.25.</translation>
    </message>
    <message>
        <source>El tiempo final no puede ser negativo.</source>
        <translation>O tempo final não pode ser negativo.</translation>
    </message>
    <message>
        <source>El tiempo inicial debe ser anterior al final del archivo (%1).</source>
        <translation>O tempo inicial deve ser anterior ao fim do arquivo (%1).</translation>
    </message>
    <message>
        <source>El tiempo final debe ser posterior al tiempo inicial.</source>
        <translation>O tempo final deve ser posterior ao tempo inicial.</translation>
    </message>
    <message>
        <source>El tiempo final pasa del final del archivo: el recorte termina al final del archivo (%1).</source>
        <translation>O tempo final passa do fim do arquivo: o corte termina no fim do arquivo (%1).</translation>
    </message>
    <message>
        <source>Duración del recorte: %1</source>
        <translation>Duração do corte: %1</translation>
    </message>
    <message>
        <source>Duración del recorte: sin calcular hasta que los tiempos sean válidos.</source>
        <translation>Duração do corte: não calculada até que os tempos sejam válidos.</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Reproducir selección</source>
        <translation>Reproduzir seleção</translation>
    </message>
    <message>
        <source>No hay ninguna salida de audio en este equipo: no se puede reproducir la selección.</source>
        <translation>Este computador não tem nenhuma saída de áudio: não é possível reproduzir a seleção.</translation>
    </message>
    <message>
        <source>No se pudo reproducir la selección: %1</source>
        <translation>Não foi possível reproduzir a seleção: %1</translation>
    </message>
</context>
<context>
    <name>kelvanta::VolumeView</name>
    <message>
        <source>Aumenta, reduce o normaliza el volumen.</source>
        <translation>Aumente, diminua ou normalize o volume.</translation>
    </message>
    <message>
        <source>Arrastra archivos de audio aquí</source>
        <translation>Arraste arquivos de áudio aqui</translation>
    </message>
    <message>
        <source>Configuración de volumen</source>
        <translation>Configurações de volume</translation>
    </message>
    <message>
        <source>Aplicar ajuste</source>
        <translation>Aplicar ajuste</translation>
    </message>
    <message>
        <source>Normalizar volumen (recomendado)</source>
        <translation>Normalizar volume (recomendado)</translation>
    </message>
    <message>
        <source>Ajusta el volumen al nivel objetivo sin distorsión</source>
        <translation>Ajusta o volume ao nível alvo sem distorção</translation>
    </message>
    <message>
        <source>Ganancia (dB):</source>
        <translation>Ganho (dB):</translation>
    </message>
    <message>
        <source>Amplificación: aumenta o reduce el volumen una cantidad fija.
Normalización: ajusta el volumen al nivel objetivo automáticamente.</source>
        <translation>Amplificação: aumenta ou diminui o volume em uma quantidade fixa.
Normalização: ajusta o volume ao nível alvo automaticamente.</translation>
    </message>
    <message>
        <source>Objetivo de sonoridad:</source>
        <translation>Alvo de volume:</translation>
    </message>
    <message>
        <source>−14 LUFS: plataformas de streaming</source>
        <translation>−14 LUFS: plataformas de streaming</translation>
    </message>
    <message>
        <source>−16 LUFS: pódcasts (recomendado)</source>
        <translation>−16 LUFS: podcasts (recomendado)</translation>
    </message>
    <message>
        <source>−23 LUFS: radio y televisión</source>
        <translation>−23 LUFS: rádio e televisão</translation>
    </message>
    <message>
        <source>Conserva las diferencias de sonoridad entre los archivos, como en un disco.</source>
        <translation>Mantém as diferenças de volume entre os arquivos, como num disco.</translation>
    </message>
    <message>
        <source>Solo etiquetas ReplayGain (el audio no se modifica)</source>
        <translation>Apenas etiquetas ReplayGain (o áudio não é modificado)</translation>
    </message>
    <message>
        <source>Mide cada archivo y escribe en él las etiquetas ReplayGain 2.0 que los reproductores usan para ajustar el volumen, sin crear un archivo nuevo.</source>
        <translation>Mede cada arquivo e grava nele as etiquetas ReplayGain 2.0 que os reprodutores usam para ajustar o volume, sem criar um arquivo novo.</translation>
    </message>
    <message>
        <source>Cambiar el volumen una cantidad fija</source>
        <translation>Alterar o volume em uma quantidade fixa</translation>
    </message>
    <message>
        <source>Guardar análisis</source>
        <translation>Salvar análise</translation>
    </message>
    <message>
        <source>Valores separados por comas (*.csv)</source>
        <translation>Valores separados por vírgulas (*.csv)</translation>
    </message>
    <message>
        <source>Techo de pico verdadero (dBTP):</source>
        <translation>Teto de pico real (dBTP):</translation>
    </message>
    <message>
        <source>Limitar picos verdaderos</source>
        <translation>Limitar picos reais</translation>
    </message>
    <message>
        <source>Si la ganancia llevaría los picos por encima del techo, un limitador los contiene; sin él, la ganancia se queda en el techo y el objetivo no se alcanza.</source>
        <translation>Se o ganho levaria os picos acima do teto, um limitador os contém; sem ele, o ganho para no teto e o alvo não é alcançado.</translation>
    </message>
    <message>
        <source>Volver a escribir etiquetas existentes</source>
        <translation>Reescrever etiquetas existentes</translation>
    </message>
    <message>
        <source>Álbumes:</source>
        <translation>Álbuns:</translation>
    </message>
    <message>
        <source>Por carpeta</source>
        <translation>Por pasta</translation>
    </message>
    <message>
        <source>Por etiqueta de álbum</source>
        <translation>Pela etiqueta de álbum</translation>
    </message>
    <message>
        <source>Todos juntos</source>
        <translation>Todos juntos</translation>
    </message>
    <message>
        <source>Análisis de sonoridad</source>
        <translation>Análise de sonoridade</translation>
    </message>
    <message>
        <source>Analizar</source>
        <translation>Analisar</translation>
    </message>
    <message>
        <source>Mide la sonoridad de los archivos de la lista sin modificarlos.</source>
        <translation>Mede a sonoridade dos arquivos da lista sem modificá-los.</translation>
    </message>
    <message>
        <source>Guardar CSV…</source>
        <translation>Salvar CSV…</translation>
    </message>
    <message>
        <source>Archivo o álbum</source>
        <translation>Arquivo ou álbum</translation>
    </message>
    <message>
        <source>Integrada (LUFS)</source>
        <translation>Integrada (LUFS)</translation>
    </message>
    <message>
        <source>Rango (LU)</source>
        <translation>Faixa (LU)</translation>
    </message>
    <message>
        <source>Pico verdadero (dBTP)</source>
        <translation>Pico real (dBTP)</translation>
    </message>
    <message>
        <source>Pico de muestra (dBFS)</source>
        <translation>Pico de amostra (dBFS)</translation>
    </message>
    <message>
        <source>Duración</source>
        <translation>Duração</translation>
    </message>
    <message numerus="yes">
        <source>Álbum «%1» (%n archivo(s))</source>
        <translation>
            <numerusform>Álbum “%1” (%n arquivo)</numerusform>
            <numerusform>Álbum “%1” (%n arquivos)</numerusform>
        </translation>
    </message>
    <message>
        <source>Análisis guardado en %1.</source>
        <translation>Análise salva em %1.</translation>
    </message>
    <message>
        <source>No se pudo guardar el análisis en %1.</source>
        <translation>Não foi possível salvar a análise em %1.</translation>
    </message>
    <message>
        <source>Elige un archivo en la tabla para ver su sonoridad a lo largo del tiempo.</source>
        <translation>Escolha um arquivo na tabela para ver a sonoridade dele ao longo do tempo.</translation>
    </message>
    <message>
        <source>Un álbum no tiene curva propia: elige uno de sus archivos.</source>
        <translation>Um álbum não tem curva própria: escolha um dos arquivos dele.</translation>
    </message>
    <message>
        <source>El archivo dura menos de 3 segundos: no hay sonoridad a corto plazo que dibujar.</source>
        <translation>O arquivo dura menos de 3 segundos: não há sonoridade de curto prazo para desenhar.</translation>
    </message>
    <message>
        <source>Antes</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>Después</source>
        <translation>Depois</translation>
    </message>
    <message numerus="yes">
        <source>Todos los archivos juntos (%n)</source>
        <translation>
            <numerusform>Todos os arquivos juntos (%n)</numerusform>
            <numerusform>Todos os arquivos juntos (%n)</numerusform>
        </translation>
    </message>
    <message>
        <source>Modo álbum: la misma ganancia para todos los archivos de cada álbum</source>
        <translation>Modo álbum: o mesmo ganho para todos os arquivos de cada álbum</translation>
    </message>
</context>
<context>
    <name>kelvanta::WalkStatus</name>
    <message numerus="yes">
        <source>%n archivo(s) de audio encontrado(s)…</source>
        <translation>
            <numerusform>%n arquivo de áudio encontrado…</numerusform>
            <numerusform>%n arquivos de áudio encontrados…</numerusform>
        </translation>
    </message>
    <message>
        <source>No se encontró ningún archivo de audio en la carpeta.</source>
        <translation>Nenhum arquivo de áudio foi encontrado na pasta.</translation>
    </message>
    <message numerus="yes">
        <source>No se pudieron leer %n elemento(s) de la carpeta; se pasaron por alto.</source>
        <translation>
            <numerusform>Não foi possível ler %n item da pasta; ele foi ignorado.</numerusform>
            <numerusform>Não foi possível ler %n itens da pasta; eles foram ignorados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kelvanta::WaveformView</name>
    <message>
        <source>Selección del recorte</source>
        <translation>Seleção do corte</translation>
    </message>
    <message>
        <source>Arrastre los extremos, o use Tab para elegir el inicio o el final y las flechas para moverlo.</source>
        <translation>Arraste as extremidades, ou use Tab para escolher o início ou o fim e as setas para movê-lo.</translation>
    </message>
</context>
</TS>
