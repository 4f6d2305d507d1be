// The desktop's key table, offered to the page script: it passes a browser key
// event's physical key name and modifiers and gets the DOS codes it gives.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "hosts/keys/DosKeys.h"

namespace {
// What the page script gets back for a key that yields no codes.
constexpr int NoCodes = -1;
constexpr int CtrlBreak = -2;
constexpr int ToggleFullScreen = -3;
constexpr int Screenshot = -4;
constexpr int Picture = -5;
constexpr int Orbit = -6;

// KeyboardEvent.code names the key where it sits, whatever the layout types there.
PressedKey Pressed(std::string_view code) {
  // clang-format off
  static constexpr struct {
    std::string_view Code;
    PressedKey Key;
  } keys[] = {
      {"Enter", PressedKey::Enter},       {"NumpadEnter", PressedKey::KeypadEnter},
      {"Backspace", PressedKey::Backspace}, {"Tab", PressedKey::Tab},
      {"Escape", PressedKey::Escape},     {"Pause", PressedKey::Pause},
      {"F1", PressedKey::F1},             {"F2", PressedKey::F2},
      {"F3", PressedKey::F3},             {"F4", PressedKey::F4},
      {"F5", PressedKey::F5},             {"F6", PressedKey::F6},
      {"F7", PressedKey::F7},             {"F8", PressedKey::F8},
      {"F9", PressedKey::F9},             {"F10", PressedKey::F10},
      {"F11", PressedKey::F11},           {"F12", PressedKey::F12},
      {"Home", PressedKey::Home},         {"ArrowUp", PressedKey::Up},
      {"PageUp", PressedKey::PageUp},     {"ArrowLeft", PressedKey::Left},
      {"ArrowRight", PressedKey::Right},  {"End", PressedKey::End},
      {"ArrowDown", PressedKey::Down},    {"PageDown", PressedKey::PageDown},
      {"Insert", PressedKey::Insert},     {"Delete", PressedKey::Delete},
      {"Numpad0", PressedKey::Keypad0},   {"Numpad1", PressedKey::Keypad1},
      {"Numpad2", PressedKey::Keypad2},   {"Numpad3", PressedKey::Keypad3},
      {"Numpad4", PressedKey::Keypad4},   {"Numpad5", PressedKey::Keypad5},
      {"Numpad6", PressedKey::Keypad6},   {"Numpad7", PressedKey::Keypad7},
      {"Numpad8", PressedKey::Keypad8},   {"Numpad9", PressedKey::Keypad9},
      {"NumpadDecimal", PressedKey::KeypadPeriod},
  };
  // clang-format on
  for (const auto& entry : keys)
    if (entry.Code == code) return entry.Key;
  return PressedKey::Other;
}
}  // namespace

// `code` is the event's KeyboardEvent.code; `letter` the letter 'a'-'z' its layout
// types there, else 0. Codes come back packed: the first in bits 0-7, a second in
// bits 8-15, their count in bits 16-23.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_map_key(const char* code, int letter, int ctrl, int alt, int num_lock,
                                                int shift) {
  const PressedKey key = letter != 0 ? PressedKey::Letter : Pressed(code);
  const KeyAction action =
      MapKeyPress({key, static_cast<char>(letter), ctrl != 0, alt != 0, num_lock != 0, shift != 0});
  switch (action.Kind) {
    case KeyActionKind::Codes: {
      int packed = static_cast<int>(action.Codes.size()) << 16;
      for (size_t i = 0; i < action.Codes.size(); ++i) packed |= action.Codes[i] << (8 * i);
      return packed;
    }
    case KeyActionKind::CtrlBreak: return CtrlBreak;
    case KeyActionKind::ToggleFullScreen: return ToggleFullScreen;
    case KeyActionKind::Screenshot: return Screenshot;
    case KeyActionKind::Picture: return Picture;
    case KeyActionKind::Orbit: return Orbit;
    case KeyActionKind::Movie:  // the page's Movie panel makes movies
    case KeyActionKind::None: break;
  }
  return NoCodes;
}

// A typed character (a UTF-16 unit); -1 when the program has no code for it.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_map_text(int character) {
  if (character <= 0 || character >= 128) return NoCodes;
  const auto codes = MapTextInput(std::string(1, static_cast<char>(character)));
  return codes.empty() ? NoCodes : codes.front();
}
