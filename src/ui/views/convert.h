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

public Q_SLOTS:
    void _pick_folder();
    void _convert() { request_now(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();

    QLabel *m_folder_label = nullptr;
    QPushButton *m_pick_button = nullptr;
};

}  // namespace kelvanta
