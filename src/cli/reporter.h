#pragma once
// What the command line tells the user while and after it works: progress on
// standard error (a redrawn bar with the file and the elapsed time on a
// terminal, plain lines otherwise), one result per file on standard output
// (a line of text, or a JSON object with --json) and a closing summary, from
// which the exit code also comes. Each command creates one for its run.

#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace kelvanta::cli {

struct FileOutcome {
    QString input;
    QString output;   // empty: nothing written
    bool success = false;
    bool cancelled = false;  // stopped or never started by a cancel: not a failure
    QString message;
    QJsonObject extra;  // command-specific fields ("tags", "info") for JSON
    QString text;       // shown instead of the usual line when not JSON
};

class Reporter final {
public:
    Reporter(const QString &command, bool json);
    Q_DISABLE_COPY_MOVE(Reporter)

    // Several files of a batch may run at once. start_file marks one as
    // running; progress is the whole batch's; file_done prints a file's
    // result, in input order: a result that arrives before those of earlier
    // inputs waits for them.
    void start_file(int index, int total, const QString &input);
    void progress(int percent);
    void file_done(int index, const FileOutcome &outcome);
    // Prints the summary and returns the exit code: 130 when cancelled, 1
    // when any file failed or was left undone, 0 otherwise.
    int finish(bool cancelled, int total);

    bool json() const { return m_json; }

private:
    void _draw_bar(int percent);
    void _end_bar();

    void _print(const FileOutcome &outcome);
    // "[started/total] names": the files running now.
    QString _running_text() const;

    QString m_command;
    bool m_json = false;
    bool m_terminal = false;
    int m_started = 0;
    int m_total = 0;
    QMap<int, QString> m_running;         // index → name
    QMap<int, FileOutcome> m_waiting;     // results held back for input order
    int m_next_to_print = 0;
    int m_last_percent = 0;
    bool m_bar_open = false;
    int m_succeeded = 0;
    int m_failed = 0;
    QElapsedTimer m_clock;
};

// Writes UTF-8 text to standard output or standard error and flushes it.
void write_out(const QString &text);
void write_err(const QString &text);

}  // namespace kelvanta::cli
