#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// DOS key codes for what the window system reports. No window-system types here, so
// the mapping can be checked on its own.

// A key as pressed, before the keyboard layout turns it into a character.
// clang-format off
enum class PressedKey {
  Other,
  Letter,  // a letter key; which one is in KeyPress::Letter
  Enter,
  KeypadEnter,
  Backspace,
  Tab,
  Escape,
  Pause,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
};
// clang-format on

struct KeyPress {
  PressedKey Key = PressedKey::Other;
  char Letter = 0;  // 'a' to 'z' for PressedKey::Letter
  bool Ctrl = false;
  bool Alt = false;
  bool NumLock = false;
  bool Shift = false;
};

enum class KeyActionKind {
  None,   // left to text input, or no DOS code at all
  Codes,  // one code, or 0 and a scan code
  CtrlBreak,
  ToggleFullScreen,
  Screenshot,  // the host's own key: the program never sees it
  Picture,     // the host's too: the diagram on view at a larger size
  Movie,       // and the way from where exploring began to the diagram on view
  Orbit,       // the host's too: shows or hides the orbit behind a column
};

struct KeyAction {
  KeyActionKind Kind = KeyActionKind::None;
  std::vector<uint8_t> Codes;
};

KeyAction MapKeyPress(const KeyPress& press);

// The codes of typed text (UTF-8): printable ASCII characters by their code; characters
// the program has no glyph for are dropped.
std::vector<uint8_t> MapTextInput(std::string_view utf8);
