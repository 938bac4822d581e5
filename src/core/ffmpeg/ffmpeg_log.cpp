/*
 * Defines the one log category that the FFmpeg code writes to.
 */
#include "core/ffmpeg/ffmpeg_log.h"

namespace kelvanta {

Q_LOGGING_CATEGORY(lcFfmpeg, "kelvanta.audio.ffmpeg")

}  // namespace kelvanta
