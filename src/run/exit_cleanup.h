// The exit clean-up: puts the disk in order whenever the run ends.
#pragma once

namespace zobrik {

// The banner, printed at the start and again at the end of every run.
extern const char* const kBanner;

// Gives the file in work its name back, finishes the set in progress (its
// new files into place, then its queued backups deleted), returns to the
// start directory, prints the summary and finishes the record list, removes
// the temporary directory when it is empty, and prints the banner again.
// end_run runs it once; a move that fails in it ends the run at once.
void cleanup_at_exit();

}  // namespace zobrik
