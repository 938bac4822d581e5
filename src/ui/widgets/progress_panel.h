#pragma once
// ProgressPanel is the strip below the pages that shows the operation the user
// follows: a title, a detail line, a bar with its percent, a coloured status
// word and the buttons that fit the moment. It only displays and forwards
// clicks; the window and the controller decide what it shows. Owned by the
// main window.

#include <QFrame>
#include <QString>
#include <QStringList>

#include <optional>

class QEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kelvanta {

class ProgressPanel final : public QFrame {
    Q_OBJECT

public:
    explicit ProgressPanel(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProgressPanel)

    // Title line and file line as given (callers pass texts already in the
    // shown language, file names untouched); an empty file_text shows the
    // panel's own "getting ready" line, which follows language changes.
    void set_operation(const QString &name, const QString &file_text = {});
    // value absent: busy bar and an em dash. A non-empty file_text replaces the
    // file line, as given.
    void update_progress(std::optional<int> value = std::nullopt, const QString &file_text = {},
                         const QString &state = QStringLiteral("processing"));
    // The end of a successful operation: its message as given on the title
    // line, where the results are (`location`; empty: the panel's own "done"
    // line), a full bar, and the files that failed with their reasons, if
    // any, in a list that opens on request.
    void show_completed(const QString &message, const QString &location = {}, const QStringList &failures = {});
    // The end of an operation that did not succeed (`state` "error" or
    // "cancelled"): a title, the reason, and the failed files as above.
    void show_ended(const QString &state, const QString &title, const QString &reason,
                    const QStringList &failures = {});
    // Which of "open the result" and "open its folder" make sense for the
    // last result; both are offered only once an operation completed.
    void set_openable(bool result, bool folder);
    // A line under the buttons for what the window could not do (open a
    // result, say); empty hides it.
    void set_notice(const QString &text);
    // One of "preparing", "processing", "complete", "cancelled", "error".
    void set_state(const QString &state);

    const QString &current_state() const { return m_current_state; }

    // Status colour of a state key ("#68758d" and so on); empty for an unknown key.
    static QString state_colour(const QString &state);

    QLabel *operation = nullptr;
    QLabel *status = nullptr;
    QLabel *file = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *percent = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *open = nullptr;
    QPushButton *folder = nullptr;
    QPushButton *new_button = nullptr;  // "new" is taken by the language
    QPushButton *dismiss = nullptr;     // closes the panel after an error or a cancel
    QPushButton *details = nullptr;     // shows or hides the failed files
    QListWidget *failures = nullptr;
    QLabel *notice = nullptr;

Q_SIGNALS:
    void cancelRequested();
    void openRequested();
    void openFolderRequested();
    void newRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate_ui();
    void _show_failures(const QStringList &lines);
    void _update_details_text();

    QString m_current_state;
    // Which lines show the panel's own texts rather than a caller's.
    bool m_own_operation = true;
    bool m_own_file = true;
    const char *m_own_file_source = nullptr;
    bool m_can_open_result = true;
    bool m_can_open_folder = true;
};

}  // namespace kelvanta
