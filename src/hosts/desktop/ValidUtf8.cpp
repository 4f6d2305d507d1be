#include "hosts/desktop/ValidUtf8.h"

#include <cstddef>

namespace {

constexpr const char* Replacement = "\xEF\xBF\xBD";

// How many bytes of a well-formed sequence start at `at`: 0 where none does, else the
// sequence's length; `taken` says how many bytes a replacement stands for.
size_t SequenceAt(const std::string& text, size_t at, size_t& taken) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  taken = 1;
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return 0;
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    taken = i + 1;
  }
  return length;
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
  std::string valid;
  valid.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t taken = 0;
    const size_t length = SequenceAt(text, at, taken);
    if (length > 0) {
      valid.append(text, at, length);
      at += length;
    } else {
      valid += Replacement;
      at += taken;
    }
  }
  return valid;
}
