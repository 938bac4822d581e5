#pragma once
// AudioDropZone is the framed area through which files enter a page: it takes
// file URLs dragged onto it, filtered by extension, and its button opens the
// open-file dialog. Whatever it accepts it hands on through filesSelected; it
// keeps no list of its own. Owned by the page that shows it, which also sets
// (and on a language change resets) its heading and hint.

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDropEvent;
class QEvent;
class QLabel;
class QPushButton;
class QUrl;

namespace kelvanta {

class AudioDropZone final : public QFrame {
    Q_OBJECT

public:
    // Opens the file dialog and returns the chosen paths (empty when cancelled).
    using FileChooser = std::function<QStringList(QWidget *parent, bool multiple)>;

    explicit AudioDropZone(const QString &title, const QString &helper, bool video_mode = false,
                           QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(AudioDropZone)

    // Heading and hint, already in the shown language.
    void set_texts(const QString &title, const QString &helper);

    bool video_mode() const { return m_video_mode; }
    // Lower-cased extensions, dot included, that a drop accepts in the given mode.
    static const QStringList &accepted_extensions(bool video_mode);
    // Local paths among the URLs whose extension the mode accepts, in URL
    // order; folders too when `folders` (the page walks them).
    static QStringList accepted_paths(const QList<QUrl> &urls, bool video_mode, bool folders = false);
    // Whether dropped folders are taken (by default they are not).
    void set_accepts_folders(bool accepts) { m_folders = accepts; }
    // For a page that works on one file: the button asks for one.
    void set_single_file(bool single);

    // Replaces the dialog the button opens; tests use it to stand in for the
    // platform dialog.
    void set_file_chooser(FileChooser chooser);

public Q_SLOTS:
    void browse();

Q_SIGNALS:
    void filesSelected(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_folders = false;
    bool m_single = false;
    void _set_dropping(bool dropping);
    void _retranslate_ui();

    QLabel *m_heading = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_button = nullptr;

    const bool m_video_mode;
    FileChooser m_chooser;
};

}  // namespace kelvanta
