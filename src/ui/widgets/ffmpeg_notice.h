#pragma once
// FFmpegNotice is the box a page shows while FFmpeg is missing: that it was not
// found, how to install it (Debian's package, or the download page as a link
// that opens in the browser) and that the program must be started again to
// find it. The home page shows the variant that speaks of all the tools; each
// tool page that needs FFmpeg shows its own. The page owns it; the main window
// shows or hides it with the outcome of its FFmpeg detection.

#include <QFrame>

class QEvent;
class QLabel;

namespace kelvanta {

class FFmpegNotice final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FFmpegNotice)

public:
    enum class Scope { Page, Home };

    // Hidden until the window learns that FFmpeg is missing.
    explicit FFmpegNotice(Scope scope, QWidget *parent = nullptr);

    // Where the notice sends users for builds of other systems.
    static const QString DOWNLOAD_URL;
    // The command that installs it on Debian and its derivatives.
    static const QString INSTALL_COMMAND;

    QLabel *title = nullptr;
    QLabel *text = nullptr;  // rich text; its link opens in the browser

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();

    Scope m_scope;
};

}  // namespace kelvanta
