/*
 * Turns pointer positions and clicks into one diagram column, where a held column wins over the
 * pointer while its window stays on view.
 */
#include "hosts/keys/OrbitColumn.h"

#include "state/Zor.h"

std::optional<int> OrbitColumn::Under(std::optional<ScreenPixel> pointer) const {
  if (!pointer || pointer->X < 0 || pointer->X > Program.MaxX || pointer->Y < 0 || pointer->Y > Program.MaxY)
    return std::nullopt;
  return pointer->X;
}

void OrbitColumn::Click(ScreenPixel at, Pointer pointer) {
  const std::optional<int> column = Under(at);
  if (!Program.DiagramOnView || !column) return;
  // A hold left from another window does not count, so a mouse click on the same column number
  // there holds afresh.
  const bool on_held = Held && Held->Column == *column && Held->Window == WindowOf(Program.Params);
  if (on_held && pointer == Pointer::Mouse)
    Held.reset();
  else
    Held = Hold{*column, WindowOf(Program.Params)};
}

std::optional<int> OrbitColumn::Column(std::optional<ScreenPixel> pointer) {
  if (!Program.DiagramOnView) return std::nullopt;
  if (Held && !(Held->Window == WindowOf(Program.Params))) Held.reset();
  if (Held) return Held->Column;
  return Under(pointer);
}
