#pragma once
// The page that cuts a time range out of one audio file. It shows the file's
// length and outline, ties the start and end fields to the handles on the
// outline, checks the typed times itself (saying why it refuses them) and
// emits a trim request only for a usable range. It can play the range. The
// main window owns it, forwards its requests and its answers (length,
// outline), and decides whether `go` is enabled.

#include "core/audio/waveform.h"
#include "core/base/time_text.h"
#include "ui/views/tool_page.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QAudioOutput;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMediaPlayer;
class QTimer;
class QPushButton;

namespace kelvanta {

class AudioDropZone;
class FFmpegNotice;
class WaveformView;
struct Waveform;

class TrimView final : public ToolPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrimView)

public:
    explicit TrimView(QWidget *parent = nullptr);
    ~TrimView() override;

    bool has_input() const override { return !file_path.isEmpty(); }
    std::optional<OperationRequest> build_request() override;
    void add_files(const QStringList &paths) override { _on_files(paths); }

    // How many peaks the page asks for: more than the outline is ever wide.
    static constexpr int WAVEFORM_BUCKETS = 1200;

public Q_SLOTS:
    // Lengths read for `files`; taken only when they answer this page's own
    // request for its current file.
    void set_durations(const QStringList &files, const QList<double> &seconds);
    // The outline of `file`; ignored when the page has taken another file since.
    void show_waveform(const QString &file, const Waveform &waveform);

Q_SIGNALS:
    void durationsWanted(const QStringList &paths);
    void waveformWanted(const QString &path, int buckets);

protected:
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    // A typed time in seconds, or -1 when parse_time_text refuses it.
    static double _parse_time(const QString &text);
    // Whether this machine has any audio output to play on.
    static bool _has_audio_output();

    // Why the current times are refused, or the notice about an end past
    // the file's end; empty when there is nothing to say.
    QString times_message() const;
    // What the fields say now, checked against the file's length.
    TrimTimes checked_times() const;
    // The file's length in seconds; 0 while unknown.
    double file_duration() const { return m_duration; }
    // The player, once the first press of `play_btn` has made it.
    QMediaPlayer *player() const { return m_player; }

    QString file_path;
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *panel = nullptr;
    QLabel *file_label = nullptr;
    QLabel *info_label = nullptr;
    QPushButton *other_btn = nullptr;     // takes another file instead
    QLabel *duration_label = nullptr;     // the file's length
    WaveformView *waveform = nullptr;
    QLineEdit *start_edit = nullptr;
    QLineEdit *end_edit = nullptr;
    QLabel *times_label = nullptr;        // why the times are refused, or the end-of-file notice
    QLabel *cut_label = nullptr;          // the length of the cut
    QPushButton *play_btn = nullptr;
    QLabel *play_label = nullptr;         // why playing failed
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;

    void _on_files(const QStringList &paths);
    void _trim() { request_now(); }
    void _toggle_play();

    enum class DurationState { None, Reading, Known, Unknown };
    enum class WaveformState { None, Reading, Shown, Failed };
    enum class PlayProblem { None, NoOutput, Failed };

    void retranslate_ui();
    void _take_duration(double seconds);
    // Refreshes the labels, the error marks and the handles from the fields;
    // `pressed`: also say why empty fields are refused.
    void _times_changed(bool pressed = false);
    void _set_field_text(QLineEdit *edit, const QString &text);
    void _update_duration_label();
    void _update_waveform_message();
    void _update_play_texts();
    void _stop_playing();
    void _ensure_player();
    // Plays from the selection's start, once the player can seek there.
    void _start_playing();
    void _play_from_start();
    void _player_position(qint64 msecs);

    QLabel *m_subtitle = nullptr;
    QLabel *m_start_label = nullptr;
    QLabel *m_end_label = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;

    double m_duration = 0.0;
    DurationState m_duration_state = DurationState::None;
    WaveformState m_waveform_state = WaveformState::None;
    // The end the page filled in itself; replaced by the length once known
    // unless the user has typed another since.
    QString m_end_default;
    // Set while the page writes a field from a handle, so the field does not
    // move the handle back to its rounded value.
    bool m_from_handle = false;
    bool m_show_empty_reasons = false;

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio_output = nullptr;
    PlayProblem m_play_problem = PlayProblem::None;
    QString m_play_error;     // the player's own words, untranslated
    qint64 m_play_start_ms = 0;
    qint64 m_play_end_ms = 0;
    // Stops the playback at the selection's end between two of the
    // player's position reports, which come only a few times a second.
    QTimer *m_play_stop = nullptr;
    // Pressed before the player could seek to the selection's start: it
    // plays once it can (see _start_playing).
    bool m_play_pending = false;
    // How long a paused player may take to say it can seek before the
    // selection plays from wherever the player is.
    QTimer *m_seek_wait = nullptr;
    // Playing asks the machine for an audio output first; the playing tests
    // turn that off, since GStreamer's player also runs with no device.
    bool m_output_required = true;
};

}  // namespace kelvanta
