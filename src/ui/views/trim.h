#pragma once
// The page that cuts a time range out of one audio file. It checks the typed
// times itself and emits a trim request only for a usable range; the main
// window owns it, forwards the request and decides whether `go` is enabled.

#include "ui/views/tool_page.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvanta {

class AudioDropZone;
class FFmpegNotice;

class TrimView final : public ToolPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrimView)

public:
    explicit TrimView(QWidget *parent = nullptr);

    OperationKind kind() const override { return OperationKind::Trim; }
    bool has_input() const override { return !file_path.isEmpty(); }
    std::optional<OperationRequest> build_request() override;
    void add_files(const QStringList &paths) override { _on_files(paths); }
    void set_action_allowed(bool allowed) override;
    void set_ffmpeg_missing(bool missing) override;
    void keep_formats(const QList<AudioFormat> &available) override;

    // "h:m:s", "m:s" or "s" to seconds; -1 when a used part does not read as
    // its kind of number (hours and minutes whole, seconds decimal).
    static double _parse_time(const QString &text);

    QString file_path;
    FFmpegNotice *ffmpeg_notice = nullptr;  // shown while FFmpeg is missing
    AudioDropZone *drop = nullptr;
    QFrame *panel = nullptr;
    QLabel *file_label = nullptr;
    QLabel *info_label = nullptr;
    QLineEdit *start_edit = nullptr;
    QLineEdit *end_edit = nullptr;
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;

public Q_SLOTS:
    void _on_files(const QStringList &paths);
    void _trim() { request_now(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_start_label = nullptr;
    QLabel *m_end_label = nullptr;
    QLabel *m_format_label = nullptr;
    QLabel *m_quality_label = nullptr;
};

}  // namespace kelvanta
