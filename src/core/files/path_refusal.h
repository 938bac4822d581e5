#pragma once
// Why a path cannot serve, in the user's words, told from what the file
// system holds there. Translated when called.

#include <QString>

namespace kelvanta {

// Why `folder` cannot take outputs before any work starts (something other
// than a folder is there); empty when it can, or does not exist yet.
QString output_folder_refusal(const QString &folder);
// Why the file at path cannot be an input: it is not there, or what is
// there instead (a folder, a named pipe, a device, a link to nothing).
QString input_refusal_message(const QString &path);

}  // namespace kelvanta
