#pragma once
// The page that asks for the audio tracks of video files. The main window
// owns it, forwards the request and decides whether `go` is enabled; the
// output folder is asked for downstream.

#include "ui/operation_controller.h"  // OperationRequest
#include "ui/views/batch_view.h"

namespace kelvanta {

class ExtractView final : public BatchView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExtractView)

public:
    explicit ExtractView(QWidget *parent = nullptr);

public Q_SLOTS:
    void _extract();

Q_SIGNALS:
    void extractRequested(const kelvanta::OperationRequest &request);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();
};

}  // namespace kelvanta
