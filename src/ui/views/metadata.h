#pragma once
// The page that writes tags into one audio file. It does not read the file's
// current tags: the fields hold only what the user types. The main window
// owns it, forwards the request and decides whether `save_btn` is enabled.

#include "ui/operation_controller.h"  // OperationRequest

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvanta {

class AudioDropZone;

class MetadataView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetadataView)

public:
    explicit MetadataView(QWidget *parent = nullptr);

    QString file_path;
    AudioDropZone *drop = nullptr;
    QFrame *info_frame = nullptr;
    QLabel *file_label = nullptr;
    QLineEdit *title_edit = nullptr;
    QLineEdit *artist_edit = nullptr;
    QLineEdit *album_edit = nullptr;
    QLineEdit *genre_edit = nullptr;
    QLineEdit *year_edit = nullptr;
    QLineEdit *track_edit = nullptr;
    QPushButton *save_btn = nullptr;

public Q_SLOTS:
    void _on_file(const QStringList &paths);
    void _save();

Q_SIGNALS:
    void filesSelected(const QStringList &paths);
    void metadataRequested(const kelvanta::OperationRequest &request);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate_ui();

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    // One label per field, in the order of the edits above.
    QList<QLabel *> m_field_labels;
};

}  // namespace kelvanta
