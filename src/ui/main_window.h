#pragma once
// MainWindow is the application's one top-level window: a sidebar with the
// seven sections, a top bar with the page title and the language selector, a
// stack of scrolling pages and the progress panel. It re-emits each page's
// request for the operation controller, shows progress and outcomes in the
// panel, and switches the application's language from its selector. It makes
// its controller, which looks for FFmpeg once at start-up off the GUI thread,
// so that the window shows at once: the tools that need FFmpeg wait for the
// answer (show_ffmpeg), the tag editor does not. It owns the pages, the panel
// and (as its child) the controller.

#include "core/base/models.h"
#include "ui/operation_dialogs.h"
#include "ui/operation_window.h"

#include <QList>
#include <QMap>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;
class QEvent;
class QIcon;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace kelvanta {

class ConvertView;
class ExtractView;
class HomeView;
class MergeView;
class MetadataView;
class ProgressPanel;
class OperationController;
class ToolPage;
class TrimView;
class VolumeView;

// One section of the sidebar: its key and its Spanish source title
// (context "kelvanta::MainWindow"), translated where shown.
struct Section {
    QString key;
    const char *title;
};

// The seven sections in sidebar, shortcut (Ctrl+1 ... Ctrl+7) and stack order.
extern const QList<Section> SECTIONS;

class MainWindow final : public OperationWindow {
    Q_OBJECT

public:
    // Makes its operation controller (a child), which runs the pages'
    // requests and looks for FFmpeg; without a dialog provider the real Qt
    // dialogs are used.
    explicit MainWindow(std::unique_ptr<OperationDialogs> dialogs = {});
    // Ends the controller first: its operations and reads stop while the
    // pages they report to still exist.
    ~MainWindow() override;

    OperationController *controller() const { return m_controller; }
    Q_DISABLE_COPY_MOVE(MainWindow)

    void navigate(const QString &key);
    // Files handed over from outside (the command line, "Open with"): the
    // convert page is shown with them, as with files dropped on the home page.
    void open_files(const QStringList &paths);

    void update_progress(std::optional<int> value = std::nullopt, const QString &file = QString(),
                         const QString &state = QStringLiteral("processing")) override;
    void show_result(const QString &message, const QString &output_path) override;
    void show_error(const QString &message) override;
    void show_outcome(const ProcessingResult &result) override;
    void set_operation_actions_enabled(bool enabled) override;
    void show_progress_panel() override;
    void set_progress_operation(const QString &name, const QString &file) override;
    void update_progress_panel(std::optional<int> value, const QString &file, const QString &state) override;
    void show_tags(const QStringList &files, const QList<TagReadResult> &results) override;
    void show_durations(const QStringList &files, const QList<double> &seconds) override;
    void show_tracks(const QStringList &files, const QList<std::optional<VideoProbeRecord>> &records) override;
    void show_waveform(const QString &file, const Waveform &waveform) override;
    void show_analysis(const LoudnessAnalysis &analysis) override;
    void show_comparison(const AnalysisRow &before, const AnalysisRow &after) override;
    bool ffmpeg_detection_pending() const override { return ffmpeg_pending; }
    void show_ffmpeg(const FFmpegInfo &info, const QList<AudioFormat> &formats) override;
    void show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing) override;

    void open_result();
    void open_result_folder();
    void show_about();

    // The window's size when nothing is stored and there is room for it,
    // and the smallest every page is laid out for.
    static constexpr QSize PREFERRED_SIZE{1360, 840};
    static constexpr QSize SMALLEST_SIZE{960, 640};
    // Kept free around the window within the screen's available area: the
    // title bar and borders a window manager adds.
    static constexpr QMargins FRAME_ROOM{4, 32, 4, 4};
    // Where the window opens (frame excluded) on a screen whose free area,
    // without the room a window frame takes, is `area`: the stored place,
    // made no larger than the area and moved into it; or, with none
    // stored, the preferred size made no larger than the area, centred.
    static QRect fitted_geometry(const QRect &area, const std::optional<QRect> &stored);

    // The section whose page the stack shows ("home" when none matches).
    QString current_section() const;
    // The title of a section in the installed language; empty for an unknown key.
    static QString section_title(const QString &key);

    // Sidebar icon: the SVG at 20 px, tinted per mode and state.
    static QIcon _navigation_icon(const QString &path);
    // Shows that FFmpeg is being looked for; the pages that need it wait
    // for show_ffmpeg.
    void _show_ffmpeg_pending();

    QMap<QString, QPushButton *> nav;
    QPushButton *about_button = nullptr;
    QLabel *title = nullptr;
    QComboBox *language = nullptr;
    QStackedWidget *stack = nullptr;
    QMap<QString, QWidget *> views;
    QMap<QString, QScrollArea *> pages;
    ProgressPanel *progress = nullptr;
    QString result_path;         // the one output "Abrir resultado" opens
    QString result_folder;       // the folder "Abrir carpeta" opens
    QString m_subject;           // what the running operation is about, as shown
    // The outcome on the panel and its subject, told again in a new language.
    std::optional<ProcessingResult> m_outcome;
    QString m_outcome_subject;
    void _show_outcome_view();
    bool ffmpeg_available = false;
    bool ffmpeg_pending = false;  // the start-up detection has not answered yet

    HomeView *home_view = nullptr;
    ConvertView *convert_view = nullptr;
    TrimView *trim_view = nullptr;
    MergeView *merge_view = nullptr;
    ExtractView *extract_view = nullptr;
    VolumeView *volume_view = nullptr;
    MetadataView *metadata_view = nullptr;
    // The six tool pages, in sidebar order, as the window sees them.
    QList<ToolPage *> tools;

protected:
    void changeEvent(QEvent *event) override;
    // Remembers where the window was (see fitted_geometry).
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's parts, in the order it calls them.
    QWidget *_build_sidebar(QWidget *root);
    QWidget *_build_topbar(QWidget *root);
    void _build_pages(QWidget *root);
    void _build_panel(QWidget *root);
    void _connect();
    void _change_language();
    void retranslate_ui();

    QLabel *m_slogan = nullptr;
    QLabel *m_jobs_label = nullptr;
    QSpinBox *m_jobs = nullptr;
    // What the controller last asked for; the detection's answer re-applies it.
    bool m_actions_enabled = true;
    OperationController *m_controller = nullptr;
};

}  // namespace kelvanta
