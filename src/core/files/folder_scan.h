#pragma once
// Turns what the user named (files and folders) into the list of audio files
// a batch works on. Folders are walked to the bottom: every audio file below
// them, told by its extension or, where the extension says nothing, by its
// first bytes; in the same order on every run and every machine (names
// compared byte by byte, each sub-folder walked where it falls in that
// order); hidden entries (a leading dot) left out; a folder reached twice
// through symbolic links walked once; what cannot be read reported and
// passed over. Each file keeps the folder it was found under, so that its
// output can take the same place below an output folder. Files named
// directly are taken as they are, whatever they hold, as before.
//
// The walk runs on the caller's thread; the caller owns the cancel token and
// the progress callback, which is called on that thread.

#include "core/base/cancel_token.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kelvanta {

// One input of a batch and the folder it was found under.
struct SourceFile {
    QString path;  // absolute, native separators
    // The folder the user named, absolute (as named: symbolic links in it
    // are kept); for a file named directly, the file's own folder.
    QString root;
    bool walked = false;  // found by walking a folder, not named by the user

    // The path below root with '/' between components ("Artist/Album/01.flac").
    QString relative_path() const;
    // The folder part of relative_path(), empty for a file right in root
    // ("Artist/Album").
    QString relative_folder() const;
};

// Plain files, each its own root: the form every batch of named files takes.
QList<SourceFile> source_files(const QStringList &paths);

// Something the walk could not read, or chose not to enter.
struct ScanProblem {
    QString path;
    QString reason;      // translated, one sentence
    bool error = true;   // false: a notice (a folder already walked through a link)
};

struct ScanResult {
    QList<SourceFile> files;
    QList<ScanProblem> problems;
    bool cancelled = false;  // the walk stopped early; files holds what it found so far
    int folders = 0;         // folders walked, the named ones included
};

struct ScanOptions {
    // Folders never entered below the folders named (the batch's output
    // folder, so that a second run does not take the first run's outputs
    // for inputs). A named folder itself is always walked.
    QStringList excluded_folders;
    // Called with the number of files found so far, each time it grows.
    std::function<void(int files_found)> progress;
};

// Every audio file the inputs name: a folder is walked, anything else is
// taken as one file (made absolute). Checks the token before each entry.
ScanResult scan_inputs(const QStringList &inputs, const CancelTokenPtr &token = {}, const ScanOptions &options = {});

// What a walk hands over as it goes, on the walking thread. Only `file` is
// needed; the others may be left empty.
struct ScanVisitor {
    // Each file, in the order scan_inputs lists them, as soon as it is found.
    std::function<void(const SourceFile &file)> file;
    // A folder's entries have been read and its walk begins: the names of
    // the entries that may be files (hidden ones and folders left out), in
    // walk order. Its files and sub-folders follow, then folder_left. What
    // comes between is the folder's own and its sub-folders'; a file right
    // in it has `folder` as its folder.
    // A name that is not text comes as its stand-in's whole path (see
    // byte_names), the path the walk then gives the file.
    std::function<void(const QString &folder, const QStringList &names)> folder_entered;
    std::function<void()> folder_left;
    // Something the walk could not read; without this callback problems
    // are kept in the summary instead.
    std::function<void(const ScanProblem &problem)> problem;
};

// What a walk found besides the files it handed over.
struct ScanSummary {
    QList<ScanProblem> problems;  // only when the visitor takes none
    bool cancelled = false;
    int folders = 0;
    int files = 0;
};

// scan_inputs without the list: each file goes to the visitor as it is
// found, so that a library of any size is walked in the memory of its
// deepest folders.
ScanSummary walk_inputs(const QStringList &inputs, const ScanVisitor &visitor, const CancelTokenPtr &token = {},
                        const ScanOptions &options = {});

// Whether a file name's extension (any case) is one of audio FFmpeg reads.
bool has_audio_extension(const QString &name);
// Whether the extension names a kind of file that is known not to be audio
// (pictures, texts, playlists, videos); such files are not opened.
bool has_non_audio_extension(const QString &name);
// Whether the first bytes of a file (at least 12 where the file has them)
// begin an audio stream or container: RIFF/WAVE, AIFF, FLAC, Ogg, an ID3v2
// tag, an MPEG audio frame, an ADTS frame, an MP4 "ftyp" box.
bool looks_like_audio(const QByteArray &head);
// The walk's test of a file it meets: by its extension, else by its first
// bytes. False for a file that cannot be read.
bool is_audio_file(const QString &path);

}  // namespace kelvanta
