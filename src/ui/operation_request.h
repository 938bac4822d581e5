#pragma once
// The key/value request a tool page sends, through the main window, to the
// operation controller: one key set per operation. Values: paths as texts,
// `output_format` as an AudioFormat (registered with the meta-type system in
// core/models.h), bit rates and sample rates as ints, times and gains as doubles.

#include <QVariantMap>

namespace kelvanta {

using OperationRequest = QVariantMap;

}  // namespace kelvanta
