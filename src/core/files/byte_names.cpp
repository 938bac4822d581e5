#include "core/files/byte_names.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvanta::byte_names {

namespace fs = std::filesystem;

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page holds no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives one character for any byte, so decoding cannot fail: 0xE9 becomes é, 0x80 the euro sign,
// and 0x81, which the code page leaves empty, an underscore.
QChar windows_1252(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        const char16_t code = kWindows1252High[byte - 0x80];
        return code == 0 ? QLatin1Char('_') : QChar(code);
    }
    // Control characters have no place in a name anyone reads.
    return byte < 0x20 || byte == 0x7F ? QLatin1Char('_') : QChar(char16_t(byte));
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that
// starts none.
int sequence_length(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // Left over are continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only start
    // overlong forms, and 0xF5 upwards, beyond the last Unicode character.
    return 0;
}

struct Entry {
    QString stand_in;
    QByteArray real;  // absolute, normalized
    QString named;
};

class Registry
{
public:
    ~Registry()
    {
        // Only links and the folders holding them: removing them never
        // touches what they lead to.
        if (!m_folder.isEmpty()) {
            // The overload with an error code is used so that a failed removal does not throw out
            // of a destructor.
            std::error_code ignored;
            fs::remove_all(fs::path(m_folder.toStdString()), ignored);
        }
    }

    QMutex mutex;
    // Only grows: both hashes hold positions in it, and its size names the next link's folder.
    // Removing an entry would break both.
    std::vector<Entry> entries;
    QHash<QByteArray, qsizetype> by_real;
    QHash<QString, qsizetype> by_stand_in;

    // The private folder of this run's stand-ins, made on first use.
    QByteArray folder()
    {
        if (m_folder.isEmpty()) {
            QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/kelvanta-names-XXXXXX";
            // mkdtemp replaces the X characters in the buffer itself, so pattern then holds the
            // real name. On failure m_folder stays empty and a later call tries again.
            if (::mkdtemp(pattern.data()) != nullptr)
                m_folder = pattern;
        }
        return m_folder;
    }

private:
    QByteArray m_folder;
};

Registry &registry()
{
    // Built on first use, with thread-safe initialization by the language, and destroyed at normal
    // program exit, which is when the links go.
    static Registry instance;
    return instance;
}

// One spelling per file, whichever way it was reached: the folder with its
// links resolved, then the name (a link itself stays a link).
QByteArray real_path(const QByteArray &path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path.toStdString()), error);
    if (error)
        absolute = fs::path(path.toStdString());
    absolute = absolute.lexically_normal();
    // A trailing slash leaves an empty last part; dropping it makes "/music/a/" and "/music/a" the
    // same key.
    if (!absolute.has_filename())
        absolute = absolute.parent_path();
    // Only the parent is resolved. Resolving the whole path would replace a link by its target. If
    // the parent cannot be resolved, the normalized path is used as it is.
    const fs::path folder = fs::canonical(absolute.parent_path(), error);
    if (!error)
        absolute = folder / absolute.filename();
    return QByteArray::fromStdString(absolute.native());
}

QString stand_in_for(const QByteArray &path, const QString &named)
{
#ifdef Q_OS_UNIX
    struct stat status{};
    if (::lstat(path.constData(), &status) != 0)
        return QFile::decodeName(path);
    const QByteArray real = real_path(path);
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    if (const auto known = state.by_real.constFind(real); known != state.by_real.cend())
        return state.entries[*known].stand_in;
    const QByteArray folder = state.folder();
    if (folder.isEmpty())
        return QFile::decodeName(path);
    // One folder per stand-in, so two names that read alike never meet.
    const QByteArray own = folder + '/' + QByteArray::number(qsizetype(state.entries.size()));
    // real is absolute, so there is a slash to cut at, and what follows it is the bare name.
    const qsizetype cut = real.lastIndexOf('/');
    const QByteArray link = own + '/' + readable(real.mid(cut + 1)).toUtf8();
    if (::mkdir(own.constData(), 0700) != 0 || ::symlink(real.constData(), link.constData()) != 0)
        return QFile::decodeName(path);
    const QString stand_in = QString::fromUtf8(link);
    // Both positions are taken before the entry is appended, so the current size is the index it
    // is about to get: 0 for the first.
    state.by_real.insert(real, qsizetype(state.entries.size()));
    state.by_stand_in.insert(stand_in, qsizetype(state.entries.size()));
    state.entries.push_back({.stand_in = stand_in, .real = real, .named = named});
    return stand_in;
#else
    Q_UNUSED(named)
    return QFile::decodeName(path);
#endif
}

}  // namespace

bool is_text(const QByteArray &bytes)
{
    // Checked in place: every name a walk finds comes through here.
    return bytes.isValidUtf8();
}

// Decodes piece by piece: valid UTF-8 sequences are kept, and any other byte is read as
// Windows-1252. In "caf" 0xE9 ".mp3", 0xE9 announces three bytes, but the next two do not continue
// it, so it alone becomes é and reading resumes at the dot.
QString readable(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = sequence_length(uchar(bytes[i]));
        if (length > 0 && i + length <= bytes.size()) {
            const QByteArray sequence = bytes.mid(i, length);
            if (length == 1 || is_text(sequence)) {
                // Single bytes take the table route too, which turns control characters into
                // underscores although they are valid UTF-8.
                text += length == 1 ? windows_1252(uchar(bytes[i])) : QString::fromUtf8(sequence);
                i += length;
                continue;
            }
        }
        text += windows_1252(uchar(bytes[i]));
        ++i;
    }
    return text;
}

QString path_from_bytes(const QByteArray &path)
{
    if (is_text(path))
        return QFile::decodeName(path);
    QByteArray trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype cut = trimmed.lastIndexOf('/');
    QString folder;
    // For an entry directly under the root, the part before the slash is empty, so the root is
    // written out by hand.
    if (cut == 0)
        folder = QStringLiteral("/");
    else if (cut > 0)
        folder = path_from_bytes(trimmed.left(cut)) + QLatin1Char('/');
    return stand_in_for(trimmed, folder + readable(trimmed.mid(cut + 1)));
}

QString path_from_bytes(const QByteArray &path, const QString &named)
{
    if (is_text(path))
        return QFile::decodeName(path);
    return stand_in_for(path, named);
}

QStringList arguments(int argc, char **argv)
{
    QStringList result;
    for (int i = 1; i < argc; ++i)
        result.append(path_from_bytes(QByteArray(argv[i])));
    return result;
}

bool is_stand_in(const QString &path)
{
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    return !state.entries.empty() && state.by_stand_in.contains(QDir::cleanPath(path));
}

QString named_path(const QString &path)
{
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    if (const auto known = state.by_stand_in.constFind(QDir::cleanPath(path)); known != state.by_stand_in.cend())
        return state.entries[*known].named;
    return path;
}

QByteArray bytes_of(const QString &path)
{
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    if (const auto known = state.by_stand_in.constFind(QDir::cleanPath(path)); known != state.by_stand_in.cend())
        return state.entries[*known].real;
    return QFile::encodeName(path);
}

QString shown(const QString &text)
{
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    if (state.entries.empty())
        return text;
    // The pointers stay valid because the lock is held to the end and nothing is appended
    // meanwhile.
    std::vector<const Entry *> longest_first;
    for (const Entry &entry : state.entries)
        longest_first.push_back(&entry);
    std::sort(longest_first.begin(), longest_first.end(),
              [](const Entry *a, const Entry *b) { return a->stand_in.size() > b->stand_in.size(); });
    QString result = text;
    // A named path may hold a folder's stand-in, which the next round writes out.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        for (const Entry *entry : longest_first) {
            if (result.contains(entry->stand_in)) {
                result.replace(entry->stand_in, entry->named);
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    return result;
}

QStringList stand_ins()
{
    Registry &state = registry();
    QMutexLocker lock(&state.mutex);
    QStringList paths;
    for (const Entry &entry : state.entries)
        paths.append(entry.stand_in);
    return paths;
}

}  // namespace kelvanta::byte_names
