#pragma once
// The page that joins two or more audio files in an order the user sets.
// Duplicates are kept: a file chosen twice is joined twice. The main window
// owns it and forwards the request; the action needs two files.

#include "ui/views/tool_page.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace kelvanta {

class AudioDropZone;
class FFmpegNotice;

class MergeView final : public ToolPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MergeView)

public:
    explicit MergeView(QWidget *parent = nullptr);

    bool has_input() const override { return files.size() >= 2; }
    std::optional<OperationRequest> build_request() override;
    void add_files(const QStringList &paths) override { _on_files(paths); }

public Q_SLOTS:
    // Lengths read for `paths` (0: unknown), in the same order.
    void set_durations(const QStringList &paths, const QList<double> &seconds);

Q_SIGNALS:
    // The page needs the lengths of these files for its total.
    void durationsWanted(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    QStringList files;  // merge order; always mirrors file_list
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *list_frame = nullptr;
    QListWidget *file_list = nullptr;
    QPushButton *add_btn = nullptr;
    QPushButton *up_btn = nullptr;
    QPushButton *down_btn = nullptr;
    QPushButton *remove_btn = nullptr;
    QPushButton *clear_btn = nullptr;
    QLabel *total_label = nullptr;
    QComboBox *format_combo = nullptr;  // item data: AudioFormat
    QComboBox *bitrate_combo = nullptr;  // what the format's encoder takes; none for WAV, FLAC
    QPushButton *merge_btn = nullptr;

    void _on_files(const QStringList &paths);
    void _move_up();
    void _move_down();
    void _remove_selected();
    void _clear();
    void _merge() { request_now(); }
    void _update_total();
    void _add_files();

    void _move(int from, int to);
    void _sync_files_from_list();
    // Up, down and remove enabled only when the current row lets them act.
    void _update_row_buttons();

    QHash<QString, double> m_durations;  // by path, once read
    void retranslate_ui();

    QLabel *m_subtitle = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;
};

}  // namespace kelvanta
