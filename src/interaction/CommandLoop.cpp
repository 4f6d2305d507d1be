#include "interaction/CommandLoop.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "interaction/CommandLine.h"
#include "interaction/CommandPanel.h"
#include "interaction/LineEditor.h"
#include "interaction/ParameterPanel.h"
#include "interaction/RunDiagram.h"
#include "platform/Beep.h"
#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "state/ParameterSet.h"
#include "state/Zor.h"

namespace {

enum class Pass { GoesOn, Ends };

// Field and limits are template arguments, so each instance has the one plain signature that
// ParameterRow::Enter stores.
template <double ParameterSet::*Field, RealLimits Limits>
void EnterRealField(ParameterSet& params, double value) {
  EnterReal(params.*Field, Limits, value);
}

template <int16_t ParameterSet::*Field>
void EnterCountField(ParameterSet& params, double value) {
  EnterCount(params.*Field, value);
}

template <uint8_t ParameterSet::*Field>
void Toggle(ParameterSet& params) {
  ToggleSwitch(params.*Field);
}

// Rows without a short form leave it empty, so an empty name part matches no row.
struct ParameterRow {
  std::string_view Name;
  std::string_view ShortForm;
  void (*Enter)(ParameterSet&, double);
};

// A command changes the parameters alone, or carries out something more.
struct CommandRow {
  std::string_view Name;
  std::string_view ShortForm;
  void (*Change)(ParameterSet&);
  Pass (*CarryOut)(Zor&);
};

constexpr ParameterRow ParameterTable[] = {
    {"LEFT", "L", EnterRealField<&ParameterSet::Left, limits::Left>},
    {"RIGHT", "R", EnterRealField<&ParameterSet::Right, limits::Right>},
    {"TOP", "T", EnterRealField<&ParameterSet::Top, limits::Top>},
    {"BOTTOM", "B", EnterRealField<&ParameterSet::Bottom, limits::Bottom>},
    {"SEED", "S", EnterRealField<&ParameterSet::Seed, limits::Seed>},
    {"FM", "", EnterRealField<&ParameterSet::FM, limits::FM>},
    {"VISIBLE", "V", EnterCountField<&ParameterSet::Visible>},
    {"INVIS", "N", EnterCountField<&ParameterSet::Invis>},
};

constexpr CommandRow CommandTable[] = {
    {"DEFAULT", "D", LoadDefaults, nullptr},
    {"QUIT", "Q", nullptr, [](Zor&) { return Pass::Ends; }},
    {"ITERATE", "I", nullptr,
     [](Zor& zor) {
       RunDiagram(zor);
       return Pass::GoesOn;
     }},
    {"COLOR", "C", Toggle<&ParameterSet::Color>, nullptr},
    {"GRID", "G", Toggle<&ParameterSet::Grid>, nullptr},
    {"MODE", "M", Toggle<&ParameterSet::Mode>, nullptr},
    {"PRINT", "P", Toggle<&ParameterSet::Print>, nullptr},
};

template <typename Row, std::size_t Rows>
const Row* Find(const Row (&table)[Rows], std::string_view name) {
  // Without the test for an empty short form, "=5", whose name part is empty, would set FM.
  for (const Row& row : table)
    if (name == row.Name || (!row.ShortForm.empty() && name == row.ShortForm)) return &row;
  return nullptr;
}

// The input line, just below the command panel's last line.
constexpr int InputX = 320;
constexpr int InputY = 310;

// Bar uses the current fill, which start-up sets to solid colour 0.
void BlankInputLine(Surface& screen) { screen.Bar(InputX, InputY, 639, InputY + 20); }

// Written where the editor left off, in the colour it left.
void ShowEntryError(Zor& zor) {
  Beep(zor.Pc.Sound);
  zor.Screen.OutText("  Entry error - press a key...");
  ReadKeyCode(zor.Pc);  // only acknowledged: LastKey keeps the editor's Enter
  BlankInputLine(zor.Screen);
}

// A line once its change to the parameters is made: whether the command screen knows
// it, and the row of the command it names when it has no value.
struct Entered {
  bool Known;
  const CommandRow* Command;
};

Entered Enter(ParameterSet& params, const SplitLine& parts) {
  if (const std::optional<double> value = ConvertValue(parts.Value)) {
    if (const ParameterRow* row = Find(ParameterTable, parts.Name)) row->Enter(params, *value);
    return {true, nullptr};
  }
  const CommandRow* row = Find(CommandTable, parts.Name);
  if (row == nullptr) return {false, nullptr};
  if (row->Change) row->Change(params);
  return {true, row};
}

Pass CarryOut(Zor& zor, std::string_view line) {
  const SplitLine parts = SplitCommandLine(line);
  const Entered entered = Enter(zor.Params, parts);
  if (!entered.Known) {
    ShowEntryError(zor);
    return Pass::GoesOn;
  }
  if (entered.Command != nullptr) return entered.Command->CarryOut ? entered.Command->CarryOut(zor) : Pass::GoesOn;
  // QUIT with a number assigns nothing, yet still leaves; Q with one does not.
  return parts.Name == "QUIT" ? Pass::Ends : Pass::GoesOn;
}

}  // namespace

bool EnterCommandLine(ParameterSet& params, std::string_view line) {
  return Enter(params, SplitCommandLine(line)).Known;
}

void CommandLoop(Zor& zor) {
  Surface& screen = zor.Screen;
  screen.ClearViewPort();
  // Drawn once before the loop: ShowParameterPanel leaves this half alone, and RunDiagram draws it
  // again after clearing the screen.
  ShowCommandPanel(zor);
  Pass pass = Pass::GoesOn;
  while (pass == Pass::GoesOn) {
    ShowParameterPanel(zor);
    // The editor starts at the current position, which the panel's text has moved, so it is set
    // again for every line.
    screen.MoveTo(InputX, InputY);
    BlankInputLine(screen);
    pass = CarryOut(zor, ReadCommandLine(zor));
  }
  screen.ClearViewPort();
}
