#pragma once
// Temporary names and the atomic replace shared by every engine that lets
// FFmpeg write a file: the output is produced beside its target under a
// random hidden name and renamed over the target only after success.

#include <QString>

namespace kelvanta::safe_output {

// "." + target stem + "." + 8 random lowercase hex digits + ".tmp" + the
// target's own extension, in the target's folder. Neither creates nor tests.
QString create_temp_path(const QString &output_path);

// Renames temp_path over output_path in one step. On failure removes the
// temporary file (ignoring that removal's error) and throws
// std::filesystem::filesystem_error.
void safe_replace(const QString &temp_path, const QString &output_path);

// Removes the file at path when something is there; a failing removal throws
// std::filesystem::filesystem_error.
void remove_if_exists(const QString &path);

}  // namespace kelvanta::safe_output
