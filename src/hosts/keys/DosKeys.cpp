/*
 * Turns key presses and typed text into DOS key codes or host actions, keeping no state between
 * calls. MapKeyPress resolves the keypad first, then the chords and the host's own keys, and only
 * then looks in the two code tables, so an earlier case wins over a later one. A press that would
 * type a character gives an empty action here; its code comes from MapTextInput instead.
 */
#include "hosts/keys/DosKeys.h"

#include <optional>

#include "hosts/keys/TypedText.h"

namespace {

constexpr uint8_t Extended = 0;  // the first code of a key without a character code

std::optional<uint8_t> CharacterCode(PressedKey key) {
  switch (key) {
    case PressedKey::Enter:
    case PressedKey::KeypadEnter: return 13;
    case PressedKey::Backspace: return 8;
    case PressedKey::Tab: return 9;
    case PressedKey::Escape: return 27;
    default: return std::nullopt;
  }
}

// F2 and F12 have no entry because MapKeyPress turns them into host actions before it looks here.
std::optional<uint8_t> ScanCode(PressedKey key) {
  switch (key) {
    case PressedKey::F1: return 59;
    case PressedKey::F3: return 61;
    case PressedKey::F4: return 62;
    case PressedKey::F5: return 63;
    case PressedKey::F6: return 64;
    case PressedKey::F7: return 65;
    case PressedKey::F8: return 66;
    case PressedKey::F9: return 67;
    case PressedKey::F10: return 68;
    case PressedKey::F11: return 133;
    case PressedKey::Home: return 71;
    case PressedKey::Up: return 72;
    case PressedKey::PageUp: return 73;
    case PressedKey::Left: return 75;
    case PressedKey::Right: return 77;
    case PressedKey::End: return 79;
    case PressedKey::Down: return 80;
    case PressedKey::PageDown: return 81;
    case PressedKey::Insert: return 82;
    case PressedKey::Delete: return 83;
    default: return std::nullopt;
  }
}

// Without Num Lock the keypad is a second set of cursor keys; with it, text input
// delivers its digits.
PressedKey KeypadCursorKey(PressedKey key) {
  switch (key) {
    case PressedKey::Keypad0: return PressedKey::Insert;
    case PressedKey::Keypad1: return PressedKey::End;
    case PressedKey::Keypad2: return PressedKey::Down;
    case PressedKey::Keypad3: return PressedKey::PageDown;
    case PressedKey::Keypad4: return PressedKey::Left;
    case PressedKey::Keypad6: return PressedKey::Right;
    case PressedKey::Keypad7: return PressedKey::Home;
    case PressedKey::Keypad8: return PressedKey::Up;
    case PressedKey::Keypad9: return PressedKey::PageUp;
    case PressedKey::KeypadPeriod: return PressedKey::Delete;
    // Keypad 5 ends here and, without Num Lock, gives no action.
    default: return PressedKey::Other;
  }
}

// Relies on Keypad0 to Keypad9 standing next to each other, in order, in PressedKey.
bool IsKeypadDigitOrPeriod(PressedKey key) {
  return (key >= PressedKey::Keypad0 && key <= PressedKey::Keypad9) || key == PressedKey::KeypadPeriod;
}

}  // namespace

KeyAction MapKeyPress(const KeyPress& press) {
  PressedKey key = press.Key;
  // Done before the other tests, so that a keypad key without Num Lock goes on as the cursor key
  // it stands for.
  if (IsKeypadDigitOrPeriod(key)) {
    if (press.NumLock) return {};
    key = KeypadCursorKey(key);
  }
  // Must come before the letters below, which would turn Ctrl-C into code 3.
  if (press.Ctrl && (key == PressedKey::Pause || (key == PressedKey::Letter && press.Letter == 'c')))
    return {KeyActionKind::CtrlBreak, {}};
  // CharacterCode ignores Alt and would give 13, so this chord is taken out first.
  if (press.Alt && (key == PressedKey::Enter || key == PressedKey::KeypadEnter))
    return {KeyActionKind::ToggleFullScreen, {}};
  // With both Ctrl and Shift held, Ctrl decides.
  if (key == PressedKey::F12)
    return {press.Ctrl ? KeyActionKind::Movie : press.Shift ? KeyActionKind::Picture : KeyActionKind::Screenshot, {}};
  if (key == PressedKey::F2) return {KeyActionKind::Orbit, {}};
  // The one key that types code 127.
  if (press.Ctrl && key == PressedKey::Backspace) return {KeyActionKind::Codes, {127}};
  if (key == PressedKey::Letter) {
    // Only Ctrl without Alt makes a control code, 1 for 'a' to 26 for 'z'; Ctrl-H thus gives 8,
    // the same as Backspace.
    if (!press.Ctrl || press.Alt || press.Letter < 'a' || press.Letter > 'z') return {};
    return {KeyActionKind::Codes, {static_cast<uint8_t>(press.Letter - 'a' + 1)}};
  }
  if (const std::optional<uint8_t> code = CharacterCode(key)) return {KeyActionKind::Codes, {*code}};
  // Two codes in this order: Up gives 0, then 72.
  if (const std::optional<uint8_t> scan = ScanCode(key)) return {KeyActionKind::Codes, {Extended, *scan}};
  return {};
}

std::vector<uint8_t> MapTextInput(std::string_view utf8) {
  std::vector<uint8_t> codes;
  // Going byte by byte is enough: in UTF-8 each byte of a character beyond ASCII is 128 or more,
  // so none can pass for an ASCII character.
  for (const char c : utf8)
    if (TypesItself(c)) codes.push_back(static_cast<uint8_t>(c));
  return codes;
}
