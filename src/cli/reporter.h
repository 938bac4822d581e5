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
    bool up_to_date = false; // skipped, its output already up to date: neither done nor failed
    bool warned = false;     // done, with a warning in the message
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
    // when any file failed or was left undone (up-to-date ones are not),
    // or something could not be read or copied, 0 otherwise.
    int finish(bool cancelled, int total);

    // Something a folder walk could not read (error) or chose to pass over
    // (a notice), on standard error.
    void scan_problem(const QString &path, const QString &reason, bool error);
    // Something that makes the run fail though no file failed (nothing
    // found to work on), on standard error.
    void failure(const QString &text);
    // A sentence about input that is neither a result nor a problem (a file
    // left alone, say), on standard output.
    void note(const QString &input, const QString &text);
    // A cover picture put beside the outputs: copied, already up to date,
    // or failed with message.
    void cover_copied(const QString &source, const QString &target, bool copied, bool ok, const QString &message);

    // A dry run: one planned output per input, then the summary (exit 0).
    void planned(const QString &input, const QString &output, bool up_to_date);
    void planned_cover(const QString &source, const QString &target, bool up_to_date);
    int finish_plan(int total, int up_to_date);

    // Ends the progress bar of work that prints its results itself.
    void end_progress() { _end_bar(); }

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
    int m_up_to_date = 0;
    int m_warned = 0;
    int m_other_errors = 0;  // unreadable entries, failed cover copies
    QElapsedTimer m_clock;
};

// The lines of a result's message after the first (its completion text):
// the file's notes and warnings, each indented on a line of its own. A line
// equal to `shown_already` is left out.
QString indented_notes(const QString &message, const QString &shown_already = {});

// Writes UTF-8 text to standard output or standard error and flushes it.
void write_out(const QString &text);
void write_err(const QString &text);

}  // namespace kelvanta::cli
