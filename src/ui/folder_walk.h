#pragma once
// A page's walk of the folders the user added: every audio file below them
// (see scan_inputs), found on a thread of its own while the page shows the
// count growing. A new walk replaces the one still running; clearing the
// page or destroying it cancels it. Owned by its page (Qt parent).

#include "core/files/folder_scan.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace kelvanta {

class BackgroundJob;

class FolderWalk final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWalk)

public:
    explicit FolderWalk(QObject *parent);

    // Walks `inputs` (named files are taken as they are) without entering
    // `excluded_folders`.
    void walk(const QStringList &inputs, const QStringList &excluded_folders = {});
    void cancel();
    bool running() const;

Q_SIGNALS:
    // The files found so far. Reports made while the page is busy are merged
    // into one, so the numbers only grow and not every one arrives; the last
    // is the total, right before walked.
    void counted(int files_found);
    // What the walk found (never sent for a cancelled or replaced walk).
    void walked(const kelvanta::ScanResult &result);

private:
    BackgroundJob *m_job = nullptr;
    int m_last_count = -1;
};

}  // namespace kelvanta
