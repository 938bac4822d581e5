#pragma once
// Names that are not UTF-8 text. Qt holds paths as text and turns a name
// such as "caf\xE9.wav" (Latin-1, from an old archive or a FAT card) into
// "caf\uFFFD.wav", which names no file. So such a file is reached through a
// stand-in: a symbolic link, in a private folder of this run, whose own name
// is text and which leads to the file's exact bytes. FFmpeg, FFprobe and
// TagLib read through it; writes in place follow it to the real file (see
// safe_output::replace); outputs made beside it go beside the real file,
// named as its name most likely reads (see named_path).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelvanta::byte_names {

// True when the bytes are valid UTF-8 (the only names text keeps exactly).
bool is_text(const QByteArray &bytes);

// How a name that is not UTF-8 most likely reads: its valid UTF-8 sequences
// as they are and every other byte as Windows-1252 (which Latin-1 names
// also read right in). Bytes that code no character there become "_".
QString readable(const QByteArray &bytes);

// A path given as the file system's bytes (an argument, a folder entry, a
// link's target), as text that reaches the same file: the text itself when
// the bytes are UTF-8; otherwise, when something is there, its stand-in
// (one per file for the whole run); otherwise the lossy text, which then
// names nothing and is reported as missing.
QString path_from_bytes(const QByteArray &path);
// The same for a file found in a folder walk: `named` is the path as the
// walk shows it (the folder as the user wrote it and the readable name).
QString path_from_bytes(const QByteArray &path, const QString &named);

// The program's arguments (after the program's name) as text: each one that
// is not UTF-8 goes through path_from_bytes, as it may name a file.
QStringList arguments(int argc, char **argv);

// Whether path is one of this run's stand-ins.
bool is_stand_in(const QString &path);
// For a stand-in, the path its outputs and messages use: the real folder
// (itself a stand-in when its name is not text either) and the readable
// name. Any other path comes back as it is.
QString named_path(const QString &path);
// The exact bytes of the file a path reaches: the real path for a stand-in
// (absolute), the encoded text for any other path.
QByteArray bytes_of(const QString &path);

// text with every stand-in in it written as its named path, for a person.
QString shown(const QString &text);
// The stand-ins this run made, in the order it made them.
QStringList stand_ins();

}  // namespace kelvanta::byte_names
