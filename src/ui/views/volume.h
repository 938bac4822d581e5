#pragma once
// The page that changes the volume of audio files by a fixed gain or by
// loudness normalization to a chosen target; files come one by one or from
// folders (every audio file below them). The main window owns it, forwards the request and
// decides whether `go` is enabled; results are written beside the sources.

#include "ui/views/batch_view.h"

class QCheckBox;
class QRadioButton;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace kelvanta {

class VolumeView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VolumeView)

public:
    explicit VolumeView(QWidget *parent = nullptr);

    std::optional<OperationRequest> build_request() override;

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

    void _apply() { request_now(); }
    // Enables each setting only where the chosen mode uses it.
    void _update_enabled();

    void retranslate_ui();

    QLabel *m_gain_label = nullptr;
    QLabel *m_target_label = nullptr;
    QLabel *m_info = nullptr;
};

}  // namespace kelvanta
