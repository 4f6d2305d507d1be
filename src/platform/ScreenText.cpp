/*
 * Keeps a list of drawn character cells, in the order their places were first used, and joins
 * neighbours into runs on request. Erasing marks a cell instead of removing it, so a later
 * character there keeps the old place in the reading order.
 */
#include "platform/ScreenText.h"

namespace {
constexpr char Blanked = 0;
constexpr int FontCell = 8;
}  // namespace

void ScreenText::Put(int left, int top, int size, bool vertical, char code) {
  for (Cell& cell : Cells) {
    if (cell.Left != left || cell.Top != top || cell.Size != size || cell.Vertical != vertical) continue;
    // A blank draws no pixel: what was there stays.
    if (code != ' ' || cell.Code == Blanked) cell.Code = code;
    return;
  }
  Cells.push_back({static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint8_t>(size), vertical, code});
}

void ScreenText::Erase(int left, int top, int right, int bottom) {
  // A bar wholly off the screen arrives with its clipped edges crossed, and a large cell could
  // still pass the test below.
  if (left > right || top > bottom) return;
  for (Cell& cell : Cells) {
    const int extent = FontCell * cell.Size;
    if (cell.Left <= right && cell.Left + extent > left && cell.Top <= bottom && cell.Top + extent > top)
      cell.Code = Blanked;
  }
}

std::vector<ScreenText::Run> ScreenText::Runs() const {
  std::vector<Run> runs;
  const Cell* last = nullptr;
  for (const Cell& cell : Cells) {
    if (cell.Code == Blanked) continue;
    const int step = FontCell * cell.Size;
    // Vertical text is drawn from the bottom up, so its next character lies one step above the
    // last.
    const bool follows = last && last->Size == cell.Size && last->Vertical == cell.Vertical &&
                         (cell.Vertical ? cell.Left == last->Left && cell.Top == last->Top - step
                                        : cell.Top == last->Top && cell.Left == last->Left + step);
    if (follows)
      runs.back().Text += cell.Code;
    else
      runs.push_back({cell.Left, cell.Top, std::string(1, cell.Code)});
    last = &cell;
  }
  return runs;
}
