#pragma once
// How the end of an operation is told in the progress panel: which state,
// the title and the line under it (where the results went, or why nothing
// was made), the files that failed with their reasons, and what the open
// buttons open. Kept apart from the widgets so that the wording can be
// checked on its own. GUI thread (texts in the installed language).

#include "core/base/models.h"

#include <QString>
#include <QStringList>

namespace kelvanta {

struct OutcomeView {
    QString state;        // "complete", "cancelled" or "error"
    QString title;
    QString line;         // empty: the panel's own "done" line
    QStringList failures;  // "name: reason", one per failed file
    QString open_path;    // the one output to open; empty when several or none
    QString folder_path;  // the folder to open; empty when none
};

// `subject` names what the operation was about, as the panel showed it
// while it ran ("song.mp3", "3 archivos").
OutcomeView describe_outcome(const ProcessingResult &result, const QString &subject);

}  // namespace kelvanta
