#pragma once
// Settings of the program other than the language (see i18n.h), stored in
// the user's settings. Read on every call, so a change applies to the next
// operation. GUI thread.

namespace kelvanta {

// How many files a batch works on at once, from 1 to 16; by default one per
// processor core.
int batch_jobs_setting();
void save_batch_jobs_setting(int jobs);

}  // namespace kelvanta
