#pragma once
// The page that converts one or many audio files: the shared batch page with
// the whole encoder settings, an output folder and overwriting. The main
// window owns it and forwards its request.

#include "ui/views/batch_view.h"

class QCheckBox;
class QLineEdit;

namespace kelvanta {

class ConvertView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConvertView)

public:
    explicit ConvertView(QWidget *parent = nullptr);

    OperationKind kind() const override { return OperationKind::Convert; }
    std::optional<OperationRequest> build_request() override;

    // The encoder widget's rate and channel combos, named as tests know them.
    QComboBox *sr = nullptr;
    QComboBox *ch = nullptr;
    QLineEdit *folder_edit = nullptr;
    QCheckBox *ow = nullptr;
    // Folders: one may be listed like a file, and every audio file below it
    // is converted, its place below the folder kept under the output folder.
    QPushButton *add_folder_btn = nullptr;
    // Names from tags ("{albumartist}/{album}/{track:02} - {title}"); empty:
    // each output keeps its input's name.
    QLineEdit *pattern_edit = nullptr;
    // Files whose output is newer than them are left alone.
    QCheckBox *skip_check = nullptr;
    // Named settings: the ready ones and the user's (item data: the name;
    // the first item chooses nothing), a name to save the current ones
    // under, and what the last preset action did.
    QComboBox *preset_combo = nullptr;
    QLineEdit *preset_name = nullptr;
    QPushButton *preset_save = nullptr;
    QPushButton *preset_remove = nullptr;
    QLabel *preset_status = nullptr;

public Q_SLOTS:
    void _pick_folder();
    void _add_folder();
    // Applies the preset chosen in preset_combo.
    void _apply_preset();
    // Saves the current settings under the typed name.
    void _save_preset();
    void _remove_preset();
    void _convert() { request_now(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();
    // Lists the presets again, choosing `current` (empty: none).
    void _fill_presets(const QString &current);
    void _preset_said(const QString &text, bool problem);

    QLabel *m_folder_label = nullptr;
    QLabel *m_pattern_label = nullptr;
    QLabel *m_preset_label = nullptr;
    QPushButton *m_pick_button = nullptr;
};

}  // namespace kelvanta
