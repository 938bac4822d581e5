/*
 * Answers questions about paths and carries a finished file into place under its final name. The
 * usual order is create_temp_path, then writing that file (clone_file can do it), then
 * mark_made_from if wanted, and last replace, which takes over the temporary file and either
 * renames it or removes it. Links are followed by resolve_target both when the temporary name is
 * chosen and when the rename is done, so the two land in the same folder. The functions keep no
 * state between calls, and failures travel back as return values, errno numbers or untranslated
 * text.
 */
#include "core/files/safe_output.h"

#include "core/base/models.h"
#include "core/files/byte_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#endif

namespace kelvanta::safe_output {

namespace fs = std::filesystem;

namespace {

fs::path fs_path(const QString &path)
{
    return fs::path(path.toStdU16String());
}

#ifndef Q_OS_UNIX
QString from_fs(const fs::path &path)
{
    return QString::fromStdU16String(path.u16string());
}
#endif

QString describe(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

#ifdef Q_OS_LINUX
// The extended attribute that marks a file this program wrote from a source.
constexpr char kMadeFromAttribute[] = "user.kelvanta.made-from";
#endif

#ifdef Q_OS_UNIX
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Permission bits, then owner and group, then extended attributes of the
// file at `from` onto the open temporary file. Owner and attributes are
// best effort: an ordinary user may not give a file to someone else, and a
// file system may hold no attributes. The bits come last because a change of
// owner clears the set-user-ID and set-group-ID bits.
void copy_what_belongs_to_the_file(const struct stat &from_stat, const QByteArray &from, int to_fd)
{
    // Passing -1 as the user leaves the owner as it is, so the second call changes the group
    // alone.
    if (fchown(to_fd, from_stat.st_uid, from_stat.st_gid) != 0) {
        // Then at least the group, which a member of it may set.
        [[maybe_unused]] const int ignored = fchown(to_fd, static_cast<uid_t>(-1), from_stat.st_gid);
    }
#ifdef Q_OS_LINUX
    const QByteArray &source = from;
    // With size 0 the call reports just how much room the list needs. The list is names laid end
    // to end, each closed by a zero byte: for "user.a" and "user.b" the second starts at 6 + 1 =
    // 7, which is what the step of length + 1 does.
    const ssize_t list_size = llistxattr(source.constData(), nullptr, 0);
    if (list_size > 0) {
        QByteArray names(list_size, '\0');
        const ssize_t got = llistxattr(source.constData(), names.data(), names.size());
        for (qsizetype start = 0; got > 0 && start < got;) {
            const char *name = names.constData() + start;
            const qsizetype length = qstrlen(name);
            // The mark of a new output names its own source, not the old one's.
            if (qstrcmp(name, kMadeFromAttribute) == 0 && fgetxattr(to_fd, name, nullptr, 0) >= 0) {
                // The old mark is skipped when the temporary file already carries one. If it
                // carries none, the old mark is copied like any other attribute, so mark_made_from
                // has to run before replace.
                start += length + 1;
                continue;
            }
            const ssize_t value_size = lgetxattr(source.constData(), name, nullptr, 0);
            if (value_size >= 0) {
                QByteArray value(value_size, '\0');
                // The size was asked for in a separate call, so a value that changed in between
                // gives another length or an error and is left out instead of being stored cut
                // short or padded.
                if (lgetxattr(source.constData(), name, value.data(), value.size()) == value_size)
                    fsetxattr(to_fd, name, value.constData(), value.size(), 0);
            }
            start += length + 1;
        }
    }
#endif
    // 07777 strips the file type from st_mode and keeps the permissions with the set-user-ID,
    // set-group-ID and sticky bits.
    fchmod(to_fd, from_stat.st_mode & 07777);
}

// The process's file-creation mask, as it is now. Reading it with umask()
// means setting it for a moment, which another thread creating a file then
// would see; the kernel also tells it in /proc, so that is asked first.
mode_t creation_mask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The kernel prints the mask in octal: "Umask:\t0022" gives 022, with which
                // replace turns 0666 into 0644. Base 8 must be given, or 22 would be read as
                // decimal.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(value & 0777);
            }
        }
    }
    // umask() returns the previous mask while setting the new one, so the second call puts the old
    // one back at once.
    const mode_t current = ::umask(022);
    ::umask(current);
    return current;
}
#endif

}  // namespace

bool exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    // symlink_status looks at the link itself. A lookup that fails for another reason than
    // absence, such as a folder that may not be searched, yields an unknown type, which counts as
    // not existing here.
    return fs::exists(fs::symlink_status(fs_path(path), error));
}

bool is_regular_file(const QString &path)
{
    if (path.isEmpty())
        return false;
    std::error_code error;
    return fs::is_regular_file(fs::status(fs_path(path), error));
}

QString folder_of(const QString &path)
{
    // A stand-in's outputs go beside the real file, not into the stand-in's folder.
    if (byte_names::is_stand_in(path)) {
        const QString named = byte_names::named_path(path);
        return named.left(named.size() - path_name(named).size());
    }
    // Cutting by length keeps the text exactly as written: "a/b.wav" has 7 characters and its name
    // 5, which leaves "a/".
    return path.left(path.size() - path_name(path).size());
}

QString spelling_key(const QString &path)
{
    // cleanPath works on the text alone and also folds "a/x/../b" into "a/b". If x is a link to a
    // folder elsewhere, the two may be different files on disk, so use the key for comparing and
    // not for opening.
    QString key = QDir::cleanPath(QDir::fromNativeSeparators(path));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    key = key.toCaseFolded();
#endif
    return key;
}

QString join(const QString &folder, const QString &name)
{
    // Without this a bare name would gain a leading separator and point at the root.
    if (folder.isEmpty())
        return name;
    const QChar last = folder.back();
    const bool separated = last == QLatin1Char('/') || last == QDir::separator();
    return QDir::toNativeSeparators(separated ? QString(folder + name) : QString(folder + QLatin1Char('/') + name));
}

QString tool_path(const QString &path)
{
    if (path.isEmpty())
        return path;
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString resolve_target(const QString &path)
{
    fs::path current = fs_path(QFileInfo(path).absoluteFilePath());
    // A loop of links ends here too; the rename then fails on it.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            break;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            break;
        // A relative link counts from the folder that holds it, not from the working folder:
        // /music/a.wav leading to ../real/b.wav gives /music/../real/b.wav, which the next line
        // shortens to /real/b.wav.
        current = next.is_absolute() ? next : current.parent_path() / next;
        current = current.lexically_normal();
    }
#ifdef Q_OS_UNIX
    // A link may lead to a name that is not text.
    return QDir::toNativeSeparators(byte_names::path_from_bytes(QByteArray::fromStdString(current.native())));
#else
    return QDir::toNativeSeparators(from_fs(current));
#endif
}

QString create_temp_path(const QString &output_path)
{
    const QString target = resolve_target(output_path);
    // The extension is kept because FFmpeg picks the container from the output's name. With the
    // limit of 16 the whole name has at most 1 + 8 + 4 + 16 = 29 characters.
    QString extension = path_extension(target);
    if (extension.size() > 16)
        extension.clear();
    // Nothing here reserves the name. The zero padding keeps its length fixed: 0x2a becomes
    // ".0000002a.tmp".
    const quint32 random = QRandomGenerator::global()->generate();
    return join(folder_of(target), QStringLiteral(".%1.tmp").arg(random, 8, 16, QLatin1Char('0')) + extension);
}

std::optional<qint64> modified_ns(const QString &path)
{
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(fs_path(path), error);
    if (error)
        return std::nullopt;
    // The clock's starting point is up to the standard library, so these numbers are good for
    // comparing with one another, not for showing as dates.
    return static_cast<qint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
}

bool is_newer(const QString &output, const QString &input)
{
    if (!is_regular_file(output))
        return false;
    const std::optional<qint64> output_time = modified_ns(output);
    const std::optional<qint64> input_time = modified_ns(input);
    // Equal times count as not newer, and so does a time that cannot be read; both make the output
    // look out of date instead of current.
    return output_time && input_time && *output_time > *input_time;
}

bool remove_file(const QString &path)
{
    if (path.isEmpty())
        return true;
    std::error_code error;
    const fs::path target = fs_path(path);
    // The status of the link itself is asked, so a link to nothing is still found and removed.
    // fs::remove then deletes the link and leaves the file it names alone.
    if (!fs::exists(fs::symlink_status(target, error)))
        return true;
    fs::remove(target, error);
    return !error;
}

bool create_folder(const QString &folder, QString *error_text)
{
    if (folder.isEmpty())
        return true;
    std::error_code error;
    // The return value is ignored because it is false for a folder that was there already. The
    // error code and the folder test below decide instead.
    fs::create_directories(fs_path(folder), error);
    if (!error && fs::is_directory(fs_path(folder), error))
        return true;
    if (error_text)
        *error_text = error ? describe(error) : QStringLiteral("not a folder");
    return false;
}

#ifdef Q_OS_UNIX
namespace {

int flush_bytes_to_disk(const QByteArray &path)
{
    // Reading access is enough for fsync, and a folder cannot be opened for writing, so one
    // function serves files and folders.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is taken before close, which could overwrite it.
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Folders on some file systems refuse fsync; that says nothing about the data.
    return result == EINVAL || result == EROFS ? 0 : result;
}

}  // namespace
#endif

int flush_to_disk(const QString &path)
{
#ifdef Q_OS_UNIX
    return flush_bytes_to_disk(native(path));
#else
    Q_UNUSED(path);
    return 0;
#endif
}

qint64 free_bytes(const QString &path)
{
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    while (!existing.exists()) {
        const QString parent = existing.absolutePath();
        // The root is its own parent; without this test a root that is absent, such as an
        // unplugged drive, would keep the loop running. Otherwise the climb stops at the nearest
        // thing that exists: for /mnt/x/new/a.wav with only /mnt/x present, that is /mnt/x.
        if (parent == existing.absoluteFilePath())
            return -1;
        existing = QFileInfo(parent);
    }
    const QStorageInfo storage(existing.absoluteFilePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

ReplaceOutcome replace(const QString &temp_path, const QString &target)
{
    ReplaceOutcome outcome;
    // The file's own bytes: a stand-in is renamed over the file it leads to.
    const QByteArray real_target = byte_names::bytes_of(resolve_target(target));
    // Every failed exit goes through here, so the caller has no temporary file left to clean up.
    // The arguments are evaluated before the body runs, which lets callers pass errno and its text
    // before remove_file can change errno.
    const auto fail = [&](int error_number, const QString &text) {
        remove_file(temp_path);
        outcome.ok = false;
        outcome.error_number = error_number;
        outcome.disk_full = error_number == ENOSPC
#ifdef EDQUOT
                            || error_number == EDQUOT
#endif
            ;
        outcome.error = text;
        return outcome;
    };

#ifdef Q_OS_UNIX
    // Owner, attributes, mode and flush all go through this one descriptor and so reach the same
    // file. Read-only is enough, since they change what is recorded about the file and not its
    // contents.
    const int fd = ::open(native(temp_path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno, QString::fromLocal8Bit(strerror(errno)));
    struct stat target_stat{};
    if (::stat(real_target.constData(), &target_stat) == 0) {
        if (!S_ISREG(target_stat.st_mode)) {
            ::close(fd);
            return fail(EISDIR, QStringLiteral("the target is not a regular file"));
        }
        copy_what_belongs_to_the_file(target_stat, real_target, fd);
        // st_nlink counts the name being replaced as well, so a count of 3 means 2 other links.
        outcome.other_links = target_stat.st_nlink > 1 ? int(target_stat.st_nlink - 1) : 0;
    } else {
        // A new file gets the mode any program would give it: temporary
        // files (clones above all) are made private while they are written.
        fchmod(fd, 0666 & ~creation_mask());
    }
    // The data must be on disk before the rename: otherwise a power cut could leave the final name
    // on an incomplete file with the old one already gone. EINVAL means the file system offers no
    // fsync here, which is no reason to give up.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0 && synced != EINVAL)
        return fail(synced, QString::fromLocal8Bit(strerror(synced)));
#else
    std::error_code status_error;
    const fs::file_status target_status = fs::status(fs_path(QFile::decodeName(real_target)), status_error);
    if (fs::exists(target_status)) {
        if (!fs::is_regular_file(target_status))
            return fail(0, QStringLiteral("the target is not a regular file"));
        std::error_code ignored;
        fs::permissions(fs_path(temp_path), target_status.permissions(), fs::perm_options::replace, ignored);
    }
#endif

    std::error_code rename_error;
#ifdef Q_OS_UNIX
    const fs::path real_path(real_target.toStdString());
#else
    const fs::path real_path = fs_path(QFile::decodeName(real_target));
#endif
    // The rename swaps the file in one step only within one file system, which is why the
    // temporary file is made beside the resolved target.
    fs::rename(fs_path(temp_path), real_path, rename_error);
    if (rename_error)
        return fail(rename_error.value(), describe(rename_error));
    // The new name itself must survive a power cut too.
#ifdef Q_OS_UNIX
    const qsizetype cut = real_target.lastIndexOf('/');
    // "/music/a.mp3" is cut at 6 and flushes "/music", "/a.mp3" is cut at 0 and flushes "/", and a
    // bare name flushes ".". The result is not checked: the new file is already in place, and a
    // failure could no longer be undone.
    flush_bytes_to_disk(cut < 0 ? QByteArray(".") : cut == 0 ? QByteArray("/") : real_target.left(cut));
#else
    flush_to_disk(folder_of(QFile::decodeName(real_target)));
#endif
    outcome.ok = true;
    return outcome;
}

bool mark_made_from(const QString &file, const QString &target, const QString &source)
{
#ifdef Q_OS_LINUX
    if (source.isEmpty())
        return false;
    // Relative to the output's folder, so that the mark still holds when a
    // whole tree of sources and outputs is moved or mounted elsewhere.
    const QString folder = QFileInfo(tool_path(target)).absolutePath();
    QByteArray value;
    if (byte_names::is_stand_in(source)) {
        // The source's own bytes, which no text spells.
        const fs::path real(byte_names::bytes_of(source).toStdString());
        value = QByteArray::fromStdString(real.lexically_relative(fs::path(native(folder).toStdString())).native());
    } else {
        // For a target /m/out/a.mp3 and a source /m/in/a.wav the mark reads "../in/a.wav". The
        // folder is the target's as the caller wrote it, and made_from has to start from that same
        // folder to get back to the source.
        value = native(QDir(folder).relativeFilePath(tool_path(source)));
    }
    if (value.isEmpty())
        return false;
    // The mark goes on the temporary file because an attribute belongs to the file and not to its
    // name, so it travels along with the rename.
    return ::setxattr(native(file).constData(), kMadeFromAttribute, value.constData(), value.size(), 0) == 0;
#else
    Q_UNUSED(file)
    Q_UNUSED(target)
    Q_UNUSED(source)
    return false;
#endif
}

QString made_from(const QString &path)
{
#ifdef Q_OS_LINUX
    const QByteArray name = native(path);
    QByteArray value(4096, '\0');
    // A value longer than the 4096 bytes makes the call fail, and the file then reads as unmarked,
    // just as one without the attribute does.
    const ssize_t size = ::getxattr(name.constData(), kMadeFromAttribute, value.data(), value.size());
    if (size <= 0)
        return {};
    value.truncate(size);
    const QString folder = QFileInfo(tool_path(path)).absolutePath();
    if (!byte_names::is_text(value)) {
        const fs::path source = fs::path(native(folder).toStdString()) / fs::path(value.toStdString());
        return QDir::toNativeSeparators(
            byte_names::path_from_bytes(QByteArray::fromStdString(source.lexically_normal().native())));
    }
    // Undoes the relative form: from /m/out, "../in/a.wav" becomes /m/in/a.wav. The source itself
    // is not looked up, so it may no longer exist.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absoluteFilePath(QFile::decodeName(value))));
#else
    Q_UNUSED(path)
    return {};
#endif
}

bool clone_file(const QString &from, const QString &to, QString *error, bool *disk_full, int *error_number)
{
    // Each out parameter is optional. On success only *disk_full is written, so the caller should
    // not read the other two then.
    const auto fail = [&](int number, const QString &text) {
        if (error)
            *error = text;
        if (error_number)
            *error_number = number;
        if (disk_full) {
            *disk_full = number == ENOSPC
#ifdef EDQUOT
                         || number == EDQUOT
#endif
                ;
        }
        return false;
    };
    if (disk_full)
        *disk_full = false;
#ifdef Q_OS_UNIX
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(errno, QString::fromLocal8Bit(strerror(errno)));
    struct stat in_stat{};
    // fstat asks about the file already open, so the answer holds even if another file takes the
    // name meanwhile.
    if (::fstat(in, &in_stat) != 0 || !S_ISREG(in_stat.st_mode)) {
        ::close(in);
        return fail(EINVAL, QStringLiteral("not a regular file"));
    }
    // O_EXCL refuses a name already taken, even by a link. That is also why the failure below
    // leaves `to` alone: whatever is there was not created by this call.
    const int out = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int saved = errno;
        ::close(in);
        return fail(saved, QString::fromLocal8Bit(strerror(saved)));
    }
    int failure = 0;
#ifdef Q_OS_LINUX
    bool copied = ::ioctl(out, FICLONE, in) == 0;
    if (!copied) {
        // copy_file_range keeps the bytes inside the kernel; it is refused
        // across some file systems, and then the plain loop below does it.
        off_t remaining = in_stat.st_size;
        while (remaining > 0) {
            // Null offsets make the call advance both descriptors' own positions, so each round
            // continues where the last one ended.
            const ssize_t done = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(remaining), 0);
            if (done <= 0) {
                // These codes mean the call cannot serve this pair of files and leave failure at
                // 0, so the plain loop gets its turn. Another code, such as ENOSPC, ends the copy.
                if (done < 0 && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                    failure = errno;
                break;
            }
            remaining -= done;
        }
        copied = failure == 0 && remaining == 0;
        // Part of the data may have been copied already. Both files go back to the start and the
        // output is emptied, or the plain loop would append to that part.
        if (!copied && failure == 0 && (::lseek(in, 0, SEEK_SET) < 0 || ::ftruncate(out, 0) != 0 ||
                                        ::lseek(out, 0, SEEK_SET) < 0))
            failure = errno;
    }
#else
    bool copied = false;
#endif
    if (!copied && failure == 0) {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t got = ::read(in, buffer.data(), static_cast<size_t>(buffer.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failure = errno;
                break;
            }
            if (got == 0)
                break;
            // write may take fewer bytes than offered, so the rest of the block is offered again
            // until all of it is out.
            for (ssize_t written = 0; written < got && failure == 0;) {
                const ssize_t put = ::write(out, buffer.constData() + written, static_cast<size_t>(got - written));
                if (put < 0 && errno == EINTR)
                    continue;
                if (put < 0)
                    failure = errno;
                else
                    written += put;
            }
            if (failure != 0)
                break;
        }
    }
    ::close(in);
    // Some file systems report a failed write only at close. An earlier failure is kept, as it is
    // the real cause.
    if (::close(out) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        remove_file(to);
        return fail(failure, QString::fromLocal8Bit(strerror(failure)));
    }
    return true;
#else
    std::error_code copy_error;
    if (!fs::copy_file(fs_path(from), fs_path(to), fs::copy_options::none, copy_error)) {
        remove_file(to);
        return fail(copy_error.value(), describe(copy_error));
    }
    return true;
#endif
}

}  // namespace kelvanta::safe_output
