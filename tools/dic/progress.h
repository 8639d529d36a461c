#pragma once
// A progress bar on standard error for long work (merge of more than 100,000 entries, import of
// more than two megabytes of sources), drawn only when standard error is a terminal, so that logs
// and pipes stay clean.
#include <cstddef>

namespace dic {

// What the steps of a piece of work are, as the bar names them.
enum class ProgressUnit { entries, bytes };

// Starts a piece of work of total steps; the bar appears once it is known to be long.
void start_progress(std::size_t total, ProgressUnit unit = ProgressUnit::entries);

// Called after each step with the number done so far; redraws only when the bar changes.
void advance_progress(std::size_t done);

// Erases the bar, if one was drawn, so that the counts printed next stand on a clean line.
void end_progress();

}  // namespace dic
