// Text for the window system and the notifications: UTF-8 kept, each ill-formed part one U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "hosts/desktop/ValidUtf8.h"

namespace {

// One replacement stands for the longest run that could still begin a valid sequence. So E2 82
// before a slash gives one, but E0 80 AF gives three, as 80 cannot follow E0; with C0 AF, which
// gives two, the overlong row expects five.
TEST(ValidUtf8, ReplacesEachIllFormedPartWithOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string text;
    std::string valid;
  } cases[] = {
      {"ASCII", "/home/ann/prints", "/home/ann/prints"},
      {"two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x96\xA8",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x96\xA8"},
      {"Latin-1", "caf\xE9/x", "caf" + r + "/x"},
      {"a sequence cut short, then ASCII", "\xE2\x82/", r + "/"},
      {"a sequence cut short at the end", "a\xF0\x9F\x96", "a" + r},
      {"a lone continuation byte", "\x80\xBF", r + r},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", r + r + r + r + r},
      {"a surrogate", "\xED\xA0\x80", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"bytes never used", "\xFE\xFF", r + r},
  };
  // The row's name in the failure message tells which case broke.
  for (const auto& c : cases) EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.name;
}

}  // namespace
