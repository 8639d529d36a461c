/*
 * Reads a compound and then its reading from the keyboard, asking for each again until its test
 * accepts it. The tests say their messages themselves, so the loops in enter_word only compare the
 * returned code. Both texts are typed straight into the caller's buffers, where a new line
 * replaces a refused one.
 */
#include "rules/word_entry.h"

#include "mouse/keyboard.h"
#include "platform/machine/console.h"
#include "platform/machine/display.h"
#include "platform/machine/fep.h"
#include "platform/machine/line_input.h"
#include "platform/text/sjis_literal.h"
#include "rules/characters.h"
#include "rules/computer_answer.h"
#include "widgets/speech.h"

namespace rules {

std::int16_t max_compound_chars = 2;

namespace {

// Ways out of enter_word: conversion off, white console output, no cursor.
void leave_entry() {
  platform::fep_off();
  platform::set_console_colour(platform::console_white);
  platform::set_text_cursor(0);
}

// Message 18 leaves a blank in "２　個から　　　個まで"; the limit goes into its middle cell, in red.
void write_limit(int limit) {
  std::array<char, 3> digit = platform::sjis::field<3, "０">();
  // Shift-JIS numbers the full-width digits in a row by their second byte: ０ ends in 0x4F, so a
  // limit of 4 gives 0x53, which is ４. This works for a single digit only.
  digit[1] = static_cast<char>(digit[1] + limit);
  platform::set_text_position(68, 8);
  platform::set_text_colour(platform::text_red);
  platform::write_text(digit.data());
}

}  // namespace

void enter_word(char* compound, char* reading) {
  platform::set_text_cursor(1);
  mouse::flush_keyboard();
  platform::fep_on();
  do {
    // Rows 15 to 20 take in the reading's line at row 18 too, so no earlier reading stays under a
    // new compound.
    widgets::clear_rows(15, 20);
    mouse::flush_keyboard();
    platform::set_text_position(28, 15);
    platform::set_console_colour(platform::console_yellow);
    // A line longer than the buffer is cut by the line input.
    platform::read_line(compound, text_buffer_bytes);
    // teach_from_menu takes the empty compound as giving up; the other callers pass it on to their
    // chain test.
    if (compound[0] == 0) {
      leave_entry();
      return;
    }
    mouse::flush_keyboard();
  } while (check_compound(compound) != compound_accepted);
  do {
    widgets::clear_rows(18, 20);
    platform::set_text_position(28, 18);
    platform::read_line(reading, text_buffer_bytes);
    mouse::flush_keyboard();
  } while (check_reading(reading) != reading_accepted);
  leave_entry();
}

CompoundFault check_compound(const char* compound) {
  CompoundFault code = compound_fault(compound, max_compound_chars);
  switch (code) {
    case compound_accepted:
      widgets::say(widgets::message(20), 5);
      break;
    case compound_one_character:
      widgets::say(widgets::message(19), 5);
      break;
    case compound_too_long:
      if (max_compound_chars == 2) {
        widgets::say(widgets::message(17), 5);
      } else {
        widgets::say(widgets::message(18), 5);
        // Comes after the message, whose blank cell it fills.
        write_limit(max_compound_chars);
      }
      break;
    case compound_not_double_byte:
    case compound_not_kanji:
      widgets::say(widgets::message(14), 5);
      break;
  }
  return code;
}

ReadingFault check_reading(const char* reading) {
  ReadingFault code = reading_fault(reading);
  if (code == reading_empty) widgets::say(widgets::message(16), 5);
  if (code == reading_not_double_byte || code == reading_not_hiragana) widgets::say(widgets::message(15), 5);
  return code;
}

}  // namespace rules
