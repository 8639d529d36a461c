#include "progress.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/dos/terminal.h"

namespace dic {
namespace {

// Work up to this size ends before a bar would be worth reading: entries, or the bytes of about
// as many lines of a source.
constexpr std::size_t long_work = 100000;
constexpr std::size_t long_work_bytes = 20 * long_work;

// Cells of the bar: it fits an 80-column terminal with the percentage and the count beside it.
constexpr int bar_width = 40;

// The work under way: its size, whether the bar is drawn at all, the last fill drawn (in
// thousandths), so that a million steps cost a thousand redraws at most, and the columns it took.
struct Bar {
  std::size_t total = 0;
  ProgressUnit unit = ProgressUnit::entries;
  bool shown = false;
  int drawn = -1;
  int width = 0;
};

// One piece of work runs at a time in a command.
Bar bar;

}  // namespace

void start_progress(std::size_t total, ProgressUnit unit) {
  const std::size_t long_enough = unit == ProgressUnit::bytes ? long_work_bytes : long_work;
  bar = {total, unit, total > long_enough && platform::standard_error_is_terminal(), -1};
}

void advance_progress(std::size_t done) {
  if (!bar.shown) return;
  int fill = static_cast<int>(std::min(done, bar.total) * 1000 / bar.total);
  if (fill == bar.drawn) return;
  bar.drawn = fill;
  int cells = fill * bar_width / 1000;
  std::string line = "\rmojitsunagi-dic: [" + std::string(static_cast<std::size_t>(cells), '#') +
                     std::string(static_cast<std::size_t>(bar_width - cells), '.') + "] ";
  const int written =
      bar.unit == ProgressUnit::bytes
          ? std::fprintf(stderr, "%s%3d%% of %zu bytes", line.c_str(), fill / 10, bar.total)
          : std::fprintf(stderr, "%s%3d%% of %zu entries", line.c_str(), fill / 10, bar.total);
  bar.width = std::max(bar.width, written - 1);
  std::fflush(stderr);
}

// Erased with spaces, not a terminal's erase sequence: a Windows console shows that as text unless
// a program turns its terminal mode on.
void end_progress() {
  if (bar.shown && bar.drawn >= 0)
    std::fprintf(stderr, "\r%s\r", std::string(static_cast<std::size_t>(bar.width), ' ').c_str());
  bar = {};
}

}  // namespace dic
