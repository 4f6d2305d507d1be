/*
 * Checks the two ways typing becomes DOS codes. A key press goes through MapKeyPress, which
 * answers with a kind of action and, for the kind Codes alone, the bytes to type; text input goes
 * through MapTextInput, which answers with bytes only. The two share the work: a plain letter
 * gives None as a press and its code as text, so a keystroke that arrives both ways is typed once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/keys/DosKeys.h"

namespace {

using Codes = std::vector<uint8_t>;

// The values are positional: key, letter, Ctrl, Alt, Num Lock. The last three are all bool, so
// reordering those fields of KeyPress would still compile and press something else.
KeyPress Key(PressedKey key) { return {key, 0, false, false, false}; }
// The letter matters for PressedKey::Letter; named keys such as F12 leave it 0.
KeyPress Ctrl(PressedKey key, char letter = 0) { return {key, letter, true, false, false}; }
KeyPress Alt(PressedKey key) { return {key, 0, false, true, false}; }
KeyPress NumLocked(PressedKey key) { return {key, 0, false, false, true}; }

TEST(DosKeys, KeysGiveTheirDosCodes) {
  // A key without a character gives 0 and then its scan code: F1 is 0, 59 and F10 is 0, 68, nine
  // further on, but F11 jumps to 133. Ctrl with a letter gives its place in the alphabet, so 'm'
  // gives 13, the same as Enter. By that count Ctrl+C would be 3, but it is a break instead.
  const struct {
    const char* name;
    KeyPress press;
    KeyActionKind kind;
    Codes codes;
  } cases[] = {
      {"Enter", Key(PressedKey::Enter), KeyActionKind::Codes, {13}},
      {"keypad Enter", Key(PressedKey::KeypadEnter), KeyActionKind::Codes, {13}},
      {"Backspace", Key(PressedKey::Backspace), KeyActionKind::Codes, {8}},
      {"Tab", Key(PressedKey::Tab), KeyActionKind::Codes, {9}},
      {"Escape", Key(PressedKey::Escape), KeyActionKind::Codes, {27}},
      {"F1", Key(PressedKey::F1), KeyActionKind::Codes, {0, 59}},
      {"F10", Key(PressedKey::F10), KeyActionKind::Codes, {0, 68}},
      {"F11", Key(PressedKey::F11), KeyActionKind::Codes, {0, 133}},
      {"F12", Key(PressedKey::F12), KeyActionKind::Screenshot, {}},
      {"Ctrl+F12", Ctrl(PressedKey::F12), KeyActionKind::Movie, {}},
      {"Shift+F12", {.Key = PressedKey::F12, .Shift = true}, KeyActionKind::Picture, {}},
      {"F2", Key(PressedKey::F2), KeyActionKind::Orbit, {}},
      {"Ctrl+F2", Ctrl(PressedKey::F2), KeyActionKind::Orbit, {}},
      {"Home", Key(PressedKey::Home), KeyActionKind::Codes, {0, 71}},
      {"Up", Key(PressedKey::Up), KeyActionKind::Codes, {0, 72}},
      {"PgUp", Key(PressedKey::PageUp), KeyActionKind::Codes, {0, 73}},
      {"Left", Key(PressedKey::Left), KeyActionKind::Codes, {0, 75}},
      {"Right", Key(PressedKey::Right), KeyActionKind::Codes, {0, 77}},
      {"End", Key(PressedKey::End), KeyActionKind::Codes, {0, 79}},
      {"Down", Key(PressedKey::Down), KeyActionKind::Codes, {0, 80}},
      {"PgDn", Key(PressedKey::PageDown), KeyActionKind::Codes, {0, 81}},
      {"Ins", Key(PressedKey::Insert), KeyActionKind::Codes, {0, 82}},
      {"Del", Key(PressedKey::Delete), KeyActionKind::Codes, {0, 83}},
      // Without Num Lock the keypad moves the cursor; with it, its digits come as text.
      {"keypad 7", Key(PressedKey::Keypad7), KeyActionKind::Codes, {0, 71}},
      {"keypad 2", Key(PressedKey::Keypad2), KeyActionKind::Codes, {0, 80}},
      {"keypad 0", Key(PressedKey::Keypad0), KeyActionKind::Codes, {0, 82}},
      {"keypad .", Key(PressedKey::KeypadPeriod), KeyActionKind::Codes, {0, 83}},
      {"keypad 5", Key(PressedKey::Keypad5), KeyActionKind::None, {}},
      {"keypad 7, Num Lock", NumLocked(PressedKey::Keypad7), KeyActionKind::None, {}},
      {"Ctrl+A", Ctrl(PressedKey::Letter, 'a'), KeyActionKind::Codes, {1}},
      {"Ctrl+M", Ctrl(PressedKey::Letter, 'm'), KeyActionKind::Codes, {13}},
      {"Ctrl+Z", Ctrl(PressedKey::Letter, 'z'), KeyActionKind::Codes, {26}},
      {"Ctrl+Backspace", Ctrl(PressedKey::Backspace), KeyActionKind::Codes, {127}},
      {"Ctrl+C", Ctrl(PressedKey::Letter, 'c'), KeyActionKind::CtrlBreak, {}},
      {"Ctrl+Break", Ctrl(PressedKey::Pause), KeyActionKind::CtrlBreak, {}},
      {"Alt+Enter", Alt(PressedKey::Enter), KeyActionKind::ToggleFullScreen, {}},
      {"Alt+keypad Enter", Alt(PressedKey::KeypadEnter), KeyActionKind::ToggleFullScreen, {}},
      // Characters come from text input, so the layout decides them.
      {"a letter", {PressedKey::Letter, 'a', false, false, false}, KeyActionKind::None, {}},
      {"Ctrl+Alt+A", {PressedKey::Letter, 'a', true, true, false}, KeyActionKind::None, {}},
      {"Pause", Key(PressedKey::Pause), KeyActionKind::None, {}},
      {"another key", Key(PressedKey::Other), KeyActionKind::None, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction action = MapKeyPress(c.press);
    EXPECT_EQ(action.Kind, c.kind);
    // Compared for the other kinds too, so an action such as Screenshot that also carried codes
    // would fail.
    EXPECT_EQ(action.Codes, c.codes);
  }
}

// The text is UTF-8 and the codes kept run from 32 to 126. A character beyond ASCII is dropped
// with all its bytes: the three between x and y leave just those two letters. A tab in the text
// gives nothing, since the Tab key already gives 9 as a press.
TEST(DosKeys, TextGivesTheCodesOfItsPrintableCharacters) {
  const struct {
    std::string text;
    Codes codes;
  } cases[] = {
      {"L", {'L'}},
      {"=", {'='}},
      {" ", {32}},
      {"~", {126}},
      {"ab", {'a', 'b'}},
      {"\xc3\xa9", {}},  // a character without a glyph
      {"x\xe2\x82\xacy", {'x', 'y'}},
      {"\x7f", {}},
      {"\t", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MapTextInput(c.text), c.codes);
  }
}

}  // namespace
