/*
 * Finds the audio files below the folders a caller names, takes the files named directly, and
 * hands each over as it is met. walk_inputs builds one Walker for all inputs, so its sets of
 * visited and excluded folders and its summary are shared between them. Walker::walk reads and
 * sorts a folder's entries and announces them, then walk_entries goes through them, calling walk
 * again for sub-folders and add_file for audio files. scan_inputs is the same walk with a visitor
 * that collects a list. SourceFile then works out a file's place below its root from the two
 * texts.
 */
#include "core/files/folder_scan.h"

#include "core/base/models.h"
#include "core/files/byte_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvanta {

namespace fs = std::filesystem;

namespace {

// Paths go to the file system as the bytes (or, on Windows, the UTF-16) the
// system uses, so a name in another encoding is still found and kept.
fs::path to_fs(const QString &path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

// The way back from to_fs. Outside Windows, decoding loses bytes that are not UTF-8, so the walk
// asks byte_names::is_text before it uses this on a name.
QString name_text(const fs::path::string_type &name)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

const QChar kSeparator = QDir::separator();

QString cleaned_absolute(const QString &path)
{
    // Folds '.', '..' and doubled separators by text alone, so symbolic links stay as named. A
    // trailing separator goes too, except on a root: with /home/u as the current folder,
    // lib/../music/ becomes /home/u/music.
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// How far into path the part below root starts.
qsizetype relative_start(const QString &path, const QString &root)
{
    // Gives the index after the separator that follows root, or -1 when path is not below it. With
    // root /music, /music/Artist/01.flac gives 7, while /music2/01.flac gives -1 because a '2'
    // stands where the separator must be. A root of / carries its own separator, so the answer
    // there is 1.
    if (root.isEmpty() || !path.startsWith(root))
        return -1;
    if (root.endsWith(kSeparator) || root.endsWith(QLatin1Char('/')))
        return root.size();
    if (path.size() > root.size() && (path.at(root.size()) == kSeparator || path.at(root.size()) == QLatin1Char('/')))
        return root.size() + 1;
    return -1;
}

QString unreadable_reason(const std::error_code &error, bool folder)
{
    if (error == std::errc::permission_denied)
        return folder ? QCoreApplication::translate("Engine", "No hay permiso para leer esta carpeta.")
                      : QCoreApplication::translate("Engine", "No hay permiso para leer este archivo.");
    return QCoreApplication::translate("Engine", "No se pudo leer: %1").arg(QString::fromLocal8Bit(error.message()));
}

// The extension of a name without its dot, in lower case; empty when none.
QString lower_extension(const QString &name)
{
    return path_extension(name).mid(1).toLower();
}

struct Entry {
    // Kept in the system's own form, so the path rebuilt from it reaches the file even when the
    // name is not valid text.
    fs::path::string_type name;
    fs::file_type type = fs::file_type::unknown;  // of the entry itself, links not followed
};

// Does the recursive walk behind walk_inputs. It keeps references to the summary, visitor, token
// and options, so all four must outlive it; walk_inputs holds it as a local for that one call.
class Walker final {
public:
    Walker(ScanSummary &summary, const ScanVisitor &visitor, const CancelTokenPtr &token, const ScanOptions &options)
        : m_summary(summary), m_visitor(visitor), m_token(token), m_options(options)
    {
        // Excluded folders are held in canonical form, as walk compares them, so one reached
        // through a link is recognised too. A folder that cannot be resolved, such as an output
        // folder not made yet, is dropped.
        for (const QString &folder : options.excluded_folders) {
            std::error_code error;
            const fs::path canonical = fs::canonical(to_fs(folder), error);
            if (!error)
                m_excluded.insert(canonical.native());
        }
    }
    Q_DISABLE_COPY_MOVE(Walker)

    bool stopped()
    {
        // Cancellation is kept in the summary once seen, so every level of the recursion unwinds
        // and the result tells that the walk stopped early. Without a token this stays false.
        if (!m_summary.cancelled && m_token && m_token->is_cancelled())
            m_summary.cancelled = true;
        return m_summary.cancelled;
    }

    void add_file(const QString &path, const QString &root, bool walked)
    {
        ++m_summary.files;
        m_visitor.file(SourceFile{.path = path, .root = root, .walked = walked});
        if (m_options.progress)
            m_options.progress(m_summary.files);
    }

    // Walks one folder and, through walk_entries, its sub-folders. folder is what the system
    // opens, folder_text how the path is shown; root goes unchanged to each file found. The early
    // returns all come before folder_entered, so a folder that is skipped or unreadable is never
    // announced.
    void walk(const fs::path &folder, const QString &folder_text, const QString &root, bool named = false)
    {
        std::error_code error;
        const fs::path canonical = fs::canonical(folder, error);
        if (error) {
            problem(folder_text, unreadable_reason(error, true));
            return;
        }
        // A folder the user named is walked even when it is the output
        // folder too: its outputs are then told apart when planning.
        if (!named && m_excluded.count(canonical.native()) > 0)
            return;
        // The set spans all inputs: when /music/Artist and then /music are named, Artist is walked
        // under the first root and skipped with a notice under the second. An excluded folder
        // returns above without being added, so it can still be walked when the user names it
        // later.
        if (!m_visited.insert(canonical.native()).second) {
            // A link back up the tree, or a second name for a folder already
            // walked: its files are in the list once already.
            report({.path = folder_text,
                    .reason = QCoreApplication::translate(
                        "Engine", "Esta carpeta ya se recorrió por otro camino (un enlace simbólico lleva a ella)."),
                    .error = false});
            return;
        }
        ++m_summary.folders;

        std::vector<Entry> entries;
        fs::directory_iterator it(folder, error);
        if (error) {
            problem(folder_text, unreadable_reason(error, true));
            return;
        }
        // A failed increment sets error and makes the iterator the end, so the loop finishes and
        // the test after it reports the folder. None of the entries read until then are handed
        // over.
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error)
                break;
            fs::path::string_type name = it->path().filename().native();
            if (name.empty() || name.front() == '.')
                continue;  // hidden
            std::error_code type_error;
            entries.push_back({.name = std::move(name), .type = it->symlink_status(type_error).type()});
        }
        if (error) {
            problem(folder_text, unreadable_reason(error, true));
            return;
        }
        // Byte order (code-unit order on Windows), never the locale's.
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });

        if (m_visitor.folder_entered) {
            QStringList names;
            for (const Entry &entry : entries) {
                if (entry.type == fs::file_type::directory)
                    continue;
#ifdef Q_OS_WIN
                names.append(name_text(entry.name));
#else
                const QByteArray name_bytes = QByteArray::fromStdString(entry.name);
                if (byte_names::is_text(name_bytes)) {
                    names.append(name_text(entry.name));
                } else {
                    const QString shown_as = folder_text.endsWith(kSeparator)
                                                 ? QString(folder_text + byte_names::readable(name_bytes))
                                                 : QString(folder_text + kSeparator + byte_names::readable(name_bytes));
                    names.append(byte_names::path_from_bytes(
                        QByteArray::fromStdString((folder / entry.name).native()), shown_as));
                }
#endif
            }
            m_visitor.folder_entered(folder_text, names);
        }
        walk_entries(folder, folder_text, root, entries);
        // Reached after a cancelled walk as well, so that each folder_entered is matched by one
        // folder_left.
        if (m_visitor.folder_left)
            m_visitor.folder_left();
    }

private:
    void walk_entries(const fs::path &folder, const QString &folder_text, const QString &root,
                      const std::vector<Entry> &entries)
    {
        for (const Entry &entry : entries) {
            // A nested walk that was cancelled returns into this loop, and this test then ends the
            // outer level too.
            if (stopped())
                return;
            const fs::path path = folder / entry.name;
#ifdef Q_OS_WIN
            const QString name = name_text(entry.name);
#else
            const QByteArray name_bytes = QByteArray::fromStdString(entry.name);
            const bool text_name = byte_names::is_text(name_bytes);
            const QString name = text_name ? name_text(entry.name) : byte_names::readable(name_bytes);
#endif
            QString text =
                folder_text.endsWith(kSeparator) ? QString(folder_text + name) : QString(folder_text + kSeparator + name);
#ifndef Q_OS_WIN
            // A name that is not text is reached through a stand-in; `text` is
            // then how the walk shows it.
            if (!text_name)
                text = byte_names::path_from_bytes(QByteArray::fromStdString(path.native()), text);
#endif
            fs::file_type type = entry.type;
            if (type == fs::file_type::symlink) {
                std::error_code link_error;
                // Asks for what the link leads to, which replaces the entry's own type below.
                // Links in a loop give an error and are reported like those that lead nowhere.
                type = fs::status(path, link_error).type();
                if (link_error || type == fs::file_type::not_found) {
                    problem(text, QCoreApplication::translate(
                                      "Engine", "El enlace simbólico no lleva a ningún archivo ni carpeta."));
                    continue;
                }
            }
            // Sub-folders are walked as not named, so the exclusions apply to them. Pipes, sockets
            // and devices match neither branch and are never opened, which matters because opening
            // a pipe to read can block.
            if (type == fs::file_type::directory)
                walk(path, text, root);
            else if (type == fs::file_type::regular && is_audio(name, text))
                add_file(text, root, true);
        }
    }

    void problem(const QString &path, const QString &reason)
    {
        report({.path = path, .reason = reason});
    }

    void report(const ScanProblem &problem)
    {
        if (m_visitor.problem)
            m_visitor.problem(problem);
        else
            m_summary.problems.append(problem);
    }

    bool is_audio(const QString &name, const QString &path)
    {
        if (has_audio_extension(name))
            return true;
        if (has_non_audio_extension(name))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problem(path, file.error() == QFileDevice::PermissionsError
                              ? QCoreApplication::translate("Engine", "No hay permiso para leer este archivo.")
                              : QCoreApplication::translate("Engine", "No se pudo leer: %1").arg(file.errorString()));
            return false;
        }
        // Sixteen bytes cover the furthest mark looked at, which ends at byte 11.
        return looks_like_audio(file.read(16));
    }

    ScanSummary &m_summary;
    const ScanVisitor &m_visitor;
    const CancelTokenPtr &m_token;
    const ScanOptions &m_options;
    std::unordered_set<fs::path::string_type> m_visited;
    std::unordered_set<fs::path::string_type> m_excluded;
};

}  // namespace

QString SourceFile::relative_path() const
{
    // A stand-in is placed in the tree where the file it leads to is.
    const QString named = byte_names::shown(path);
    const qsizetype start = relative_start(named, root);
    // When the shown path is not below root, only the file's name remains, which places the file
    // right in the root.
    QString relative = start < 0 ? path_name(named) : named.mid(start);
#ifdef Q_OS_WIN
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return relative;
}

QString SourceFile::relative_folder() const
{
    const QString relative = relative_path();
    const qsizetype cut = relative.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : relative.left(cut);
}

QList<SourceFile> source_files(const QStringList &paths)
{
    QList<SourceFile> files;
    files.reserve(paths.size());
    for (const QString &path : paths) {
        QString root = path.left(path.size() - path_name(path).size());
        // The separator is cut so that /music/01.flac gets /music; for /01.flac the root stays /,
        // since cutting would leave it empty.
        if (root.size() > 1 && (root.endsWith(kSeparator) || root.endsWith(QLatin1Char('/'))))
            root.chop(1);
        files.append({.path = path, .root = root});
    }
    return files;
}

ScanSummary walk_inputs(const QStringList &inputs, const ScanVisitor &visitor, const CancelTokenPtr &token,
                        const ScanOptions &options)
{
    ScanSummary summary;
    Walker walker(summary, visitor, token, options);
    for (const QString &input : inputs) {
        if (walker.stopped())
            break;
        const QFileInfo info(input);
        // isDir follows links, so a link to a folder is walked; a missing path is not a folder and
        // is passed on as a file.
        if (info.isDir()) {
            const QString root = cleaned_absolute(input);
            walker.walk(to_fs(root), root, root, true);
        } else {
            // Named directly: taken whatever it is, so that the batch says
            // what is wrong with it (missing, not audio) in its own words.
            const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
            walker.add_file(path, source_files({path}).constFirst().root, false);
        }
    }
    return summary;
}

ScanResult scan_inputs(const QStringList &inputs, const CancelTokenPtr &token, const ScanOptions &options)
{
    ScanResult result;
    const ScanSummary summary =
        walk_inputs(inputs, {.file = [&result](const SourceFile &file) { result.files.append(file); }}, token, options);
    result.problems = summary.problems;
    result.cancelled = summary.cancelled;
    result.folders = summary.folders;
    return result;
}

bool has_audio_extension(const QString &name)
{
    // What FFmpeg reads as audio and people keep in music folders.
    static const QSet<QString> audio{
        QStringLiteral("mp3"),  QStringLiteral("mp2"),  QStringLiteral("mp1"),  QStringLiteral("mpa"),
        QStringLiteral("wav"),  QStringLiteral("wave"), QStringLiteral("w64"),  QStringLiteral("rf64"),
        QStringLiteral("flac"), QStringLiteral("aac"),  QStringLiteral("adts"), QStringLiteral("m4a"),
        QStringLiteral("m4b"),  QStringLiteral("m4r"),  QStringLiteral("ogg"),  QStringLiteral("oga"),
        QStringLiteral("opus"), QStringLiteral("spx"),  QStringLiteral("wma"),  QStringLiteral("ape"),
        QStringLiteral("wv"),   QStringLiteral("mpc"),  QStringLiteral("tta"),  QStringLiteral("tak"),
        QStringLiteral("ac3"),  QStringLiteral("eac3"), QStringLiteral("dts"),  QStringLiteral("aif"),
        QStringLiteral("aiff"), QStringLiteral("aifc"), QStringLiteral("caf"),  QStringLiteral("au"),
        QStringLiteral("snd"),  QStringLiteral("amr"),  QStringLiteral("awb"),  QStringLiteral("mka"),
        QStringLiteral("dsf"),  QStringLiteral("dff"),  QStringLiteral("voc"),  QStringLiteral("gsm"),
        QStringLiteral("ra"),   QStringLiteral("3ga"),  QStringLiteral("oma"),  QStringLiteral("aa3"),
    };
    return audio.contains(lower_extension(name));
}

// Callers ask this before looking at the bytes, and the order matters: an mp4 video is refused
// here, although looks_like_audio would accept its ftyp box.
bool has_non_audio_extension(const QString &name)
{
    static const QSet<QString> other{
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
        QStringLiteral("bmp"),  QStringLiteral("webp"), QStringLiteral("tif"),  QStringLiteral("tiff"),
        QStringLiteral("svg"),  QStringLiteral("ico"),  QStringLiteral("txt"),  QStringLiteral("nfo"),
        QStringLiteral("log"),  QStringLiteral("cue"),  QStringLiteral("m3u"),  QStringLiteral("m3u8"),
        QStringLiteral("pls"),  QStringLiteral("xspf"), QStringLiteral("md"),   QStringLiteral("pdf"),
        QStringLiteral("json"), QStringLiteral("xml"),  QStringLiteral("ini"),  QStringLiteral("db"),
        QStringLiteral("sfv"),  QStringLiteral("md5"),  QStringLiteral("ffp"),  QStringLiteral("accurip"),
        QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("url"),  QStringLiteral("lrc"),
        QStringLiteral("mp4"),  QStringLiteral("m4v"),  QStringLiteral("mkv"),  QStringLiteral("webm"),
        QStringLiteral("avi"),  QStringLiteral("mov"),  QStringLiteral("wmv"),  QStringLiteral("flv"),
        QStringLiteral("zip"),  QStringLiteral("rar"),  QStringLiteral("7z"),   QStringLiteral("tmp"),
    };
    return other.contains(lower_extension(name));
}

bool looks_like_audio(const QByteArray &head)
{
    // Past the end of head, byte gives 0 and at compares a shorter text, so short input fails the
    // tests instead of being read out of range.
    const auto byte = [&head](qsizetype i) { return i < head.size() ? static_cast<unsigned char>(head.at(i)) : 0u; };
    const auto at = [&head](qsizetype offset, const char *text) {
        return head.mid(offset, qstrlen(text)) == QByteArray(text);
    };
    // Bytes 4 to 7 hold the chunk size, which varies from file to file, so the form type is
    // compared from byte 8.
    if ((at(0, "RIFF") || at(0, "RF64") || at(0, "BW64")) && at(8, "WAVE"))
        return true;
    if (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC")))
        return true;
    if (at(0, "fLaC") || at(0, "OggS") || at(0, "ID3") || at(0, "caff") || at(0, "wvpk") || at(0, "MAC ") ||
        at(0, "#!AMR"))
        return true;
    if (at(4, "ftyp"))
        return true;
    // Both frame tests below need three bytes and a full FF first. FF F1 50 is settled by the ADTS
    // one: F1 & F6 is F0, and the frequency index is 4, below 13.
    if (head.size() < 3 || byte(0) != 0xFF)
        return false;
    // ADTS: sync, layer 0. Checked first: the MPEG test below refuses layer 0.
    if ((byte(1) & 0xF6) == 0xF0)
        return ((byte(2) >> 2) & 0x0F) < 13;  // a sampling frequency index that exists
    // MPEG audio frame: sync, a version and a layer that exist, a bit-rate
    // index other than "bad" and a sampling rate other than "reserved".
    if ((byte(1) & 0xE0) != 0xE0)
        return false;
    // For the bytes FF FB 90, version is 3, layer 1, the bit-rate index 9 and the rate index 0, so
    // the header passes. With FF FB F0 the bit-rate index is 15 and it fails.
    const unsigned version = (byte(1) >> 3) & 0x03;
    const unsigned layer = (byte(1) >> 1) & 0x03;
    const unsigned bitrate = byte(2) >> 4;
    const unsigned rate = (byte(2) >> 2) & 0x03;
    return version != 1 && layer != 0 && bitrate != 0x0F && rate != 0x03;
}

bool is_audio_file(const QString &path)
{
    const QString name = path_name(path);
    if (has_audio_extension(name))
        return true;
    if (has_non_audio_extension(name))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && looks_like_audio(file.read(16));
}

}  // namespace kelvanta
