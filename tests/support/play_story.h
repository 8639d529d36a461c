#pragma once
// The steps of a player's story that whole-game scenarios share: where to click, how a game is
// started, what the speech panel should say.
#include <string>
#include <vector>

#include "platform/text/encoding.h"
#include "support/default_dictionary.h"
#include "support/scenario.h"
#include "widgets/speech.h"

namespace play_story {

// Points strictly inside the buttons and options, as the pointer's tip.
inline constexpr int option_x = 240;
inline constexpr int first_option_y = 152;   // みんなのデータを使う, せんしゅのこうたい
inline constexpr int second_option_y = 200;  // 自分用のデータを使う, ほんとうにやめちゃう
inline constexpr int menu_y = 344;
inline constexpr int start_x = 144;  // はじめる
inline constexpr int quit_x = 272;   // もうやめる
inline constexpr int teach_x = 400;  // おしえる

// The first read only shows the pointer, and a press counts once a poll has seen the button up.
inline scenario::Story& choose_shared(scenario::Story& story) {
  return story.idle().click(option_x, first_option_y);
}

inline scenario::Story& choose_personal(scenario::Story& story, const std::string& name) {
  return story.idle().click(option_x, second_option_y).line(name);
}

// A menu button. The idle step lets a poll see the button up after a release that a wait for a
// line took, so that the press counts.
inline scenario::Story& click_menu(scenario::Story& story, int x) {
  return story.idle().click(x, menu_y);
}

// はじめる, after some idle passes of the menu loop.
inline scenario::Story& start_game(scenario::Story& story, int idle_passes = 0) {
  return click_menu(story.idle(idle_passes), start_x);
}

// The generator is never seeded and the menu draws one number a pass, so the idle passes before
// the first はじめる decide the opening. Finds the fewest that make the first game on the shared
// dictionary (the five default compounds, or the given file) open with the compound; -1 if none
// of the first ten do.
inline int idle_passes_for_opening(const std::string& compound, const std::string& dictionary = {}) {
  for (int idle = 0; idle < 10; ++idle) {
    scenario::Story probe;
    if (!dictionary.empty()) probe.file("wordlink.dic", dictionary);
    choose_shared(probe);
    start_game(probe, idle).snapshot("opening").stop();
    scenario::Outcome outcome = scenario::run_game(probe);
    if (outcome.snapshots.count("opening") && outcome.snapshots.at("opening").text(28, 7, 4) == compound) {
      return idle;
    }
  }
  return -1;
}

// A compound and its reading, each typed and entered.
inline scenario::Story& answer(scenario::Story& story, const std::string& compound,
                               const std::string& reading) {
  return story.line(compound).line(reading);
}

// The click that the messages ending in "マウスのボタンを　おしてね。" wait for.
inline scenario::Story& acknowledge(scenario::Story& story) {
  return story.click(600, 390);
}

// もうやめる, then ほんとうにやめちゃう in the quit dialog.
inline scenario::Story& quit(scenario::Story& story) {
  return click_menu(story, quit_x).idle().click(option_x, second_option_y);
}

using default_dictionary::entry_line;

// Message n of the speech table as the speech panel shows it (UTF-8, trailing blanks removed).
inline std::vector<std::string> message_lines(int n) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < widgets::lines_per_message; ++k) {
    std::string line = platform::sjis_to_utf8(widgets::message(n) + k * widgets::speech_cell_bytes);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace play_story
