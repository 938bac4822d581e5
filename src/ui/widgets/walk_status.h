#pragma once
// What a page says about the folders it is walking: the count of audio files
// found so far while the walk runs, then what could not be read (the list in
// the tooltip), or that a folder held no audio at all. Hidden when there is
// nothing to say. The page owns it and feeds it from its FolderWalk.

#include "core/files/folder_scan.h"

#include <QWidget>

class QEvent;
class QLabel;

namespace kelvanta {

class WalkStatus final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalkStatus)

public:
    explicit WalkStatus(QWidget *parent = nullptr);

    QLabel *count_label = nullptr;    // while walking, or when nothing was found
    QLabel *problem_label = nullptr;  // entries that could not be read

public Q_SLOTS:
    // A walk has started (0) or found this many files so far.
    void show_count(int files_found);
    // The walk has ended with this result.
    void show_result(const kelvanta::ScanResult &result);
    // Nothing to say any more.
    void reset();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate_ui();

    bool m_walking = false;
    int m_found = 0;
    int m_problems = 0;
};

}  // namespace kelvanta
