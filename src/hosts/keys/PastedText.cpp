/*
 * Turns pasted text into keys in one pass that stops at the key limit.
 */
#include "hosts/keys/PastedText.h"

#include "hosts/keys/TypedText.h"

std::vector<uint8_t> KeysOfPaste(std::string_view text) {
  std::vector<uint8_t> keys;
  for (size_t i = 0; i < text.size() && keys.size() < MaxPastedKeys; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      keys.push_back(EnterKey);
      // Steps over the LF of a CR LF pair, which would otherwise type a second Enter.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (TypesItself(c)) {
      keys.push_back(static_cast<uint8_t>(c));
    }
  }
  return keys;
}
