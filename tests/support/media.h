#pragma once
// Small media for tests, generated with the real FFmpeg (lavfi sources) into a
// folder the test owns. Nothing here is committed as a file.

#include <QByteArray>
#include <QMap>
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
// A signal from an aevalsrc expression, the same on every channel, as WAV
// (the name's extension picks another container); empty on failure.
QString make_signal(const QString &folder, const QString &name, const QString &expression, double seconds,
                    int sample_rate, int channels);

// Every entry of a folder, hidden ones included, by name.
QStringList entries(const QString &folder);

// `source` copied to folder/name, replacing what is there; empty on failure.
QString copy_into(const QString &source, const QString &folder, const QString &name);

QString make_cover_jpeg(const QString &folder, const QString &name, int size = 64);

// A short video with a test pattern and two audio tracks: the first mono at
// 440 Hz, the second stereo at 880 Hz.
QString make_video_two_tracks(const QString &folder, const QString &name, double seconds = 2.0);

// A short video with no audio stream.
QString make_video_without_audio(const QString &folder, const QString &name, double seconds = 1.0);

// Duration in seconds of a media file as FFprobe reports it, or -1.
double probe_duration(const QString &path);

// A tone carrying format tags (key -> value, as FFmpeg's -metadata takes
// them) and, when cover_path is not empty, that picture copied in unchanged
// as the attached picture. The container follows the name's extension.
QString make_tagged_audio(const QString &folder, const QString &name, double seconds,
                          const QMap<QString, QString> &tags, const QString &cover_path = {});

// One line per stream: "codec_type,codec_name,attached_pic" (attached_pic 0
// or 1), in stream order.
QStringList stream_summary(const QString &path);

// One value FFprobe reports for the first audio stream ("sample_rate",
// "channels", "codec_name"...), empty when it cannot be read.
QString audio_stream_value(const QString &path, const QString &key);

// The bytes of the first attached picture of a media file, copied out
// unchanged; empty when there is none.
QByteArray attached_picture_bytes(const QString &path);

// Peak level of the decoded audio in dBFS (FFmpeg's volumedetect), or NaN.
double max_volume_db(const QString &path);

// Integrated loudness in LUFS (FFmpeg's ebur128), or NaN.
double integrated_loudness(const QString &path);

// Frequency in Hz of the strongest component of a stretch of a file's
// audio, estimated by counting zero crossings of the decoded mono signal.
// Enough to tell pure test tones apart; -1 when it cannot be decoded.
double dominant_frequency(const QString &path, double start, double length);

// Absolute path of the real tool on PATH ("ffmpeg", "ffprobe").
QString real_tool(const QString &name);

// FFmpeg children of this process still alive (Linux /proc).
int ffmpeg_children();

}  // namespace kelvanta::test
