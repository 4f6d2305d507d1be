/*
 * Types whole lines at the command screen and checks how the program answers. CommandKeys makes
 * the keystrokes, RunSession plays them, and the returned Session is judged by its exit code, its
 * log of keys, tones and waits, and its screens. Screens holds the picture before the first key
 * and then one after each key, so an index into it counts keys typed. A session whose keys run out
 * on the command screen ends with 255, while q on the title screen ends it with 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommandScreen.h"
#include "TestSupport.h"

namespace {

// The two leading blanks count: the message is drawn from the cursor's cell and compared pixel by
// pixel, so they fix where the words stand.
const std::string EntryErrorText = "  Entry error - press a key...";

// The command screen just entered with the defaults, waiting for the first line.
Surface::Pixels FreshCommandScreen() { return RunSession(CommandKeys({})).Screens.back(); }

// Values outside a field's limits are held to the nearest limit, and counts round halves away from
// zero (2.5 gives 3, -2.5 gives -3). L=1=2 shows both steps: the split drops the second "=",
// leaving 12, which is then held to 3.1. Cases that expect the default 0 often set L=1 first, so
// that a line without effect cannot pass for a stored 0.
TEST(CommandLoop, StoresConvertedValuesByTheFieldsEntryRules) {
  const struct {
    std::string keys;
    const char* row;
  } cases[] = {
      {CommandKeys({"L=2.8"}), "Left:    2.80000"},
      {CommandKeys({"left=2"}), "Left:    2.00000"},
      {CommandKeys({"L=5"}), "Left:    3.10000"},
      {CommandKeys({"L=-7"}), "Left:    -1.00000"},
      {CommandKeys({"R=-1"}), "Right:   -1.00000"},
      {CommandKeys({"RIGHT=3.1"}), "Right:   3.10000"},
      {CommandKeys({"T=-1"}), "Top:     0.00000"},
      {CommandKeys({"TOP=10"}), "Top:     10.00000"},
      {CommandKeys({"B=9.5"}), "Bottom:  9.00000"},
      {CommandKeys({"BOTTOM=-0.0000001"}), "Bottom:  -0.00000"},
      {CommandKeys({"S=2"}), "Seed:    1.50000"},
      {CommandKeys({"SEED=0.75"}), "Seed:    0.75000"},
      {CommandKeys({"FM=-0.5"}), "FM:      0.00000"},
      {CommandKeys({"fm=2"}), "FM:      2.00000"},
      {CommandKeys({"V=2.5"}), "Visible: 3"},
      {CommandKeys({"VISIBLE=-2.5"}), "Visible: -3"},
      {CommandKeys({"V=32767", "V=1"}), "Visible: 1"},
      {CommandKeys({"N=1E6"}), "iNvis:   32767"},
      {CommandKeys({"INVIS=0.4"}), "iNvis:   0"},
      // The editor hands L= over as L=0.
      {CommandKeys({"L=1", "L="}), "Left:    0.00000"},
      {CommandKeys({"L= 1"}), "Left:    1.00000"},
      {CommandKeys({"L=1=2"}), "Left:    3.10000"},
      {CommandKeys({"L=.5"}), "Left:    0.50000"},
      {CommandKeys({"L=5."}), "Left:    3.10000"},
      {CommandKeys({"L=1", "L=."}), "Left:    0.00000"},
      {CommandKeys({"L=+.25E+1"}), "Left:    2.50000"},
      {CommandKeys({"L=1", "L=1E-63"}), "Left:    0.00000"},
      {CommandKeys({"L=2E-1"}), "Left:    0.20000"},
      {CommandKeys({"l=2e-1"}), "Left:    0.20000"},
      // Convertible values for no parameter are dropped without a word.
      {CommandKeys({"L=1", "LEF=2"}), "Left:    1.00000"},
      {CommandKeys({"L=1", "LEFT =2"}), "Left:    1.00000"},
      {CommandKeys({"L=1", "D=5"}), "Left:    1.00000"},
      {CommandKeys({"C=1"}), "Color:   Off"},
      {CommandKeys({"I=2"}), "Left:    0.00000"},
      // An empty name part is not FM's missing short form.
      {CommandKeys({"=7"}), "FM:      1.00000"},
      {CommandKeys({"="}), "FM:      1.00000"},
      // Commands: a value that is no number is ignored.
      {CommandKeys({"C"}), "Color:   On"},
      {CommandKeys({"c"}), "Color:   On"},
      {CommandKeys({"COLOR=ON"}), "Color:   On"},
      {CommandKeys({"G"}), "Grid:    On"},
      {CommandKeys({"GRID"}), "Grid:    On"},
      {CommandKeys({"M"}), "Mode:    Lines"},
      {CommandKeys({"MODE", "M"}), "Mode:    Points"},
      {CommandKeys({"P"}), "Print:   Yes"},
      {CommandKeys({"PRINT", "PRINT"}), "Print:   No"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Session session = RunSession(c.keys);
    ASSERT_EQ(session.ExitCode, 255);
    ExpectPanelRow(session.Screens.back(), c.row);
    ExpectInputLine(session.Screens.back(), "");
    // A dropped assignment leaves the same row as a refused one; only the missing tone tells them
    // apart.
    EXPECT_EQ(session.Log.find("tone"), std::string::npos) << "no entry error";
  }
}

TEST(CommandLoop, ShowsTheDefaultsOnEntry) {
  const Surface::Pixels screen = FreshCommandScreen();
  for (const char* row :
       {"Left:    0.00000", "Right:   3.00000", "Top:     1.50000", "Bottom:  0.00000", "iNvis:   1", "Visible: 1",
        "Seed:    0.20000", "FM:      1.00000", "Color:   Off", "Grid:    Off", "Mode:    Points", "Print:   No"})
    ExpectPanelRow(screen, row);
  ExpectInputLine(screen, "");
}

TEST(CommandLoop, DefaultRestoresEveryField) {
  const Surface::Pixels fresh = FreshCommandScreen();
  for (const char* command : {"DEFAULT", "D", "default"}) {
    SCOPED_TRACE(command);
    // The lines before the command move all twelve fields off their defaults, so a field that is
    // not restored changes the picture.
    const Session session =
        RunSession(CommandKeys({"L=2", "R=1", "T=5", "B=1", "N=9", "V=7", "S=1", "FM=2", "C", "G", "M", "P", command}));
    EXPECT_EQ(session.Screens.back(), fresh);
  }
}

// A line that is neither an assignment nor a command: a beep, the message after the
// echo, one key that is only acknowledged, then a blank input line and nothing changed.
TEST(CommandLoop, AnswersAMeaninglessLineWithTheEntryError) {
  const Surface::Pixels fresh = FreshCommandScreen();
  // L and LEFT name a parameter but give no value; "L=1 " ends in a blank, L==2 leaves "=2" as the
  // value, 1E64 passes the largest exponent, 63, and 1E has no exponent digits.
  const std::string cases[] = {
      "", "L", "LEFT", "X=abc", "FOO", "L=1 ", "L==2", "L=1E64", "L=1E", "QUITX",
  };
  for (const std::string& line : cases) {
    SCOPED_TRACE('"' + line + '"');
    // The acknowledging key is a letter: it must not reach the next line.
    const Session session = RunSession(CommandKeys({line}) + "q" + "L=1\r");
    // Enter's number in the log, where keys count from 0: for FOO, x is key 0, the letters are 1
    // to 3 and Enter is 4. The screen that follows a key has an index one higher.
    const int enter = 1 + static_cast<int>(line.size());
    const std::string expected_log = "key " + std::to_string(enter) + " 13\ntone 200\nwait 200\nsilence\nkey " +
                                     std::to_string(enter + 1) + " 113\n";
    EXPECT_NE(session.Log.find(expected_log), std::string::npos) << session.Log;
    // For FOO ten keys are typed, which makes 11 screens, or 4 + 7. The check must stop the test,
    // as the indexes below rely on it.
    ASSERT_EQ(session.Screens.size(), static_cast<size_t>(enter) + 7);
    ExpectInputLine(session.Screens[enter + 1], line, EntryErrorText);
    EXPECT_EQ(session.Screens[enter + 2], fresh) << "input line blank, values unchanged";
    // Had the q stayed in the line, QL=1 would name no parameter and Left would still be 0.
    ExpectPanelRow(session.Screens.back(), "Left:    1.00000");
  }
}

TEST(CommandLoop, QuitLeavesForTheTitleScreen) {
  const Surface::Pixels title = RunSession("").Screens.back();
  const struct {
    const char* line;
    bool leaves;
  } cases[] = {
      {"QUIT", true},
      {"Q", true},
      {"q", true},
      {"quit", true},
      {"QUIT=X", true},
      // A number after QUIT assigns nothing, yet leaves; after Q it does neither.
      {"QUIT=5", true},
      {"QUIT=", true},
      {"Q=5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The added q tells the two screens apart: the title screen takes it as the end of the
    // program, the command screen as the first letter of a new line.
    const Session session = RunSession(CommandKeys({c.line}) + "q");
    EXPECT_EQ(session.Log.find("tone"), std::string::npos);
    if (c.leaves) {
      EXPECT_EQ(session.ExitCode, 0) << "q ended the program from the title screen";
      EXPECT_EQ(session.Screens.back(), title);
    } else {
      EXPECT_EQ(session.ExitCode, 255);
      ExpectInputLine(session.Screens.back(), "q");
    }
  }
}

TEST(CommandLoop, KeepsTheValuesWhenEnteredAgain) {
  const Session session = RunSession(CommandKeys({"L=2.8", "V=64", "C", "QUIT"}) + "x");
  const Surface::Pixels title = RunSession("").Screens.back();
  // The last screen follows the second x, so the one before it is what QUIT left behind.
  EXPECT_EQ(session.Screens[session.Screens.size() - 2], title);
  for (const char* row : {"Left:    2.80000", "Visible: 64", "Color:   On", "Right:   3.00000"})
    ExpectPanelRow(session.Screens.back(), row);
  ExpectInputLine(session.Screens.back(), "");
}

TEST(CommandLoop, GoldenScreens) {
  ExpectGoldenScreen(FreshCommandScreen(), "command-defaults");
  // No key follows FOO's Enter, so the session ends with the message still showing.
  ExpectGoldenScreen(RunSession(CommandKeys({"FOO"})).Screens.back(), "command-entry-error");
}

}  // namespace
