#pragma once
// The page that converts one or many audio files, or whole folders: the
// shared batch page with the whole encoder settings, an output folder,
// overwriting, names from tags with a preview of the first ones, skipping
// what is done and copying covers. The main window owns it and forwards its
// request.

#include "ui/views/batch_view.h"

class QCheckBox;
class QLineEdit;

namespace kelvanta {


class ConvertView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConvertView)

public:
    explicit ConvertView(QWidget *parent = nullptr);

    std::optional<OperationRequest> build_request() override;
    // Files, and a pattern that can be used (or none).
    bool has_input() const override;

    // How many outputs the preview shows.
    static constexpr int PREVIEW_COUNT = 3;
    // The answer to previewWanted: the names planned for the first files,
    // or why they cannot be planned.
    void show_preview(const QStringList &targets, const QString &refusal, const QList<bool> &existing = {});

Q_SIGNALS:
    // The preview (or the pattern's error) is on screen for the current choices.
    void previewShown();
    // The output names of converting `sources` with `settings` are wanted
    // (show_preview answers); no sources withdraw the wish.
    void previewWanted(const QList<kelvanta::SourceFile> &sources, const kelvanta::ConversionSettings &settings);

protected:
    void changeEvent(QEvent *event) override;
    void align_form() override;
    QStringList walk_exclusions() const override;

private:
    KELVANTA_PAGE_TESTS_ARE_FRIENDS

    // The encoder widget's rate and channel combos, named as tests know them.
    QComboBox *sr = nullptr;
    QComboBox *ch = nullptr;
    QLineEdit *folder_edit = nullptr;
    QPushButton *folder_reset = nullptr;  // back to "beside each original"
    QCheckBox *ow = nullptr;
    // Folders (add_folder_btn, from the base): one is listed like a file, and
    // every audio file below it is converted, its place below the folder
    // kept under the output folder.
    // Names from tags ("{albumartist}/{album}/{track:02} - {title}"); empty:
    // each output keeps its input's name.
    QLineEdit *pattern_edit = nullptr;
    // Why the pattern cannot be used; hidden while it can.
    QLabel *pattern_error = nullptr;
    // Where the first PREVIEW_COUNT inputs will go with the current choices
    // (below the output folder when one is chosen), one per line.
    QLabel *preview_title = nullptr;
    QLabel *preview_label = nullptr;
    // The full paths preview_label shows.
    QStringList preview_paths;
    // Files whose output is newer than them are left alone.
    QCheckBox *skip_check = nullptr;
    // The cover pictures of each input folder are copied beside its outputs.
    QCheckBox *covers_check = nullptr;
    // Named settings: the ready ones and the user's (item data: the name;
    // the first item chooses nothing), a name to save the current ones
    // under, and what the last preset action did.
    QComboBox *preset_combo = nullptr;
    QLineEdit *preset_name = nullptr;
    QPushButton *preset_save = nullptr;
    QPushButton *preset_remove = nullptr;
    QLabel *preset_status = nullptr;

    void _pick_folder();
    // Checks the pattern and works out the preview again, off the GUI
    // thread where tags must be read.
    void _refresh_preview();
    // Applies the preset chosen in preset_combo.
    void _apply_preset();
    // Saves the current settings under the typed name.
    void _save_preset();
    void _remove_preset();
    void _convert() { request_now(); }

    void retranslate_ui();
    // Lists the presets again, choosing `current` (empty: none).
    void _fill_presets(const QString &current);
    void _preset_said(const QString &text, bool problem);

    QLabel *m_folder_label = nullptr;
    QLabel *m_pattern_label = nullptr;
    QLabel *m_preset_label = nullptr;
    QLabel *m_save_label = nullptr;
    QLabel *m_folder_buttons_label = nullptr;
    QPushButton *m_pick_button = nullptr;
    bool m_pattern_valid = true;
};

}  // namespace kelvanta
