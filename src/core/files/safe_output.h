#pragma once
// The one place where the engine asks the file system anything: whether
// something is at a path, whether it is a regular file, the folder of a
// path, the temporary name an output is written under, clean-up, flushing
// and the final replace. Every operation that writes a user's file goes
// through here, so that every one keeps the same promises: the target is
// replaced in one step and only by a complete file, the replaced file keeps
// its permission bits, owner, group and extended attributes, a symbolic link
// stays a link and the file it names is the one replaced. Nothing in here
// throws; failures come back as values.

#include <QString>

#include <optional>

namespace kelvanta::safe_output {

// Something is at path: a file, a folder, or a symbolic link, even one that
// names nothing (writing there would replace the link's file).
bool exists(const QString &path);
// A regular file, after following symbolic links.
bool is_regular_file(const QString &path);
// When the file at path (after following symbolic links) was last
// modified, in nanoseconds on the file system's clock; absent when it
// cannot be read.
std::optional<qint64> modified_ns(const QString &path);
// Whether `output` is a regular file modified after `input`: an output
// made from the input as it is now.
bool is_newer(const QString &output, const QString &input);
// The folder part of a path as written, trailing separator included, so that
// a bare file name has an empty folder.
QString folder_of(const QString &path);
// folder + name with one separator between them, in native separators.
QString join(const QString &folder, const QString &name);
// A key under which two spellings of one path ("a//b/", "a/b") compare
// equal, and the case too where the file system ignores it. Cheap: no
// file-system call, so links are not followed.
QString spelling_key(const QString &path);
// The absolute form of a path, in native separators. This is the form in
// which paths reach FFmpeg and FFprobe: it starts with the root, so it is
// never read as an option ("-x.wav") or a protocol ("pipe:0.wav").
QString tool_path(const QString &path);

// Where writing to path really lands: the end of its chain of symbolic
// links (made absolute), or path itself when it is no link. The result need
// not exist yet.
QString resolve_target(const QString &path);

// A temporary name beside the file that writing to output_path replaces
// (after following links): "." + 8 random hex digits + ".tmp" + the target's
// extension (left out when longer than 16 characters). Its length does not
// grow with the target's name, so any name the file system accepts can be
// written. Neither creates nor tests.
QString create_temp_path(const QString &output_path);

// Removes the file or link at path when one is there. Never throws; true
// when nothing is left there.
bool remove_file(const QString &path);

// Creates folder and its missing parents. Never throws; on failure returns
// false and sets *error to the system's description (untranslated, for logs).
bool create_folder(const QString &folder, QString *error = nullptr);

// Writes what the system holds of the file down to the disk. Returns 0, or
// the errno of the failure (ENOSPC when the disk filled up meanwhile).
int flush_to_disk(const QString &path);

// Bytes free for this process on the file system holding path (or its
// nearest existing folder); -1 when unknown.
qint64 free_bytes(const QString &path);

// Makes `to` (which must not exist yet) a copy of the regular file `from`:
// a copy-on-write clone where the file system offers one, else a copy done
// inside the kernel, else a plain one. The copy is created readable and
// writable by its owner only; `replace` gives it the target's mode later.
// Never throws; on failure nothing is left at `to`, *error (untranslated,
// for logs) says why and *disk_full tells a full disk apart.
bool clone_file(const QString &from, const QString &to, QString *error = nullptr, bool *disk_full = nullptr,
                int *error_number = nullptr);

// Marks `file`, the temporary file that is to become `target`, as this
// program's output of `source`: the evidence that lets a later run tell its
// own earlier outputs from a user's files of the same name (see made_from).
// The mark is an extended attribute; false where the file system holds none.
bool mark_made_from(const QString &file, const QString &target, const QString &source);
// The source whose output this program wrote at path (absolute, native
// separators), as the mark says; empty when the file carries no mark.
QString made_from(const QString &path);

struct ReplaceOutcome {
    bool ok = false;
    bool disk_full = false;
    int error_number = 0;  // the system's code of the failure, when it gave one
    // Other hard links of the replaced file: they keep the previous
    // contents, as a rename gives the name a new file.
    int other_links = 0;
    QString error;  // untranslated system description, for logs
};

// Gives temp_path what the existing target has (permission bits; owner,
// group and extended attributes where the process may), or, when there is
// no target yet, the mode the creation mask gives a new file; flushes it, renames
// it over the file that writing to target lands on (following symbolic
// links) and flushes the folder. On any failure the temporary file is
// removed and the target left as it was. Never throws.
ReplaceOutcome replace(const QString &temp_path, const QString &target);

}  // namespace kelvanta::safe_output
