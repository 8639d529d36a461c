#pragma once
// The question after もうやめる: another player, or the end.

namespace shell {

// What the player answered, by the game's codes.
enum QuitAnswer : int {
  change_player = 0,  // せんしゅのこうたい
  quit_game = 1,      // ほんとうにやめちゃう
};

// Called by the player loop with the pointer hidden, after the new entries are saved. Waits for
// a click on one of the two options. The dialog is gone and the pointer hidden on return.
QuitAnswer ask_quit();

}  // namespace shell
