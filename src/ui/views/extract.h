#pragma once
// The page that takes the audio out of video files. When videos arrive it
// asks for their audio tracks (the window probes them off the GUI thread),
// lists how many each has, flags those without audio, and offers one track
// or every track to a file of its own. The main window owns it, forwards the
// request and decides whether `go` is enabled; the output folder is asked
// for downstream.

#include "core/ffmpeg/probe_service.h"  // VideoProbeRecord
#include "ui/views/batch_view.h"

#include <QHash>
#include <optional>

class QLabel;

namespace kelvanta {

class ExtractView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExtractView)

public:
    explicit ExtractView(QWidget *parent = nullptr);

    std::optional<OperationRequest> build_request() override;

    // The track choice's data: a track from 0, or one of these.
    static constexpr int FIRST_TRACK = -1;
    static constexpr int EVERY_TRACK = -2;

    // What probing the files gave; files no longer listed are ignored.
    void set_tracks(const QStringList &paths, const QList<std::optional<VideoProbeRecord>> &records);

Q_SIGNALS:
    // The audio tracks of these newly listed files are wanted.
    void tracksWanted(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;
    void files_removed() override;
    void align_form() override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    QComboBox *track_combo = nullptr;
    QLabel *track_notice = nullptr;  // videos without audio, named

    void _extract() { request_now(); }

    void retranslate_ui();
    void _on_listed(const QStringList &paths);
    void _refresh_tracks();
    // Known and without any audio track.
    bool _without_audio(const QString &path) const;

    QLabel *m_track_label = nullptr;
    // Per listed file: its probe, or absent when it could not be read.
    QHash<QString, std::optional<VideoProbeRecord>> m_tracks;
};

}  // namespace kelvanta
