#pragma once
// ToolPage is what the main window knows of a tool page: whether it holds
// its input, the request it builds from its choices, and the few things the
// window tells it (actions allowed, FFmpeg missing, formats the installed
// FFmpeg can write). The window keeps its pages in one list and never
// reaches into their widgets; each page owns its widgets and emits
// `requested` when its action is pressed and its choices make a request.

#include "core/base/models.h"
#include "ui/requests.h"
#include "ui/views/test_access.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

namespace kelvanta {

class FFmpegNotice;

class ToolPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolPage)

public:
    using QWidget::QWidget;
    ~ToolPage() override = default;

    // Whether the page holds what its action needs (files, a loaded tag set).
    virtual bool has_input() const = 0;
    // The request for the current choices (the page's own kind of request),
    // or absent when they do not make one; the page then says why on itself.
    virtual std::optional<OperationRequest> build_request() = 0;
    // Adds files as a drop on the page would.
    virtual void add_files(const QStringList &paths) = 0;
    // Whether the action needs FFmpeg (the tag editor does not).
    virtual bool needs_ffmpeg() const { return true; }
    // Enables the action (when it has its input) or disables it.
    void set_action_allowed(bool allowed);
    // Enables the action again as the last set_action_allowed said, now that
    // the page's input or choices changed.
    void refresh_action();
    // Shows or hides the page's explanation of a missing FFmpeg.
    void set_ffmpeg_missing(bool missing);
    // Keeps only these output formats on offer.
    void keep_formats(const QList<AudioFormat> &available);

Q_SIGNALS:
    void requested(const kelvanta::OperationRequest &request);
    void filesSelected(const QStringList &paths);

protected:
    // The widgets the three calls above act on, given once by the page; a
    // page without a notice or a format list gives none.
    void set_common_parts(QPushButton *action, FFmpegNotice *notice = nullptr, QComboBox *formats = nullptr)
    {
        m_action = action;
        m_notice = notice;
        m_formats = formats;
    }

    // One more button enabled and disabled with the action (a second
    // action of the same page, on the same input).
    void add_action(QPushButton *action)
    {
        m_more_actions.append(action);
        refresh_action();
    }

    // Emits `requested` when the choices make a request.
    void request_now()
    {
        if (const std::optional<OperationRequest> request = build_request())
            Q_EMIT requested(*request);
    }

private:
    QPushButton *m_action = nullptr;
    QList<QPushButton *> m_more_actions;
    FFmpegNotice *m_notice = nullptr;
    QComboBox *m_formats = nullptr;
    bool m_allowed = true;
};

}  // namespace kelvanta
