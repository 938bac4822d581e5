// Translation of single texts, the language setting, the tables' contents and
// the in-place translation of widget trees.

#include "ui/i18n.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <string_view>

using namespace kelvanta;

namespace {

QString text_of(std::u16string_view view)
{
    return QStringView(view).toString();
}

// Every Spanish text the interface looks up, as the product lists them.
constexpr std::u16string_view LISTED_KEYS[] = {
    u"Edita y transforma tu audio sin complicaciones.",
    u"Inicio",
    u"Convertir audio",
    u"Recortar audio",
    u"Unir audios",
    u"Extraer audio",
    u"Ajustar volumen",
    u"Metadatos",
    u"Acerca de",
    u"Acerca de Kelvanta Audio",
    u"Versión 1.0.0",
    u"Cerrar",
    u"Una aplicación de escritorio para convertir, recortar, unir y procesar archivos de audio.",
    u"TU ESPACIO DE AUDIO",
    u"Haz más con tu audio, sin complicaciones",
    u"Elige una herramienta o suelta un archivo para comenzar.",
    u"Convierte entre MP3, WAV, FLAC, AAC, OGG y más.",
    u"Recorta tus audios con precisión.",
    u"Combina varios audios en uno solo.",
    u"Extrae la pista de audio de un video.",
    u"Aumenta, reduce o normaliza el volumen.",
    u"Lee y edita las etiquetas de tus archivos.",
    u"Arrastra un archivo de audio aquí",
    u"Después podrás elegir qué quieres hacer con él",
    u"Elegir archivos",
    u"Elegir archivo",
    u"Arrastra archivos de audio aquí",
    u"Arrastra archivos de video aquí",
    u"o haz clic para seleccionar",
    u"Selecciona un archivo para ver sus metadatos",
    u"Limpiar",
    u"Configuración de salida",
    u"Configuración de volumen",
    u"Formato:",
    u"Calidad:",
    u"Frecuencia:",
    u"Canales:",
    u"Carpeta:",
    u"Elegir...",
    u"Tiempo inicial:",
    u"Tiempo final:",
    u"Ganancia (dB):",
    u"Normalizar volumen (recomendado)",
    u"Amplificación: aumenta o reduce el volumen una cantidad fija.",
    u"Normalización: ajusta el volumen al nivel objetivo automáticamente.",
    u"⚠ FFmpeg no encontrado",
    u"Las operaciones de audio requieren FFmpeg instalado en el sistema.",
    u"Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH.",
    u"Requiere FFmpeg instalado",
    u"Convertir",
    u"Formato de salida",
    u"Calidad",
    u"Frecuencia de muestreo",
    u"Canales",
    u"Mono",
    u"Estéreo",
    u"Original",
    u"Carpeta de salida",
    u"Elegir carpeta",
    u"Patrón de nombres",
    u"Sobrescribir archivos existentes",
    u"Convertir archivos",
    u"No hay archivos para convertir",
    u"Agrega archivos de audio para comenzar",
    u"Recortar",
    u"Tiempo inicial",
    u"Tiempo final",
    u"Duración original",
    u"Duración del recorte",
    u"Vista previa",
    u"Recortar archivo",
    u"Selecciona un archivo de audio",
    u"El tiempo final debe ser mayor que el inicial",
    u"Unir",
    u"Agregar archivos",
    u"Subir",
    u"Bajar",
    u"Eliminar",
    u"Limpiar lista",
    u"Duración total estimada",
    u"Duración total estimada: 0:00",
    u"Duración total estimada: …",
    u"Unir archivos",
    u"Agrega al menos dos archivos de audio",
    u"Puedes arrastrar los archivos para ordenarlos",
    u"Extraer",
    u"Extraer audio del video",
    u"Pista de audio",
    u"Selecciona un archivo de video",
    u"Este video no contiene pistas de audio",
    u"Ajustar",
    u"Ganancia (dB)",
    u"Porcentaje",
    u"Normalizar",
    u"Amplificación",
    u"La amplificación aumenta o reduce el volumen un cantidad fija.",
    u"La normalización ajusta el volumen al nivel objetivo.",
    u"Advertencia: el resultado podría saturarse.",
    u"Aplicar ajuste",
    u"Título",
    u"Artista",
    u"Álbum",
    u"Género",
    u"Año",
    u"Pista",
    u"Carátula",
    u"Sin carátula",
    u"Elegir imagen",
    u"Guardar metadatos",
    u"Este formato no soporta metadatos",
    u"Aplicar a todos los archivos",
    u"Operación",
    u"Preparando…",
    u"Preparando la operación…",
    u"Procesando",
    u"Completado",
    u"Cancelado",
    u"Error",
    u"Cancelar",
    u"Abrir resultado",
    u"Abrir carpeta",
    u"Nueva operación",
    u"Reemplazar archivo",
    u"Ya existe un archivo con este nombre.\n\n¿Quieres reemplazarlo?",
    u"Seleccionar carpeta de salida",
    u"Guardar archivo",
    u"Seleccionar archivo de audio",
    u"Seleccionar archivo de video",
    u"Archivos de audio",
    u"Archivos de video",
    u"Todos los archivos soportados",
    u"FFmpeg no está disponible",
    u"Instala FFmpeg para usar esta aplicación",
    u"Archivo no encontrado",
    u"No se pudo completar la operación",
    u"Operación cancelada",
    u"Conversión completada",
    u"Recorte completado",
    u"Unión completada",
    u"Extracción completada",
    u"Volumen ajustado",
    u"Metadatos actualizados",
    u"archivo(s)",
    u"Completados:",
    u"Fallidos:",
};

struct GivenValues {
    std::u16string_view key;
    std::u16string_view en;
    std::u16string_view pt;
};

// Rows whose wording is fixed by the product rather than left to translators.
constexpr GivenValues GIVEN_VALUES[] = {
    {u"Edita y transforma tu audio sin complicaciones.", u"Edit and transform your audio without the hassle.", u"Edite e transforme seu áudio sem complicações."},
    {u"Inicio", u"Home", u"Início"},
    {u"Convertir audio", u"Convert audio", u"Converter áudio"},
    {u"Recortar audio", u"Trim audio", u"Cortar áudio"},
    {u"Unir audios", u"Merge audio", u"Juntar áudios"},
    {u"Extraer audio", u"Extract audio", u"Extrair áudio"},
    {u"Ajustar volumen", u"Adjust volume", u"Ajustar volume"},
    {u"Metadatos", u"Metadata", u"Metadados"},
    {u"Acerca de", u"About", u"Sobre"},
    {u"Acerca de Kelvanta Audio", u"About Kelvanta Audio", u"Sobre o Kelvanta Audio"},
    {u"Versión 1.0.0", u"Version 1.0.0", u"Versão 1.0.0"},
    {u"TU ESPACIO DE AUDIO", u"YOUR AUDIO WORKSPACE", u"SEU ESPAÇO DE ÁUDIO"},
    {u"Después podrás elegir qué quieres hacer con él", u"Then choose what you want to do with it", u"Depois escolha o que deseja fazer com ele"},
    {u"Elegir archivo", u"Choose a file", u"Escolher arquivo"},
    {u"Formato:", u"Format:", u"Formato:"},
    {u"Frecuencia:", u"Sample rate:", u"Frequência:"},
    {u"Carpeta:", u"Folder:", u"Pasta:"},
    {u"Ganancia (dB):", u"Gain (dB):", u"Ganho (dB):"},
    {u"Elegir...", u"Choose…", u"Escolher…"},
    {u"⚠ FFmpeg no encontrado", u"⚠ FFmpeg not found", u"⚠ FFmpeg não encontrado"},
    {u"Las operaciones de audio requieren FFmpeg instalado en el sistema.", u"Audio operations require FFmpeg to be installed.", u"As operações de áudio requerem o FFmpeg instalado."},
    {u"Requiere FFmpeg instalado", u"Requires FFmpeg", u"Requer FFmpeg instalado"},
    {u"Estéreo", u"Stereo", u"Estéreo"},
    {u"Sobrescribir archivos existentes", u"Overwrite existing files", u"Substituir arquivos existentes"},
    {u"Subir", u"Move up", u"Mover para cima"},
    {u"Bajar", u"Move down", u"Mover para baixo"},
    {u"Duración total estimada: …", u"Estimated total duration: …", u"Duração total estimada: …"},
    {u"La amplificación aumenta o reduce el volumen un cantidad fija.", u"Amplification increases or decreases the volume by a fixed amount.", u"A amplificação aumenta ou diminui o volume em uma quantidade fixa."},
    {u"Advertencia: el resultado podría saturarse.", u"Warning: the output may clip.", u"Aviso: o resultado pode distorcer."},
    {u"Carátula", u"Cover art", u"Capa"},
    {u"Operación", u"Operation", u"Operação"},
    {u"Preparando…", u"Preparing…", u"Preparando…"},
    {u"Preparando la operación…", u"Getting everything ready…", u"Preparando tudo…"},
    {u"Procesando", u"Processing", u"Processando"},
    {u"Completado", u"Done", u"Concluído"},
    {u"Cancelado", u"Cancelled", u"Cancelado"},
    {u"Error", u"Error", u"Erro"},
    {u"Abrir carpeta", u"Open folder", u"Abrir pasta"},
    {u"Reemplazar archivo", u"Replace file", u"Substituir arquivo"},
    {u"Archivos de audio", u"Audio files", u"Arquivos de áudio"},
    {u"Operación cancelada", u"Operation cancelled", u"Operação cancelada"},
    {u"Recorte completado", u"Trim complete", u"Corte concluído"},
    {u"archivo(s)", u"file(s)", u"arquivo(s)"},
    {u"Completados:", u"Completed:", u"Concluídos:"},
    {u"Fallidos:", u"Failed:", u"Falhas:"},
    {u"Ya existe un archivo con este nombre.\n\n¿Quieres reemplazarlo?",
     u"A file with this name already exists.\n\nDo you want to replace it?",
     u"Já existe um arquivo com este nome.\n\nDeseja substituí-lo?"},
    {u"Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH.",
     u"Download it from https://ffmpeg.org/download.html and add it to PATH.",
     u"Baixe em https://ffmpeg.org/download.html e adicione ao PATH."},
};

QSettings language_store()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

}  // namespace

class TestI18n : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        language_store().clear();
    }

    void cleanupTestCase()
    {
        language_store().clear();
    }

    void translate_applies_table_line_and_digit_rules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");

        auto row = [](const char *name, const char16_t *text, const char *code, const char16_t *expected) {
            QTest::newRow(name) << QString::fromUtf16(text) << QString::fromLatin1(code)
                                << QString::fromUtf16(expected);
        };

        // Spanish is the source language: nothing changes, not even other languages' words.
        row("es leaves a key unchanged", u"Completado", "es", u"Completado");
        row("es leaves English unchanged", u"Open folder", "es", u"Open folder");
        row("es leaves digit texts unchanged", u"3 archivos", "es", u"3 archivos");

        // Whole, exact keys.
        row("key en", u"Completado", "en", u"Done");
        row("key pt", u"Completado", "pt", u"Concluído");
        row("key equal to its value pt", u"Estéreo", "pt", u"Estéreo");
        row("three full stops is a key", u"Elegir...", "en", u"Choose…");
        row("ellipsis variant of Elegir is no key", u"Elegir…", "en", u"Elegir…");
        row("Preparando with three full stops is no key en", u"Preparando...", "en", u"Preparando...");
        row("Preparando with three full stops is no key pt", u"Preparando...", "pt", u"Preparando...");
        row("Preparando with ellipsis is a key", u"Preparando…", "en", u"Preparing…");
        row("Formato with colon is a key", u"Formato:", "en", u"Format:");
        row("Formato de salida is its own key", u"Formato de salida", "en", u"Output format");
        row("Formato alone is no key", u"Formato", "en", u"Formato");
        row("lookup is case-sensitive", u"inicio", "en", u"inicio");
        row("surrounding space defeats the lookup", u"Inicio ", "en", u"Inicio ");
        row("key with digits wins over the digit rule", u"Versión 1.0.0", "en", u"Version 1.0.0");
        row("key with a zero duration", u"Duración total estimada: 0:00", "pt", u"Duração total estimada: 0:00");
        row("archivo(s) alone is a key pt", u"archivo(s)", "pt", u"arquivo(s)");
        row("text not in the table stays Spanish", u"Texto sin traducción", "en", u"Texto sin traducción");

        // Line rule.
        row("multi-line key looked up whole en", u"Ya existe un archivo con este nombre.\n\n¿Quieres reemplazarlo?", "en",
            u"A file with this name already exists.\n\nDo you want to replace it?");
        row("two-line notice translated line by line",
            u"Las operaciones de audio requieren FFmpeg instalado en el sistema.\n"
            u"Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH.",
            "en",
            u"Audio operations require FFmpeg to be installed.\n"
            u"Download it from https://ffmpeg.org/download.html and add it to PATH.");
        row("line that is no key stays Spanish", u"Inicio\nTexto libre", "pt", u"Início\nTexto libre");
        row("empty lines stay empty", u"Inicio\n\nCerrar", "en", u"Home\n\nClose");
        row("trailing line break kept", u"Inicio\n", "en", u"Home\n");
        row("lines with numbers use the digit rule", u"Completados: 2\nFallidos: 1", "pt", u"Concluídos: 2\nFalhas: 1");

        // Digit rule.
        row("one file en", u"1 archivo", "en", u"1 file");
        row("one file pt", u"1 archivo", "pt", u"1 arquivo");
        row("many files en", u"3 archivos", "en", u"3 files");
        row("zero files en", u"0 archivos", "en", u"0 files");
        row("zero files pt", u"0 archivos", "pt", u"0 arquivos");
        row("multi-digit count keeps its digits", u"Se procesaron 125 archivos", "en", u"Se procesaron 125 files");
        row("one file(s): parenthesis is no word character", u"1 archivo(s)", "en", u"1 file(s)");
        row("count with file(s)", u"Se completaron 3 archivo(s)", "en", u"Se completaron 3 file(s)");
        row("only the listed words change", u"Extraído(s) 3 archivo(s)", "en", u"Extraído(s) 3 file(s)");
        row("summary en", u"Completados: 2, Fallidos: 1", "en", u"Completed: 2, Failed: 1");
        row("summary pt", u"Completados: 2, Fallidos: 1", "pt", u"Concluídos: 2, Falhas: 1");
        row("no boundary inside 21", u"21 archivo", "en", u"21 archivo");
        row("no boundary after a letter before the count", u"x12 archivos", "en", u"x12 archivos");
        row("accented letter before the 1 is a word character", u"é1 archivo", "en", u"é1 archivo");
        row("accented letter after archivo is a word character", u"1 archivoé", "en", u"1 archivoé");
        row("file name in a list", u"1 archivo.mp3", "en", u"1 file.mp3");
        row("1 archivos goes through the plural rule", u"1 archivos", "en", u"1 files");
        row("progress message stays", u"[2/5] out_time=00:00:12.500000", "en", u"[2/5] out_time=00:00:12.500000");
        row("words without a digit are not replaced", u"Completados: ninguno", "en", u"Completados: ninguno");
        row("archivo(s) inside text without a digit", u"Varios archivo(s)", "en", u"Varios archivo(s)");

        // Unknown codes translate nothing.
        row("unknown code key", u"Completado", "fr", u"Completado");
        row("unknown code digit rule", u"Completados: 2, 1 archivo", "fr", u"Completados: 2, 1 archivo");
        row("unknown code multi-line", u"Inicio\n\nCerrar", "fr", u"Inicio\n\nCerrar");
        row("empty code", u"Inicio", "", u"Inicio");
        row("code is case-sensitive", u"Inicio", "EN", u"Inicio");

        // The empty text.
        row("empty es", u"", "es", u"");
        row("empty en", u"", "en", u"");
        row("empty pt", u"", "pt", u"");
        row("empty unknown", u"", "fr", u"");
    }

    void translate_applies_table_line_and_digit_rules()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(translate(text, code), expected);
    }

    void tables_hold_exactly_the_listed_keys_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("EN") << QStringLiteral("en");
        QTest::newRow("PT") << QStringLiteral("pt");
    }

    void tables_hold_exactly_the_listed_keys()
    {
        QFETCH(QString, code);
        const TranslationTable &table = code == QLatin1String("en") ? EN : PT;

        QSet<QString> listed;
        for (std::u16string_view key : LISTED_KEYS)
            listed.insert(text_of(key));
        QCOMPARE(listed.size(), 145);

        const QSet<QString> present(table.keyBegin(), table.keyEnd());
        QStringList missing = (listed - present).values();
        QStringList unexpected = (present - listed).values();
        missing.sort();
        unexpected.sort();
        QVERIFY2(missing.isEmpty() && unexpected.isEmpty(),
                 qPrintable(QStringLiteral("missing: [%1]; not listed: [%2]")
                                .arg(missing.join(QStringLiteral(" | ")), unexpected.join(QStringLiteral(" | ")))));
        QCOMPARE(table.size(), 145);
        QVERIFY(TABLES.value(code) == table);
    }

    void given_values_are_used_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("pt");
        for (const GivenValues &row : GIVEN_VALUES) {
            const QString key = text_of(row.key);
            QTest::newRow(qPrintable(key)) << key << text_of(row.en) << text_of(row.pt);
        }
    }

    void given_values_are_used()
    {
        QFETCH(QString, key);
        QFETCH(QString, en);
        QFETCH(QString, pt);
        QCOMPARE(translate(key, QStringLiteral("en")), en);
        QCOMPARE(translate(key, QStringLiteral("pt")), pt);
    }

    void only_the_known_words_keep_their_spanish_form()
    {
        // Catches a row copied from Spanish and never translated.
        auto unchanged = [](const TranslationTable &table) {
            QStringList keys;
            for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
                if (it.key() == it.value())
                    keys << it.key();
            }
            keys.sort();
            return keys;
        };
        QStringList expected_en{QStringLiteral("Error"), QStringLiteral("Mono"), QStringLiteral("Original")};
        expected_en.sort();
        QStringList expected_pt{
            QStringLiteral("Abrir resultado"), QStringLiteral("Ajustar"),   QStringLiteral("Aplicar ajuste"),
            QStringLiteral("Artista"),         QStringLiteral("Cancelado"), QStringLiteral("Cancelar"),
            QStringLiteral("Estéreo"),         QStringLiteral("Formato:"),  QStringLiteral("Mono"),
            QStringLiteral("Normalizar"),      QStringLiteral("Original"),  QStringLiteral("Preparando…"),
            QStringLiteral("Título"),          QStringLiteral("Álbum")};
        expected_pt.sort();
        QCOMPARE(unchanged(EN), expected_en);
        QCOMPARE(unchanged(PT), expected_pt);
    }

    void values_keep_the_form_of_their_key()
    {
        static const QRegularExpression numbers(QStringLiteral("\\d+"));
        auto number_sequence = [](const QString &text) {
            QStringList found;
            for (const QRegularExpressionMatch &match : numbers.globalMatch(text))
                found << match.captured();
            return found;
        };
        auto first_letter = [](const QString &text) -> QChar {
            for (QChar c : text) {
                if (c.isLetter())
                    return c;
            }
            return {};
        };
        auto all_capitals = [](const QString &text) { return text == text.toUpper() && text != text.toLower(); };
        const QString ellipsis = QStringLiteral("…");
        const QString three_stops = QStringLiteral("...");
        const QString choose = QStringLiteral("Elegir...");

        QStringList faults;
        for (const auto &[name, table] : {std::pair{"EN", &EN}, std::pair{"PT", &PT}}) {
            for (auto it = table->constBegin(); it != table->constEnd(); ++it) {
                const QString &key = it.key();
                const QString &value = it.value();
                auto fault = [&](const QString &what) {
                    faults << QStringLiteral("%1 \"%2\" -> \"%3\": %4")
                                  .arg(QLatin1String(name), key, value, what);
                };
                if (value.isEmpty())
                    fault(QStringLiteral("empty value"));
                if (value.contains(three_stops))
                    fault(QStringLiteral("three full stops instead of the ellipsis character"));
                if (key == choose) {
                    if (!value.endsWith(ellipsis))
                        fault(QStringLiteral("must end with the ellipsis character"));
                } else {
                    if (key.endsWith(QLatin1Char('.')) != value.endsWith(QLatin1Char('.')))
                        fault(QStringLiteral("final full stop differs"));
                    if (key.count(ellipsis) != value.count(ellipsis))
                        fault(QStringLiteral("ellipsis characters differ"));
                }
                if (key.endsWith(QLatin1Char(':')) != value.endsWith(QLatin1Char(':')))
                    fault(QStringLiteral("trailing colon differs"));
                if (key.startsWith(QStringLiteral("⚠ ")) != value.startsWith(QStringLiteral("⚠ ")))
                    fault(QStringLiteral("warning sign differs"));
                if (key.count(QLatin1Char('\n')) != value.count(QLatin1Char('\n')))
                    fault(QStringLiteral("line breaks differ"));
                if (key.contains(QStringLiteral("(dB)")) != value.contains(QStringLiteral("(dB)")))
                    fault(QStringLiteral("unit differs"));
                if (number_sequence(key) != number_sequence(value))
                    fault(QStringLiteral("numbers differ"));
                if (key.contains(QStringLiteral("https://ffmpeg.org/download.html")) !=
                    value.contains(QStringLiteral("https://ffmpeg.org/download.html")))
                    fault(QStringLiteral("address differs"));
                if (first_letter(key).isUpper() != first_letter(value).isUpper())
                    fault(QStringLiteral("initial capital differs"));
                if (all_capitals(key) != all_capitals(value))
                    fault(QStringLiteral("all-capitals differs"));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void languages_are_listed_in_selector_order()
    {
        QCOMPARE(LANGUAGES.size(), 3);
        const QStringList codes{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("pt")};
        const QStringList names{QStringLiteral("Español"), QStringLiteral("English"), QStringLiteral("Português")};
        for (qsizetype i = 0; i < LANGUAGES.size(); ++i) {
            QCOMPARE(LANGUAGES[i].code, codes[i]);
            QCOMPARE(LANGUAGES[i].display_name, names[i]);
        }
        QCOMPARE(TABLES.size(), 3);
        QVERIFY(TABLES.contains(QStringLiteral("es")));
        QVERIFY(TABLES.value(QStringLiteral("es")).isEmpty());
    }

    void language_setting_is_stored_and_read_on_every_call()
    {
        // Test mode must keep the user's real settings out of reach.
        QVERIFY2(language_store().fileName().contains(QStringLiteral("/.qttest/")),
                 qPrintable(language_store().fileName()));

        QCOMPARE(current_language(), QStringLiteral("es"));
        QCOMPARE(kelvanta::tr(QStringLiteral("Inicio")), QStringLiteral("Inicio"));

        save_language(QStringLiteral("en"));
        QCOMPARE(language_store().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QCOMPARE(current_language(), QStringLiteral("en"));
        QCOMPARE(kelvanta::tr(QStringLiteral("Inicio")), QStringLiteral("Home"));
        QCOMPARE(kelvanta::tr(QStringLiteral("3 archivos")), QStringLiteral("3 files"));

        // Nothing caches the code: a change in the store shows at once.
        language_store().setValue(QStringLiteral("language"), QStringLiteral("pt"));
        QCOMPARE(current_language(), QStringLiteral("pt"));
        QCOMPARE(kelvanta::tr(QStringLiteral("Inicio")), QStringLiteral("Início"));

        // A stored code without a table translates nothing.
        save_language(QStringLiteral("de"));
        QCOMPARE(current_language(), QStringLiteral("de"));
        QCOMPARE(kelvanta::tr(QStringLiteral("Inicio")), QStringLiteral("Inicio"));
        QCOMPARE(kelvanta::tr(QStringLiteral("1 archivo")), QStringLiteral("1 archivo"));
    }

    void translate_tree_switches_es_en_pt_es();
    void translate_tree_translates_from_recorded_sources();
    void translate_tree_sets_the_title_of_a_main_window_only();
};

namespace {

// What the test tree shows in one language.
struct TreeTexts {
    const char *code;
    QString heading;
    QString heading_tooltip;
    QString notice;
    QString choose_button;
    QString choose_tooltip;
    QString overwrite_box;
    QString cover_caption;
    QString ignored_child;
    QString placeholder;
    QString quality_item;
    QString channels_item;
    QString stereo_item;
    QString first_file_item;
    QString home_item;
    QString window_title;
};

}  // namespace

void TestI18n::translate_tree_switches_es_en_pt_es()
{
    QMainWindow window;
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);

    auto *heading = new QLabel(QStringLiteral("Convertir audio"), central);
    heading->setToolTip(QStringLiteral("Cerrar"));
    auto *notice = new QLabel(QStringLiteral("Las operaciones de audio requieren FFmpeg instalado en el sistema.\n"
                                             "Descárgalo desde https://ffmpeg.org/download.html y agrégalo al PATH."),
                              central);
    auto *logo = new QLabel(central);
    QPixmap logo_pixmap(16, 16);
    logo_pixmap.fill(Qt::red);
    logo->setPixmap(logo_pixmap);
    logo->setToolTip(QStringLiteral("Inicio"));
    auto *choose = new QPushButton(QStringLiteral("Elegir..."), central);
    choose->setToolTip(QStringLiteral("Elegir carpeta"));
    auto *overwrite = new QCheckBox(QStringLiteral("Sobrescribir archivos existentes"), central);

    // A frame with a translated caption beside a label that shows a file name.
    auto *frame = new QFrame(central);
    frame->setToolTip(QStringLiteral("Cerrar"));
    auto *cover_caption = new QLabel(QStringLiteral("Carátula"), frame);
    auto *file_name = new QLabel(QStringLiteral("1 archivo.mp3"), frame);
    file_name->setProperty(I18N_IGNORE_PROPERTY, true);

    // An ignored widget holding a widget that is not ignored.
    auto *ignored_button = new QPushButton(QStringLiteral("Inicio"), central);
    ignored_button->setProperty(I18N_IGNORE_PROPERTY, true);
    auto *ignored_child = new QLabel(QStringLiteral("Cerrar"), ignored_button);

    auto *edit = new QLineEdit(central);
    edit->setPlaceholderText(QStringLiteral("Año"));
    edit->setText(QStringLiteral("Artista"));

    auto *languages = new QComboBox(central);
    for (const LanguageEntry &language : LANGUAGES)
        languages->addItem(language.display_name, language.code);
    languages->setCurrentIndex(2);

    auto *channels = new QComboBox(central);
    channels->addItem(QStringLiteral("Original"), 0);
    channels->addItem(QStringLiteral("Mono"), 1);
    channels->addItem(QStringLiteral("Estéreo"), 2);
    channels->setCurrentIndex(2);

    // Items without UserRole data.
    auto *settings = new QComboBox(central);
    settings->addItems({QStringLiteral("Calidad"), QStringLiteral("Canales")});
    settings->setCurrentIndex(1);

    auto *files = new QListWidget(central);
    files->addItems({QStringLiteral("1 archivo.mp3"), QStringLiteral("Inicio"), QStringLiteral("canción.flac")});

    const QString spanish_title = QStringLiteral("Kelvanta Audio · Edita y transforma tu audio sin complicaciones.");
    const TreeTexts spanish{
        .code = "es",
        .heading = QStringLiteral("Convertir audio"),
        .heading_tooltip = QStringLiteral("Cerrar"),
        .notice = notice->text(),
        .choose_button = QStringLiteral("Elegir..."),
        .choose_tooltip = QStringLiteral("Elegir carpeta"),
        .overwrite_box = QStringLiteral("Sobrescribir archivos existentes"),
        .cover_caption = QStringLiteral("Carátula"),
        .ignored_child = QStringLiteral("Cerrar"),
        .placeholder = QStringLiteral("Año"),
        .quality_item = QStringLiteral("Calidad"),
        .channels_item = QStringLiteral("Canales"),
        .stereo_item = QStringLiteral("Estéreo"),
        .first_file_item = QStringLiteral("1 archivo.mp3"),
        .home_item = QStringLiteral("Inicio"),
        .window_title = spanish_title,
    };
    const TreeTexts steps[] = {
        spanish,
        {
            .code = "en",
            .heading = QStringLiteral("Convert audio"),
            .heading_tooltip = QStringLiteral("Close"),
            .notice = QStringLiteral("Audio operations require FFmpeg to be installed.\n"
                                     "Download it from https://ffmpeg.org/download.html and add it to PATH."),
            .choose_button = QStringLiteral("Choose…"),
            .choose_tooltip = QStringLiteral("Choose folder"),
            .overwrite_box = QStringLiteral("Overwrite existing files"),
            .cover_caption = QStringLiteral("Cover art"),
            .ignored_child = QStringLiteral("Close"),
            .placeholder = QStringLiteral("Year"),
            .quality_item = QStringLiteral("Quality"),
            .channels_item = QStringLiteral("Channels"),
            .stereo_item = QStringLiteral("Stereo"),
            .first_file_item = QStringLiteral("1 file.mp3"),
            .home_item = QStringLiteral("Home"),
            .window_title = QStringLiteral("Kelvanta Audio · Edit and transform your audio without the hassle."),
        },
        {
            .code = "pt",
            .heading = QStringLiteral("Converter áudio"),
            .heading_tooltip = QStringLiteral("Fechar"),
            .notice = QStringLiteral("As operações de áudio requerem o FFmpeg instalado.\n"
                                     "Baixe em https://ffmpeg.org/download.html e adicione ao PATH."),
            .choose_button = QStringLiteral("Escolher…"),
            .choose_tooltip = QStringLiteral("Escolher pasta"),
            .overwrite_box = QStringLiteral("Substituir arquivos existentes"),
            .cover_caption = QStringLiteral("Capa"),
            .ignored_child = QStringLiteral("Fechar"),
            .placeholder = QStringLiteral("Ano"),
            .quality_item = QStringLiteral("Qualidade"),
            .channels_item = QStringLiteral("Canais"),
            .stereo_item = QStringLiteral("Estéreo"),
            .first_file_item = QStringLiteral("1 arquivo.mp3"),
            .home_item = QStringLiteral("Início"),
            .window_title = QStringLiteral("Kelvanta Audio · Edite e transforme seu áudio sem complicações."),
        },
        spanish,
    };

    for (const TreeTexts &want : steps) {
        const QString code = QString::fromLatin1(want.code);
        translate_tree(&window, code);

        QStringList faults;
        auto expect = [&](const char *what, const QString &actual, const QString &expected) {
            if (actual != expected)
                faults << QStringLiteral("%1: got \"%2\", want \"%3\"").arg(QLatin1String(what), actual, expected);
        };
        expect("heading", heading->text(), want.heading);
        expect("heading tooltip", heading->toolTip(), want.heading_tooltip);
        expect("two-line notice", notice->text(), want.notice);
        expect("choose button", choose->text(), want.choose_button);
        expect("choose tooltip", choose->toolTip(), want.choose_tooltip);
        expect("check box", overwrite->text(), want.overwrite_box);
        expect("caption beside the file name", cover_caption->text(), want.cover_caption);
        expect("ignored file name label", file_name->text(), QStringLiteral("1 archivo.mp3"));
        expect("ignored button", ignored_button->text(), QStringLiteral("Inicio"));
        expect("child of the ignored button", ignored_child->text(), want.ignored_child);
        expect("frame tooltip", frame->toolTip(), QStringLiteral("Cerrar"));
        expect("logo tooltip", logo->toolTip(), QStringLiteral("Inicio"));
        expect("logo text", logo->text(), QString());
        expect("line edit placeholder", edit->placeholderText(), want.placeholder);
        expect("line edit text", edit->text(), QStringLiteral("Artista"));
        expect("language item", languages->itemText(2), QStringLiteral("Português"));
        expect("language selection", languages->currentData().toString(), QStringLiteral("pt"));
        expect("channel selection", channels->currentData().toString(), QStringLiteral("2"));
        expect("selected channel item", channels->currentText(), want.stereo_item);
        expect("combo item without data", settings->itemText(0), want.quality_item);
        expect("selected combo item without data", settings->currentText(), want.channels_item);
        expect("list item with a number", files->item(0)->text(), want.first_file_item);
        expect("list item key", files->item(1)->text(), want.home_item);
        expect("list item file name", files->item(2)->text(), QStringLiteral("canción.flac"));
        expect("window title", window.windowTitle(), want.window_title);
        if (logo->pixmap().isNull() || logo->pixmap().size() != QSize(16, 16))
            faults << QStringLiteral("logo lost its pixmap");
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("after switching to %1:\n").arg(code) + faults.join(QLatin1Char('\n'))));
    }
}

void TestI18n::translate_tree_translates_from_recorded_sources()
{
    QWidget root;
    auto *status = new QLabel(QStringLiteral("Inicio"), &root);
    status->setToolTip(QStringLiteral("Cerrar"));
    auto *count = new QLabel(QStringLiteral("Limpiar"), &root);
    auto *blank = new QLabel(QStringLiteral("Inicio"), &root);
    blank->setProperty(I18N_SOURCE_PROPERTY, QString());
    auto *edit = new QLineEdit(&root);
    edit->setPlaceholderText(QStringLiteral("Título"));
    auto *combo = new QComboBox(&root);
    combo->addItem(QStringLiteral("Calidad"));
    combo->addItem(QStringLiteral("Canales"));
    combo->setItemData(1, QString(), I18N_SOURCE_ROLE);
    auto *list = new QListWidget(&root);
    list->addItem(QStringLiteral("Subir"));

    translate_tree(&root, QStringLiteral("en"));
    QCOMPARE(status->text(), QStringLiteral("Home"));
    QCOMPARE(status->property(I18N_SOURCE_PROPERTY).toString(), QStringLiteral("Inicio"));
    QCOMPARE(blank->text(), QString());  // a recorded empty source is a source
    QCOMPARE(combo->itemText(1), QString());
    QCOMPARE(combo->itemData(0, I18N_SOURCE_ROLE).toString(), QStringLiteral("Calidad"));
    QCOMPARE(list->item(0)->data(I18N_SOURCE_ROLE).toString(), QStringLiteral("Subir"));

    // Code changes texts after the first visit: without a new source the next
    // visit restores the recorded one; with a new source it is translated.
    status->setText(QStringLiteral("Cerrar"));
    status->setToolTip(QStringLiteral("Inicio"));
    edit->setPlaceholderText(QStringLiteral("Artista"));
    count->setText(QStringLiteral("3 archivos"));
    count->setProperty(I18N_SOURCE_PROPERTY, QStringLiteral("3 archivos"));
    // Widgets and items that appear after a visit are recorded on the next.
    auto *late_label = new QLabel(QStringLiteral("Eliminar"), &root);
    list->addItem(QStringLiteral("Bajar"));
    combo->addItem(QStringLiteral("Formato de salida"));

    translate_tree(&root, QStringLiteral("pt"));
    QCOMPARE(status->text(), QStringLiteral("Início"));
    QCOMPARE(status->toolTip(), QStringLiteral("Fechar"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("Título"));
    QCOMPARE(count->text(), QStringLiteral("3 arquivos"));
    QCOMPARE(late_label->text(), QStringLiteral("Remover"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Mover para cima"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Mover para baixo"));
    QCOMPARE(combo->itemText(0), QStringLiteral("Qualidade"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Formato de saída"));

    // Back to the source language: never a translation of a translation.
    translate_tree(&root, QStringLiteral("en"));
    translate_tree(&root, QStringLiteral("es"));
    QCOMPARE(status->text(), QStringLiteral("Inicio"));
    QCOMPARE(status->toolTip(), QStringLiteral("Cerrar"));
    QCOMPARE(count->text(), QStringLiteral("3 archivos"));
    QCOMPARE(late_label->text(), QStringLiteral("Eliminar"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Bajar"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Formato de salida"));

    // An unknown code leaves every recorded source as it is.
    translate_tree(&root, QStringLiteral("xx"));
    QCOMPARE(status->text(), QStringLiteral("Inicio"));
    QCOMPARE(count->text(), QStringLiteral("3 archivos"));
}

void TestI18n::translate_tree_sets_the_title_of_a_main_window_only()
{
    // The root itself is translated, and a root that is no main window keeps its title.
    QLabel root(QStringLiteral("Acerca de"));
    root.setWindowTitle(QStringLiteral("Acerca de"));
    translate_tree(&root, QStringLiteral("en"));
    QCOMPARE(root.text(), QStringLiteral("About"));
    QCOMPARE(root.windowTitle(), QStringLiteral("Acerca de"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Otro título"));
    translate_tree(&window, QStringLiteral("xx"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Kelvanta Audio · Edita y transforma tu audio sin complicaciones."));

    translate_tree(nullptr, QStringLiteral("en"));  // nothing to do, and no crash
}

QTEST_MAIN(TestI18n)
#include "test_i18n.moc"
