/*
 * Runs the whole game as a scenario's body, with an argv built from the test's arguments.
 */
#include <string>
#include <vector>

#include "shell/entry.h"
#include "support/scenario.h"

namespace scenario {

Outcome run_game(const Story& story, const std::vector<std::string>& arguments, int timeout_seconds) {
  return run(
      story,
      [&arguments] {
        std::vector<std::string> words = {"mojitsunagi"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // Pointers are taken only once words is complete, since growing it could move the strings.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        shell::run(static_cast<int>(words.size()), argv.data());
      },
      timeout_seconds);
}

}  // namespace scenario
