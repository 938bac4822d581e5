#pragma once
// The page that changes the volume of audio files by a fixed gain or by
// loudness normalization to a chosen target; files come one by one or from
// folders (every audio file below them). The main window owns it, forwards the request and
// decides whether `go` is enabled; results are written beside the sources.
// "Analizar" measures the listed files without changing them and shows the
// figures in a table, with the chosen file's loudness over time in a chart.

#include "core/audio/loudness_report.h"
#include "ui/views/batch_view.h"

#include <functional>

class QCheckBox;
class QTableWidget;
class QRadioButton;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace kelvanta {

class LoudnessChart;

class VolumeView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VolumeView)

public:
    explicit VolumeView(QWidget *parent = nullptr);

    std::optional<OperationRequest> build_request() override;
    // The rows of the last analysis, shown in the table; a cancelled
    // analysis shows what it measured before it stopped.
    void show_analysis(const LoudnessAnalysis &analysis);
    // A file measured before and after its normalization: both curves on
    // the chart.
    void show_comparison(const AnalysisRow &before, const AnalysisRow &after);

protected:
    void changeEvent(QEvent *event) override;
    void align_form() override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    // The three modes, one at a time: a fixed gain, normalization to a
    // target, or ReplayGain tags only. Each enables only its own settings.
    QRadioButton *gain_radio = nullptr;
    QRadioButton *normalize_check = nullptr;
    QDoubleSpinBox *gain_spin = nullptr;
    // The loudness normalization reaches (item data: LUFS as a double);
    // enabled while normalization is ticked.
    QComboBox *target_combo = nullptr;
    // One gain for every file, keeping their relative loudness; enabled
    // while normalization or ReplayGain is ticked.
    QCheckBox *album_check = nullptr;
    // Instead of new files: ReplayGain tags written into each file, its
    // audio untouched: nothing is encoded, so format and quality are off too.
    QRadioButton *replaygain_check = nullptr;

    // How the files of one album are found, for Analizar and for the album
    // mode (item data: AlbumGrouping as an int).
    QComboBox *grouping_combo = nullptr;
    // Normalization: the highest true peak allowed (dBTP), and whether a
    // limiter holds louder peaks under it instead of the gain stopping short.
    QDoubleSpinBox *ceiling_spin = nullptr;
    QCheckBox *limiter_check = nullptr;
    // ReplayGain: files that already hold values are written again.
    QCheckBox *force_check = nullptr;

    QPushButton *analyze_btn = nullptr;
    // The analysis, a row per file and per album, sortable by any column.
    QTableWidget *analysis_table = nullptr;
    QPushButton *save_csv_btn = nullptr;
    // Where "Guardar CSV…" writes: the save dialog; empty when cancelled.
    std::function<QString()> choose_csv_path;
    QList<AnalysisRow> analysis_rows;
    // The loudness over time of the file chosen in the table, or of the
    // last normalized file before and after.
    LoudnessChart *chart = nullptr;

    void _apply() { request_now(); }
    void _analyze();
    void _save_csv();
    void _fill_table();
    // Draws the table's chosen row on the chart, or says why it cannot.
    void _chart_selected();
    // The analysis row a table row shows, or -1.
    int _row_of(int table_row) const;
    void _store_choices() const;
    // Enables each setting only where the chosen mode uses it.
    void _update_enabled();

    void retranslate_ui();

    QLabel *m_gain_label = nullptr;
    QLabel *m_target_label = nullptr;
    QLabel *m_ceiling_label = nullptr;
    QLabel *m_grouping_label = nullptr;
    QLabel *m_info = nullptr;
    QLabel *m_analysis_title = nullptr;
    QLabel *m_csv_status = nullptr;
};

}  // namespace kelvanta
