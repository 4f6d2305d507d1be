#include <gtest/gtest.h>

#include <string>

#include "CommandScreen.h"
#include "TestSupport.h"

namespace {

using namespace std::string_literals;

// What the screen shows while a line is being typed.
TEST(LineEditor, EchoesAcceptedCodesUnderAnUnderlineCursor) {
  const struct {
    std::string keys;
    std::string echo;
  } cases[] = {
      {"x", ""},
      {"x\b", ""},
      {"xLEFT=", "LEFT="},
      {"xLX\b", "L"},
      {"xAB\b\b\b", ""},
      {"x\x1b\t\x01\x0a\x1f\x80\xff", ""},
      {"x\x7f", "\x7f"},
      // An extended key: its 0 is ignored and its scan code typed.
      {"x\0K"s, "K"},
      {"x\0;"s, ";"},
      // From the title screen the 0 leaves it and the scan code reaches the editor.
      {"\0K"s, "K"},
      // The 40th character ends at the right edge; the 41st and its cursor are off screen.
      {"x" + std::string(41, 'A'), std::string(41, 'A')},
      {"x" + std::string(41, 'A') + "\b", std::string(40, 'A')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Session session = RunSession(c.keys);
    ASSERT_EQ(session.ExitCode, 255);
    ExpectInputLine(session.Screens.back(), c.echo);
  }
}

// What the editor hands over, seen through the value it assigns.
TEST(LineEditor, HandsOverTheStoredLine) {
  const std::string digits(252, '0');
  const struct {
    std::string keys;
    const char* row;
  } cases[] = {
      {CommandKeys({"L=2", "LX\b=1"}), "Left:    1.00000"},
      {CommandKeys({"\x1b\tL=1"}), "Left:    1.00000"},
      {CommandKeys({"L=2", "\bL=1\b\b=.5"}), "Left:    0.50000"},
      // The 256th character is echoed but lost...
      {CommandKeys({"L=" + digits + "17"}), "Left:    1.00000"},
      // ...so a Backspace then removes the 255th.
      {CommandKeys({"L=2", "L=" + digits + "17\b"}), "Left:    0.00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Session session = RunSession(c.keys);
    ASSERT_EQ(session.ExitCode, 255);
    ExpectPanelRow(session.Screens.back(), c.row);
    EXPECT_EQ(session.Log.find("tone"), std::string::npos) << "no entry error";
  }
}

TEST(LineEditor, AppendsZeroToALineEndingInEqualsWhileThereIsRoom) {
  // Named no parameter, so only the entry error tells whether the "0" was added.
  const struct {
    std::string line;
    bool entry_error;
  } cases[] = {
      {"X=", false},
      {std::string(253, 'X') + "=", false},
      {std::string(254, 'X') + "=", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.size());
    const Session session = RunSession(CommandKeys({c.line}));
    EXPECT_EQ(session.Log.find("tone") != std::string::npos, c.entry_error) << session.Log;
  }
}

}  // namespace
