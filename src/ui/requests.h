#pragma once
// What a page asks for, one record per job, kept apart from the controller so
// that pages build requests without knowing who runs them. Each holds the
// page's choices only: output paths picked in dialogs and the confirmations
// before replacing files are the controller's.

#include "core/base/models.h"
#include "core/tags/tags.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace kelvanta {

// A batch conversion. Folders among the files are walked when it runs, never
// the output folder itself; an empty settings.output_folder puts each output
// beside its own input.
struct ConvertRequest {
    QStringList files;
    ConversionSettings settings;
    // Each input folder's cover pictures copied beside the outputs made from it.
    bool copy_covers = false;
};

struct TrimRequest {
    QString file;
    double start_time = 0.0;  // seconds
    double end_time = 0.0;
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
};

// The files are joined in the order given.
struct MergeRequest {
    QStringList files;
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
};

struct ExtractRequest {
    QStringList files;
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
    int track = -1;  // an audio track from 0, or -1 for the first
    // Every track of each video to a file of its own ("name_audio_1"...);
    // track_counts holds how many audio tracks each file has, one per file.
    bool all_tracks = false;
    QList<int> track_counts;
    // Listed videos left out because they have no audio track: the end
    // report names them.
    QStringList without_audio;
};

struct VolumeRequest {
    QStringList files;
    double gain_db = 0.0;
    bool normalize = false;
    double target_lufs = VolumeSettings{}.target_lufs;
    bool album = false;
    AlbumGrouping grouping = VolumeSettings{}.grouping;  // how the album's files are found
    double ceiling_dbtp = VolumeSettings{}.ceiling_dbtp;
    bool limiter = false;
    bool replaygain = false;  // tags written into the files instead of new files
    bool force = false;       // ReplayGain: files that hold values are written again
    AudioFormat output_format = AudioFormat::MP3;
    int bitrate = 192000;
};

// A loudness measurement of the files, nothing written; albums found as
// `grouping` says. The rows go back to the window's show_analysis.
struct AnalyzeRequest {
    QStringList files;
    AlbumGrouping grouping = VolumeSettings{}.grouping;
};

// A change to the tags of several files. In `edit` a field present is
// written as typed (an empty text removes the tag); its cover is left empty:
// with CoverEdit::Replace the picture is read from cover_path when the
// request runs, off the GUI thread.
struct TagsRequest {
    QStringList files;
    TagEdit edit;
    QString cover_path;
};

using OperationRequest =
    std::variant<ConvertRequest, TrimRequest, MergeRequest, ExtractRequest, VolumeRequest, TagsRequest,
                 AnalyzeRequest>;

}  // namespace kelvanta
