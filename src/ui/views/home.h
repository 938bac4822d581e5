#pragma once
// The first page: greeting, the six tools as clickable cards, the FFmpeg
// notice (being checked) or warning (missing) and a drop zone whose files lead
// into conversion. It does no work
// itself; the main window owns it and answers its two signals.

#include "ui/views/test_access.h"
#include "ui/widgets/ffmpeg_notice.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QEvent;
class QLabel;
class QMouseEvent;

namespace kelvanta {

class AudioDropZone;

// One tool of the home grid; `key` is the main window's section key, name
// and description are Spanish source texts (context "kelvanta::HomeView").
struct HomeTool {
    QString key;
    const char *name;
    const char *description;
};

// The six tools in grid order.
extern const QList<HomeTool> TOOLS;

// A card that acts as a button: a left release on an enabled card emits `clicked`.
class ToolCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolCard)

public:
    ToolCard(const QString &name, const QString &description, const QString &icon_path,
             QWidget *parent = nullptr);

    void set_texts(const QString &name, const QString &description);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_name = nullptr;
    QLabel *m_description = nullptr;
};

class HomeView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeView)

public:
    explicit HomeView(QWidget *parent = nullptr);

public Q_SLOTS:
    // Warning shown and cards disabled (with a tooltip) while FFmpeg is missing.
    void set_ffmpeg_available(bool available);
    // While FFmpeg is being looked for: a short notice, and the cards of the
    // tools that need it disabled until set_ffmpeg_available gives the answer.
    // The tag editor works without FFmpeg and stays open.
    void set_ffmpeg_pending();

Q_SIGNALS:
    void navigateRequested(const QString &key);
    void filesSelected(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    void retranslate_ui();

    FFmpegNotice *ffmpeg_warning = nullptr;
    QLabel *ffmpeg_checking = nullptr;
    QMap<QString, ToolCard *> tool_buttons;
    AudioDropZone *drop = nullptr;
    QLabel *m_eyebrow = nullptr;
    QLabel *m_hero = nullptr;
    QLabel *m_subtitle = nullptr;
    bool m_ffmpeg_available = true;
    bool m_ffmpeg_pending = false;
};

}  // namespace kelvanta
