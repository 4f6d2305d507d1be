/*
 * Checks how pasted text becomes key codes: line breaks turn into Enter (13), other control
 * characters and non-ASCII bytes are dropped, and the result is cut at MaxPastedKeys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/keys/PastedText.h"

namespace {

std::vector<uint8_t> Keys(const std::string& typed) {
  std::vector<uint8_t> keys;
  for (const char c : typed) keys.push_back(c == '\n' ? 13 : static_cast<uint8_t>(c));
  return keys;
}

// CR LF must give one Enter, not two, while a lone CR and each LF of an empty line give one of
// their own.
TEST(PastedText, PrintableCharactersAreTypedAndEveryLineBreakIsEnter) {
  const struct {
    const char* Text;
    const char* Typed;
  } cases[] = {
      {"L=2.8\nV=64\n", "L=2.8\nV=64\n"}, {"C\r\nI\r\n", "C\nI\n"},     {"G\rM\n\nQ", "G\nM\n\nQ"},
      {"\tL = 1\x7f\x01", "L = 1"},       {"S=0,5 \xc2\xb5", "S=0,5 "}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysOfPaste(c.Text), Keys(c.Typed)) << c.Text;
}

TEST(PastedText, ALargePasteTypesOnlyItsBeginning) {
  EXPECT_EQ(KeysOfPaste(std::string(5000, 'x')), std::vector<uint8_t>(MaxPastedKeys, 'x'));
  EXPECT_EQ(KeysOfPaste(std::string(5000, '\n')).size(), MaxPastedKeys);
}

}  // namespace
