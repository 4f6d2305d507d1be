#include "hosts/keys/OrbitColumn.h"

#include <cstdlib>

#include "hosts/keys/ZoomTypist.h"
#include "state/Zor.h"

namespace {
DiagramWindow OnView(const ParameterSet& params) { return {params.Left, params.Right, params.Top, params.Bottom}; }
}  // namespace

bool IsClick(ScreenPixel press, uint64_t pressed_ms, ScreenPixel release, uint64_t released_ms) {
  return std::abs(press.X - release.X) + 1 < SmallestZoomBox_px &&
         std::abs(press.Y - release.Y) + 1 < SmallestZoomBox_px && released_ms - pressed_ms < HoldStill_ms;
}

std::optional<int> OrbitColumn::Under(std::optional<ScreenPixel> pointer) const {
  if (!pointer || pointer->X < 0 || pointer->X > Program.MaxX || pointer->Y < 0 || pointer->Y > Program.MaxY)
    return std::nullopt;
  return pointer->X;
}

void OrbitColumn::Click(ScreenPixel at, Pointer pointer) {
  const std::optional<int> column = Under(at);
  if (!Program.DiagramOnView || !column) return;
  const bool on_held = Held && Held->Column == *column && Held->Window == OnView(Program.Params);
  if (on_held && pointer == Pointer::Mouse)
    Held.reset();
  else
    Held = Hold{*column, OnView(Program.Params)};
}

std::optional<int> OrbitColumn::Column(std::optional<ScreenPixel> pointer) {
  if (!Program.DiagramOnView) return std::nullopt;
  if (Held && !(Held->Window == OnView(Program.Params))) Held.reset();
  if (Held) return Held->Column;
  return Under(pointer);
}
