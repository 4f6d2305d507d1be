#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/keys/LinkFragment.h"
#include "state/ParameterSet.h"

namespace {

std::vector<uint8_t> Keys(const std::string& typed) {
  std::vector<uint8_t> keys;
  for (const char c : typed) keys.push_back(c == '\n' ? 13 : static_cast<uint8_t>(c));
  return keys;
}

TEST(LinkFragment, AFragmentTypesALeavingKeyThenEachLineAndEnter) {
  const struct {
    const char* Fragment;
    const char* Typed;  // "\n" stands for Enter
  } cases[] = {
      {"#L=2.8;V=64;C;I", " L=2.8\nV=64\nC\nI\n"},
      {"L=2.8", " L=2.8\n"},
      {"L%3D2.8;%20G", " L=2.8\n G\n"},
      {"S=1e%2B0;100%;%4", " S=1e+0\n100%\n%4\n"},
      {";;C;;", " C\n"},
      {"L=2%0A.8;%09M", " L=2.8\nM\n"},  // line breaks and tabs inside a line are not typed
      {"%C3%A9Q", " Q\n"},               // nor anything beyond ASCII
      {"", ""},
      {"#", ""},
      {";%0D;", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysOfFragment(c.Fragment), Keys(c.Typed)) << c.Fragment;
}

// A fragment given to a program already running (typed into the address bar): from
// the diagram view Enter first, then everywhere D, so that the values are the
// fragment's alone, whatever the switches were.
TEST(LinkFragment, AFragmentTypedLaterLeavesWhereTheProgramIsThenTypesItsLines) {
  const struct {
    const char* Fragment;
    FragmentTypedOn On;
    const char* Typed;
  } cases[] = {
      {"L=2.9;I", FragmentTypedOn::CommandScreen, "D\nL=2.9\nI\n"},
      {"L=2.9;C;I", FragmentTypedOn::DiagramView, "\nD\nL=2.9\nC\nI\n"},
      {"L=2.9;I", FragmentTypedOn::TitleScreen, " D\nL=2.9\nI\n"},
      {"L=2.9;I", FragmentTypedOn::Start, " L=2.9\nI\n"},
      {";;", FragmentTypedOn::DiagramView, ""},
      {"", FragmentTypedOn::CommandScreen, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysOfFragment(c.Fragment, c.On), Keys(c.Typed)) << c.Fragment;
}

TEST(LinkFragment, ALongFragmentTypesOnlyTheWholeLinesThatFit) {
  std::string fragment;
  for (int i = 0; i < 200; ++i) fragment += "L=2.8;";
  const std::vector<uint8_t> keys = KeysOfFragment(fragment);
  EXPECT_LE(keys.size(), MaxFragmentKeys);
  EXPECT_GT(keys.size(), MaxFragmentKeys - 6);
  EXPECT_EQ(keys.back(), 13);
  EXPECT_EQ((keys.size() - 1) % 6, 0U);
  EXPECT_TRUE(KeysOfFragment(std::string(1000, 'X')).empty());

  // 397 keys, then a line that does not fit: neither it nor the short one after it is typed.
  std::string lines, typed = " ";
  for (int i = 0; i < 66; ++i) lines += "L=2.8;", typed += "L=2.8\n";
  ASSERT_EQ(typed.size(), MaxFragmentKeys - 3);
  EXPECT_EQ(KeysOfFragment(lines + "R=2.85;I"), Keys(typed));
}

ParameterSet Defaults() {
  ParameterSet params{};
  LoadDefaults(params);
  return params;
}

TEST(LinkFragment, TheDefaultsNeedNoFragmentAndEachChangeIsOneLine) {
  EXPECT_EQ(FragmentOf(Defaults()), "");
  ParameterSet params = Defaults();
  params.Left = 2.8;
  params.Visible = 64;
  params.Color = 1;
  EXPECT_EQ(FragmentOf(params), "L=2.8;V=64;C");
  params = Defaults();
  // This value needs all seventeen digits to read back as the same double.
  params.Right = 2.8 + (3.0 - 2.8) / 639 * 17;
  params.Top = 10;
  params.Bottom = -1;
  params.Seed = 0.0;
  params.FM = 2;
  params.Invis = -32768;
  params.Grid = 1;
  params.Mode = 0;
  params.Print = 1;
  EXPECT_EQ(FragmentOf(params), "R=2.8053208137715178;T=10;B=-1;S=0;FM=2;N=-32768;G;M;P");
  params = Defaults();
  // Negative zero equals 0 in a comparison, yet its sign must survive in the text.
  params.Left = -0.0;
  EXPECT_EQ(FragmentOf(params), "L=-0");
}

}  // namespace
