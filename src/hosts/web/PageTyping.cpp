// What the page types for the user, as key codes: the lines of the address's fragment
// and pasted text. The codes come back as a string (none of them is 0), valid until
// the next call.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/keys/LinkFragment.h"
#include "hosts/keys/PastedText.h"

namespace {
const char* AsText(const std::vector<uint8_t>& keys) {
  static std::string text;
  text.assign(keys.begin(), keys.end());
  return text.c_str();
}
}  // namespace

// on: 0 the start, 1 the title screen later, 2 the command screen, 3 the diagram view.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zor_fragment_keys(const char* fragment, int on) {
  const FragmentTypedOn where = on == 3   ? FragmentTypedOn::DiagramView
                                : on == 2 ? FragmentTypedOn::CommandScreen
                                : on == 1 ? FragmentTypedOn::TitleScreen
                                          : FragmentTypedOn::Start;
  return AsText(KeysOfFragment(fragment, where));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zor_paste_keys(const char* text) { return AsText(KeysOfPaste(text)); }
