#pragma once
// How a job reports how far it got: a percentage (0-100) and a line for
// the user. Called on the job's own thread.

#include <QString>

#include <functional>

namespace kelvanta {

using ProgressCallback = std::function<void(int percent, const QString &message)>;

}  // namespace kelvanta
