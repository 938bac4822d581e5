#pragma once
// The pattern shared by the extract and volume pages: a list of files
// without duplicates that replaces the drop zone once filled, a settings card
// ending in format and bit rate, and one action button. Subclasses add their
// own settings and their request.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kelvanta {

class AudioDropZone;

struct BatchViewTexts {
    QString title;
    QString subtitle;
    QString drop_heading;
    bool video_mode = false;
    QString settings_title;
    QString action;
};

class BatchView : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchView)

public:
    QStringList files;  // arrival order, each path once
    AudioDropZone *drop = nullptr;
    QFrame *list_frame = nullptr;
    QListWidget *file_list = nullptr;
    QPushButton *clear_btn = nullptr;
    QLabel *count_label = nullptr;
    QComboBox *fmt = nullptr;
    QComboBox *br = nullptr;
    QPushButton *go = nullptr;

public Q_SLOTS:
    void _on_files(const QStringList &paths);
    void _clear();

Q_SIGNALS:
    void filesSelected(const QStringList &paths);

protected:
    BatchView(const BatchViewTexts &texts, QWidget *parent);

    // The settings card's column; position 1 is right under its title.
    QVBoxLayout *settings_layout = nullptr;
};

}  // namespace kelvanta
