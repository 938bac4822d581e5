#pragma once
// The log category of everything that finds, asks and runs FFmpeg.

#include <QLoggingCategory>

namespace kelvanta {

Q_DECLARE_LOGGING_CATEGORY(lcFfmpeg)  // "kelvanta.audio.ffmpeg"

}  // namespace kelvanta
