#include "interaction/LineEditor.h"

#include "platform/Keyboard.h"
#include "platform/Surface.h"
#include "state/Zor.h"

namespace {

constexpr uint8_t Backspace = 8;
constexpr uint8_t Enter = 13;

// The underline under the cell where the next character goes.
void DrawCursor(Surface& screen) {
  const int x = screen.GetX(), y = screen.GetY();
  screen.Line(x + 1, y + 8, x + 7, y + 8);
}

// Blanks the cell at the current position with its underline row.
void EraseCell(Surface& screen) {
  const int x = screen.GetX(), y = screen.GetY();
  screen.Bar(x, y, x + 8, y + 8);
}

void DeleteLastChar(Surface& screen, std::string& line) {
  if (line.empty()) return;
  line.pop_back();
  EraseCell(screen);
  screen.MoveRel(-8, 0);
  EraseCell(screen);
  DrawCursor(screen);
}

void Echo(Surface& screen, std::string& line, char character) {
  if (line.size() < MaxLineLength) line.push_back(character);
  EraseCell(screen);
  screen.OutText(std::string_view(&character, 1));
  DrawCursor(screen);
}

}  // namespace

std::string ReadCommandLine(Zor& zor) {
  Surface& screen = zor.Screen;
  screen.SetColor(14);
  std::string line;
  DrawCursor(screen);
  do {
    zor.LastKey = ReadKeyCode(zor.Pc);
    if (zor.LastKey == Backspace)
      DeleteLastChar(screen, line);
    else if (zor.LastKey >= 32 && zor.LastKey <= 127)
      Echo(screen, line, static_cast<char>(zor.LastKey));
  } while (zor.LastKey != Enter);
  // The "0" is stored, not echoed: the screen keeps the line as typed.
  if (!line.empty() && line.back() == '=' && line.size() < MaxLineLength) line.push_back('0');
  screen.SetColor(7);
  return line;
}
