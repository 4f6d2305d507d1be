#include "hosts/keys/ZoomTypist.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/TypedText.h"
#include "state/Zor.h"

namespace {
constexpr double NotchFactor = 1.25;

DiagramWindow WindowOf(const ParameterSet& params) { return {params.Left, params.Right, params.Top, params.Bottom}; }

void Append(std::vector<uint8_t>& keys, const std::string& line) {
  const std::vector<uint8_t> typed = KeysOfLine(line);
  keys.insert(keys.end(), typed.begin(), typed.end());
}
}  // namespace

bool ZoomTypist::Pointable() const { return Program.DiagramOnView; }

bool ZoomTypist::Gathering() const { return Pointable() || DiagramComing(); }

bool ZoomTypist::DiagramComing() const { return !Pointable() && (Program.DiagramDrawing || Typed.has_value()); }

ScreenPixel ZoomTypist::OnScreen(ScreenPixel pixel) const {
  return {std::clamp<int>(pixel.X, 0, Program.MaxX), std::clamp<int>(pixel.Y, 0, Program.MaxY)};
}

WindowOnScreen ZoomTypist::Drawn(const DiagramWindow& window) const { return {window, Program.MaxX, Program.MaxY}; }

DiagramWindow ZoomTypist::Base() const {
  if (Asked) return *Asked;
  if (Typed) return *Typed;
  return WindowOf(Program.Params);
}

void ZoomTypist::Remember(const DiagramWindow& window) {
  Earlier.push_back(window);
  InWheelRun = false;
}

void ZoomTypist::Zoom(ScreenPixel press, ScreenPixel release) {
  if (!Gathering()) return;
  const ScreenPixel a = OnScreen(press), b = OnScreen(release);
  if (std::abs(a.X - b.X) + 1 < SmallestZoomBox_px || std::abs(a.Y - b.Y) + 1 < SmallestZoomBox_px) return;
  const DiagramWindow base = Base();
  const HeldWindow held = HeldAtDeepest(WindowOfBox(Drawn(base), a, b), Program.MaxX, Program.MaxY);
  // At the deepest zoom already, a box changes nothing.
  if (held.Deepest && Deepest == base) return;
  Remember(base);
  Asked = Held(held);
}

void ZoomTypist::Wheel(ScreenPixel at, double notches, uint64_t now_ms) {
  if (!Gathering()) return;
  if (!InWheelRun || now_ms - LastNotch_ms > WheelRunPause_ms) {
    InWheelRun = true;
    RunRemembered = false;
    NotchRest = 0;
  }
  LastNotch_ms = now_ms;
  NotchRest += notches;
  const double whole = std::trunc(NotchRest);
  NotchRest -= whole;
  const DiagramWindow base = Base();
  DiagramWindow window = base;
  HeldWindow held{base, Deepest == base};
  const ScreenPixel pixel = OnScreen(at);
  for (int notch = 0; notch < std::abs(whole); ++notch) {
    const WindowOnScreen drawn = Drawn(window);
    const bool was_deepest = held.Deepest;
    held = HeldAtDeepest(ZoomedAbout(drawn, pixel, whole > 0 ? NotchFactor : 1 / NotchFactor), drawn.KOfColumn(pixel.X),
                         drawn.YOfRow(pixel.Y), Program.MaxX, Program.MaxY);
    // Held at the deepest once more: the window stays, not moved about by rounding.
    if (held.Deepest && was_deepest) held.Window = window;
    window = held.Window;
  }
  Held(held);
  // A zoom out held at every limit, or a zoom in at the deepest, changes nothing, and
  // Back has nothing to undo.
  if (window == base) return;
  if (!RunRemembered) Earlier.push_back(base);
  RunRemembered = true;
  Asked = window;
}

void ZoomTypist::Pan(ScreenPixel from, ScreenPixel to) {
  if (!Gathering()) return;
  const ScreenPixel offset{to.X - from.X, to.Y - from.Y};
  if (!PanStart) {
    if (offset == ScreenPixel{}) return;
    PanStart = Base();
    Remember(*PanStart);
  }
  Asked = Held(HeldAtDeepest(Panned(Drawn(*PanStart), offset), Program.MaxX, Program.MaxY));
}

void ZoomTypist::PanEnd() { PanStart.reset(); }

void ZoomTypist::Back() {
  if (!Gathering() || Earlier.empty()) return;
  Asked = Earlier.back();
  Earlier.pop_back();
  InWheelRun = false;
  // A drag that goes on after Back pans from the window it went back to.
  if (PanStart) PanStart = Asked;
}

std::vector<uint8_t> ZoomTypist::Type() {
  Typed.reset();
  if (!Pointable()) {
    // The diagram has gone (a key left it, or the window warning came): what was
    // gathered for it goes too.
    Asked.reset();
    PanStart.reset();
    return {};
  }
  if (!Asked || *Asked == WindowOf(Program.Params)) {
    Asked.reset();
    return {};
  }
  Typed = Asked;
  Asked.reset();
  return KeysOfWindow(*Typed);
}

std::string ZoomTypist::ValuesUnder(ScreenPixel pointer) const {
  if (!Pointable() || !(OnScreen(pointer) == pointer)) return {};
  const DiagramWindow shown = WindowOf(Program.Params);
  return ValuesAt(Drawn(shown), pointer) + (Deepest == shown ? " - deepest zoom" : "");
}

DiagramWindow ZoomTypist::Held(const HeldWindow& held) {
  if (held.Deepest)
    Deepest = held.Window;
  else
    Deepest.reset();
  return held.Window;
}

std::vector<uint8_t> KeysOfWindow(const DiagramWindow& window) {
  std::vector<uint8_t> keys{EnterKey};
  Append(keys, "L=" + RealText(window.Left));
  Append(keys, "R=" + RealText(window.Right));
  Append(keys, "T=" + RealText(window.Top));
  Append(keys, "B=" + RealText(window.Bottom));
  Append(keys, "I");
  return keys;
}
