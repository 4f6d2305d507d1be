#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CommandScreen.h"
#include "TestSupport.h"
#include "WatchedMachine.h"
#include "state/NumberText.h"

namespace {

constexpr int Lines = 10000;
constexpr int Diagrams = 200;

// A typed text and the real it stands for, as a correctly rounding reader of
// decimal digits reads it.
struct Number {
  std::string text;
  double value;
};

// What a soak session should leave in the parameter set at the start of a line.
struct Checkpoint {
  int key_read;
  ParameterSet expected;
  bool after_diagram;
};

// A long random session: the keys, and what every line should have done, worked
// out here from the entry rules rather than by the program.
class SoakScript {
 public:
  explicit SoakScript(unsigned seed) : random(seed) { LoadDefaults(model); }

  void Generate() {
    while (lines < Lines) {
      // The diagrams spread over the first nine tenths of the lines.
      if (diagrams < Diagrams && lines >= diagrams * (Lines * 9 / 10 / Diagrams))
        DiagramBlock();
      else
        OneLine();
    }
  }

  std::string keys = "x";  // leaves the title screen
  std::vector<Checkpoint> checkpoints;
  int lines = 0, diagrams = 0, warnings = 0, printouts = 0;

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  template <class T>
  const T& Any(const std::vector<T>& choices) {
    return choices[Pick(0, static_cast<int>(choices.size()) - 1)];
  }

  std::string AnyCase(std::string word) {
    const int style = Pick(0, 2);
    for (char& c : word)
      if (style == 1 || (style == 2 && Chance(0.5))) c = static_cast<char>(std::tolower(c));
    return word;
  }

  // Types a line with Enter and the key after it. Some lines get keys that the
  // editor ignores and typing errors corrected with Backspace.
  void Type(const std::string& line, char after = '\b') {
    checkpoints.push_back({static_cast<int>(keys.size()), model, last_was_iterate});
    for (const char c : line) {
      if (Chance(0.03)) keys += static_cast<char>(Any<int>({0, 1, 7, 9, 12, 14, 27, 31, 128, 200, 255}));
      if (line.size() < 250 && Chance(0.02)) (keys += static_cast<char>(Pick(32, 127))) += '\b';
      keys += c;
    }
    // Backspace after Enter is harmless wherever the line leaves the program: it
    // acknowledges an entry error, closes a diagram or a warning, leaves the title
    // screen, or does nothing on an empty input line.
    (keys += '\r') += after;
    last_was_iterate = false;
    ++lines;
  }

  static Number Read(const std::string& text) {
    double value = std::strtod(text.c_str(), nullptr);
    // Below the smallest real is 0, and never -0.
    if (std::fabs(value) < 0x1p-128) value = 0;
    return {text, value};
  }

  Number AnyReal(RealLimits range) {
    const double width = range.High - range.Low;
    char text[64];
    switch (Pick(0, 5)) {
      case 0:
        std::snprintf(text, sizeof text, "%.*g", Pick(1, 17), Uniform(range.Low - width / 2, range.High + width / 2));
        return Read(text);
      case 1: std::snprintf(text, sizeof text, "%.*f", Pick(0, 9), Uniform(range.Low, range.High)); return Read(text);
      case 2: std::snprintf(text, sizeof text, "%.*E", Pick(0, 12), Uniform(range.Low, range.High)); return Read(text);
      case 3: {
        // A neighbour of a limit, one unit in the last place away. Those of 0 have
        // exponents far beyond what a value part may carry.
        const double limit = Chance(0.5) && range.Low != 0 ? range.Low : range.High;
        std::snprintf(text, sizeof text, "%.17g", std::nextafter(limit, Chance(0.5) ? -INFINITY : INFINITY));
        return Read(text);
      }
      case 4: {
        // A "$" exponent, read as hexadecimal.
        const int exponent = Pick(-9, 3);
        const double mantissa = Uniform(0, 3);
        std::snprintf(text, sizeof text, "%.4fE%s$%X", mantissa, exponent < 0 ? "-" : "", std::abs(exponent));
        Number number = Read(text);
        std::snprintf(text, sizeof text, "%.4fE%d", mantissa, exponent);
        number.value = Read(text).value;
        return number;
      }
      default: {
        // clang-format off
        static const std::vector<Number> edges{
            {".5", 0.5},       {"5.", 5},           {".", 0},       {"+.25E+1", 2.5}, {"-0", 0},
            {"   0.75", 0.75}, {"1E38", 1e38},      {"-1.7E38", -1.7e38}, {"1E-39", 0}, {"3E-39", 3e-39},
            {"-1E-60", 0},     {"1E-63", 0},        {"10", 10},     {"-1", -1},       {"2", 2},
            {"1701411834603144892267766311815217152", 1701411834603144892267766311815217152.0},
        };
        // clang-format on
        return Any(edges);
      }
    }
  }

  Number AnyCount(int low, int high) {
    static const std::vector<Number> edges{
        {"32767", 32767}, {"32767.4", 32767.4}, {"32767.5", 32767.5},   {"40000", 40000},
        {"1E6", 1e6},     {"-32768", -32768},   {"-32768.5", -32768.5}, {"-32769", -32769},
        {"-1E38", -1e38}, {"2.5", 2.5},         {"-2.5", -2.5},         {"0.4", 0.4},
        {"0", 0},
    };
    if (Chance(0.3)) return Any(edges);
    char text[32];
    std::snprintf(text, sizeof text, Chance(0.5) ? "%.0f" : "%.2f", Uniform(low, high));
    return Read(text);
  }

  struct Field {
    const char* name;
    const char* short_form;
    double ParameterSet::*real;
    int16_t ParameterSet::*count;
    RealLimits range;
  };
  static const std::vector<Field>& Fields() {
    static const std::vector<Field> fields{
        {"LEFT", "L", &ParameterSet::Left, nullptr, limits::Left},
        {"RIGHT", "R", &ParameterSet::Right, nullptr, limits::Right},
        {"TOP", "T", &ParameterSet::Top, nullptr, limits::Top},
        {"BOTTOM", "B", &ParameterSet::Bottom, nullptr, limits::Bottom},
        {"SEED", "S", &ParameterSet::Seed, nullptr, limits::Seed},
        {"FM", "FM", &ParameterSet::FM, nullptr, limits::FM},
        {"VISIBLE", "V", nullptr, &ParameterSet::Visible, {}},
        {"INVIS", "N", nullptr, &ParameterSet::Invis, {}},
    };
    return fields;
  }

  void Assign(const Field& field, const Number& number) {
    Type(AnyCase(Chance(0.5) ? field.name : field.short_form) + "=" + number.text);
    if (field.real) {
      double& stored = model.*field.real;
      stored = std::min(std::max(number.value, field.range.Low), field.range.High);
    } else {
      int16_t& stored = model.*field.count;
      const double rounded = std::round(number.value);
      stored = number.value > 32767 ? 32767 : rounded < -32768 ? -32768 : static_cast<int16_t>(rounded);
    }
  }

  void Toggle(uint8_t ParameterSet::*field, const char* name, const char* short_form) {
    const std::string tail = Any<std::string>({"", "", "=ON", "=X1", "=OFF"});
    Type(AnyCase(Chance(0.5) ? name : short_form) + tail);
    model.*field = model.*field == 1 ? 0 : 1;
  }

  // Lines that change nothing: no name of a field or command, or no number where
  // one is needed. Some are entry errors, some are dropped without a word.
  void Unchanging() {
    const Field& field = Any(Fields());
    static const std::vector<std::string> names{"", "LEF", "LEFT ", "FOO", "X", "QUITX", "Q5", " L", "FMM", "VISIBLEX"};
    switch (Pick(0, 4)) {
      case 0: Type(Any(names)); return;
      case 1: Type(Any(names) + "=" + AnyReal(limits::Top).text); return;
      case 2:
        Type(field.short_form + Any<std::string>({"=1 ", "==2", "=1E64", "=1E", "=1.2.3", "=-", "=E5", "=1E-$"}));
        return;
      case 3:
        Type(AnyCase(Any<std::string>({"C", "COLOR", "G", "M", "MODE", "P", "PRINT", "D", "I"})) + "=" +
             AnyCount(-9, 9).text);
        return;
      default:
        // Cut at 255 characters: the number beyond the blanks is lost, and blanks alone are no number.
        Type(std::string(field.short_form) + "=" + std::string(Pick(253, 300), ' ') + "5");
        return;
    }
  }

  void OneLine() {
    const int kind = Pick(0, 99);
    if (kind < 50) {
      const Field& field = Any(Fields());
      Assign(field, field.real ? AnyReal(field.range) : AnyCount(-40000, 40000));
    } else if (kind < 65) {
      switch (Pick(0, 3)) {
        case 0: Toggle(&ParameterSet::Color, "COLOR", "C"); break;
        case 1: Toggle(&ParameterSet::Grid, "GRID", "G"); break;
        case 2: Toggle(&ParameterSet::Mode, "MODE", "M"); break;
        default: Toggle(&ParameterSet::Print, "PRINT", "P"); break;
      }
    } else if (kind < 68) {
      Type(AnyCase(Chance(0.5) ? "DEFAULT" : "D"));
      LoadDefaults(model);
    } else if (kind < 70) {
      // Back to the title screen; the Backspace after it comes back.
      Type(AnyCase(Any<std::string>({"QUIT", "Q", "QUIT=5", "QUIT=X", "QUIT="})));
    } else {
      Unchanging();
    }
  }

  // A random window and counts, then the diagram, closed with P (printing it)
  // or another key.
  void DiagramBlock() {
    const double left = Uniform(-1.2, 3.2), right = Chance(0.9) ? Uniform(left, 3.2) : Uniform(-1.2, 3.2);
    const double bottom = Uniform(-1.2, 9.2),
                 top = Chance(0.9) ? Uniform(bottom, std::min(bottom + 3, 10.2)) : Uniform(0, 10);
    char text[32];
    for (const auto& [field, value] : {std::pair{0, left}, {1, right}, {2, top}, {3, bottom}}) {
      std::snprintf(text, sizeof text, "%.*g", Pick(2, 12), value);
      Assign(Fields()[field], Read(text));
    }
    Assign(Fields()[7], AnyCount(-3, 300));
    Assign(Fields()[6], AnyCount(-3, 100));
    // Moderate counts keep the soak within seconds.
    if (model.Invis > 300) Assign(Fields()[7], Read("300"));
    if (model.Visible > 100) Assign(Fields()[6], Read("100"));
    if (Chance(0.3)) Toggle(&ParameterSet::Mode, "MODE", "M");
    if (Chance(0.3)) Toggle(&ParameterSet::Color, "COLOR", "C");
    if (Chance(0.2)) Toggle(&ParameterSet::Grid, "GRID", "G");
    if (Chance(0.15)) Toggle(&ParameterSet::Print, "PRINT", "P");
    const bool valid = model.Top > model.Bottom && model.Right > model.Left;
    const char after = Chance(0.1) ? 'p' : '\b';
    Type(AnyCase(Chance(0.5) ? "ITERATE" : "I"), after);
    last_was_iterate = true;
    if (valid) {
      ++diagrams;
      printouts += IsOn(model.Print) + (after == 'p');
    } else {
      ++warnings;
    }
  }

  std::mt19937 random;
  ParameterSet model{};
  bool last_was_iterate = false;
};

std::string ParameterDifference(const ParameterSet& actual, const ParameterSet& expected) {
  std::string difference;
  const auto real = [&](const char* name, double a, double e) {
    if (a != e || std::signbit(a) != std::signbit(e))
      difference += std::string(name) + " " + std::to_string(a) + " for " + std::to_string(e) + "; ";
  };
  const auto whole = [&](const char* name, int a, int e) {
    if (a != e) difference += std::string(name) + " " + std::to_string(a) + " for " + std::to_string(e) + "; ";
  };
  real("Left", actual.Left, expected.Left);
  real("Right", actual.Right, expected.Right);
  real("Top", actual.Top, expected.Top);
  real("Bottom", actual.Bottom, expected.Bottom);
  real("Seed", actual.Seed, expected.Seed);
  real("FM", actual.FM, expected.FM);
  whole("Invis", actual.Invis, expected.Invis);
  whole("Visible", actual.Visible, expected.Visible);
  whole("Color", actual.Color, expected.Color);
  whole("Grid", actual.Grid, expected.Grid);
  whole("Mode", actual.Mode, expected.Mode);
  whole("Print", actual.Print, expected.Print);
  return difference;
}

// The command screen waiting for a line, with these values on the parameter panel
// and nothing left of what was on the screen before.
void ExpectCommandScreen(const Surface::Pixels& screen, const Surface::Pixels& fresh, const ParameterSet& p) {
  int stray = 0;
  for (int y = 0; y < Surface::Height; ++y)
    for (int x = 0; x < Surface::Width; ++x) {
      const bool value_column = x >= 122 && x <= 200 && y >= 100 && y < 340;
      stray += !value_column && PixelAt(screen, x, y) != PixelAt(fresh, x, y);
    }
  EXPECT_EQ(stray, 0) << "pixels outside the value column differ from the command screen";
  const auto word = [](uint8_t on, const char* yes, const char* no) { return std::string(IsOn(on) ? yes : no); };
  for (const std::string& row :
       {"Left:    " + FormatReal(p.Left), "Right:   " + FormatReal(p.Right), "Top:     " + FormatReal(p.Top),
        "Bottom:  " + FormatReal(p.Bottom), "iNvis:   " + FormatCount(p.Invis), "Visible: " + FormatCount(p.Visible),
        "Seed:    " + FormatReal(p.Seed), "FM:      " + FormatReal(p.FM), "Color:   " + word(p.Color, "On", "Off"),
        "Grid:    " + word(p.Grid, "On", "Off"), "Mode:    " + word(p.Mode, "Points", "Lines"),
        "Print:   " + word(p.Print, "Yes", "No")})
    ExpectPanelRow(screen, row);
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
  return count;
}

using Soak = EverySweep;
INSTANTIATE_FOR_EVERY_SWEEP(Soak);

TEST_P(Soak, TenThousandLinesAndTwoHundredDiagramsKeepEveryValueInRange) {
  SoakScript script(2026);
  script.Generate();
  ASSERT_EQ(script.lines, Lines);
  ASSERT_EQ(script.diagrams, Diagrams);
  const Surface::Pixels fresh = RunSession(CommandKeys({})).Screens.back();

  WatchedMachine machine(script.keys);
  machine.ForcePlan(ForcedPlan(GetParam()));
  size_t next = 0;
  int screens_checked = 0;
  machine.Watch([&](int call_number) {
    const ParameterSet& params = machine.State().Params;
    if (const std::string fault = ParameterFault(params); !fault.empty()) {
      ADD_FAILURE() << "key read " << call_number << ": " << fault;
      machine.EndInputHere();
    }
    if (next == script.checkpoints.size() || script.checkpoints[next].key_read != call_number) return;
    const Checkpoint& checkpoint = script.checkpoints[next++];
    SCOPED_TRACE(testing::Message() << "line " << next << ", key read " << call_number);
    const std::string difference = ParameterDifference(params, checkpoint.expected);
    const int line_start = next > 1 ? script.checkpoints[next - 2].key_read : 0;
    EXPECT_EQ(difference, "") << "after the keys "
                              << testing::PrintToString(script.keys.substr(line_start, call_number - line_start));
    if (checkpoint.after_diagram || next % 97 == 0) {
      ++screens_checked;
      ExpectCommandScreen(machine.Screen().Frame(), fresh, checkpoint.expected);
    }
    if (testing::Test::HasFailure()) machine.EndInputHere();
  });
  EXPECT_EQ(machine.Run(), 255);
  EXPECT_EQ(machine.Out(), "^C\n");
  EXPECT_EQ(machine.KeyReads(), static_cast<int>(script.keys.size()) + 1) << "every key read";
  EXPECT_EQ(next, script.checkpoints.size()) << "every line reached";
  EXPECT_EQ(Occurrences(machine.Printed(), "       ZOR Version 1.0"), script.printouts);
  std::printf("soak: %d lines, %d diagrams, %d window warnings, %d printouts, %zu keys, %d screens compared\n",
              script.lines, script.diagrams, script.warnings, script.printouts, script.keys.size(), screens_checked);
}

}  // namespace
