#pragma once
// Small media for tests, generated with the real FFmpeg (lavfi sources) into a
// folder the test owns. Nothing here is committed as a file.

#include <QString>
#include <QStringList>

namespace kelvanta::test {

// Runs the installed ffmpeg (found on PATH) with "-y -hide_banner -loglevel
// error" and args. Returns an empty text on success, otherwise what went wrong.
QString run_ffmpeg_tool(const QStringList &args);

// Runs the installed ffprobe with args; returns its standard output, or an
// empty text when it failed.
QString run_ffprobe_tool(const QStringList &args);

// A sine tone of `seconds` at `frequency` Hz written to folder/name; the
// output kind follows the name's extension unless extra_args choose one.
// Returns the path, or an empty text on failure (the failure is logged).
QString make_tone(const QString &folder, const QString &name, double seconds, int frequency = 440,
                  int sample_rate = 44100, int channels = 2, const QStringList &extra_args = {});

// A small JPEG picture (a test pattern), for cover art.
QString make_cover_jpeg(const QString &folder, const QString &name, int size = 64);

// A short video with a test pattern and two audio tracks: the first mono at
// 440 Hz, the second stereo at 880 Hz.
QString make_video_two_tracks(const QString &folder, const QString &name, double seconds = 2.0);

// A short video with no audio stream.
QString make_video_without_audio(const QString &folder, const QString &name, double seconds = 1.0);

// Duration in seconds of a media file as FFprobe reports it, or -1.
double probe_duration(const QString &path);

}  // namespace kelvanta::test
