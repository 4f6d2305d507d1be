#include "hosts/keys/ZoomTypist.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/FragmentWindow.h"
#include "hosts/keys/TypedText.h"
#include "state/Zor.h"

namespace {
constexpr double NotchFactor = 1.25;
// A held zoom's magnification a second.
constexpr double HeldZoomPerSecond = 2;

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

HeldWindow ZoomTypist::ZoomedHeld(const DiagramWindow& window, ScreenPixel at, double factor) const {
  const WindowOnScreen drawn = Drawn(window);
  return HeldAtDeepest(ZoomedAbout(drawn, at, factor), drawn.KOfColumn(at.X), drawn.YOfRow(at.Y), Program.MaxX,
                       Program.MaxY);
}

void ZoomTypist::SetViewChange(ViewChange changes) {
  Changes = changes;
  if (Changes == ViewChange::Jump && Glide) {
    Asked = Glide->To;
    Glide.reset();
  }
}

DiagramWindow ZoomTypist::Current() const { return Typed ? *Typed : WindowOf(Program.Params); }

DiagramWindow ZoomTypist::Base() const {
  if (Asked) return *Asked;
  // While the next frame of a glide or a held zoom is drawn, the one before it stays on
  // view: a gesture is about what the user sees.
  if (Changes == ViewChange::Glide && Typed && Seen) return *Seen;
  return Current();
}

std::optional<DiagramWindow> ZoomTypist::OnView() const {
  if (!Pointable()) return std::nullopt;
  return WindowOf(Program.Params);
}

void ZoomTypist::Remember(const DiagramWindow& window) {
  Earlier.push_back(window);
  InWheelRun = false;
}

void ZoomTypist::Change(const DiagramWindow& window, double duration_ms) {
  Hold.reset();
  Pressed.reset();
  if (Changes == ViewChange::Jump) {
    Asked = window;
    return;
  }
  // A glide starts from the window on view, wherever an earlier one had got to.
  Asked.reset();
  ZoomPath path(Current(), window, Program.MaxX, Program.MaxY);
  const double glide_ms = duration_ms > 0 ? duration_ms : path.Duration_ms();
  Glide = Gliding{path, window, glide_ms, std::nullopt};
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
  Change(Held(held), 0);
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
  // The notches of a run add up on the way to the run's window.
  const DiagramWindow base = Glide && RunRemembered ? Glide->To : Base();
  DiagramWindow window = base;
  HeldWindow held{base, Deepest == base};
  const ScreenPixel pixel = OnScreen(at);
  for (int notch = 0; notch < std::abs(whole); ++notch) {
    const bool was_deepest = held.Deepest;
    held = ZoomedHeld(window, pixel, whole > 0 ? NotchFactor : 1 / NotchFactor);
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
  Change(window, NotchGlide_ms);
}

void ZoomTypist::Pan(ScreenPixel from, ScreenPixel to) {
  if (!Gathering()) return;
  const ScreenPixel offset{to.X - from.X, to.Y - from.Y};
  if (!PanStart) {
    if (offset == ScreenPixel{}) return;
    PanStart = Base();
    Remember(*PanStart);
  }
  // The window follows the hand, never gliding after it.
  Glide.reset();
  Hold.reset();
  Pressed.reset();
  Asked = Held(HeldAtDeepest(Panned(Drawn(*PanStart), offset), Program.MaxX, Program.MaxY));
}

void ZoomTypist::PanEnd() { PanStart.reset(); }

void ZoomTypist::Back() {
  if (!Gathering() || Earlier.empty()) return;
  const DiagramWindow before = Earlier.back();
  Earlier.pop_back();
  InWheelRun = false;
  // A drag that goes on after Back pans from the window it went back to, at once.
  if (PanStart) {
    PanStart = before;
    Glide.reset();
    Asked = before;
    return;
  }
  Change(before, 0);
}

void ZoomTypist::ChangeTo(const DiagramWindow& window) {
  if (!Gathering() || window == Base()) return;
  Remember(Base());
  Change(window, 0);
}

bool ZoomTypist::ChangeToFragment(std::string_view fragment) {
  // Without motion the fragment's lines are typed, as a user would type them.
  if (Changes == ViewChange::Jump || !Gathering()) return false;
  const std::optional<DiagramWindow> window = WindowAloneOf(Program.Params, fragment);
  if (!window) return false;
  ChangeTo(*window);
  return true;
}

void ZoomTypist::Press(ScreenPixel at, HoldWay way, uint64_t now_ms) {
  if (!Gathering() || Pressed || Hold) return;
  Pressed = StillPress{OnScreen(at), way, now_ms};
}

void ZoomTypist::PressMoved(ScreenPixel to) {
  const ScreenPixel pixel = OnScreen(to);
  if (Hold) Hold->At = pixel;
  if (Pressed && (std::abs(pixel.X - Pressed->At.X) + 1 >= SmallestZoomBox_px ||
                  std::abs(pixel.Y - Pressed->At.Y) + 1 >= SmallestZoomBox_px))
    Pressed.reset();
}

PressEnd ZoomTypist::Release(HoldWay way, uint64_t now_ms) {
  if ((Pressed && Pressed->Way != way) || (Hold && Hold->Way != way)) return PressEnd::Other;
  const bool held = Hold.has_value() || (Pressed && now_ms - Pressed->Pressed_ms >= HoldStill_ms);
  const bool still = Pressed.has_value();
  Hold.reset();
  Pressed.reset();
  return held ? PressEnd::Hold : still ? PressEnd::Click : PressEnd::Other;
}

void ZoomTypist::CancelPress() {
  Pressed.reset();
  Hold.reset();
}

std::optional<uint64_t> ZoomTypist::HoldDue_ms() const {
  if (!Pressed) return std::nullopt;
  return Pressed->Pressed_ms + HoldStill_ms;
}

void ZoomTypist::StartHoldIfDue(uint64_t now_ms) {
  if (!Pressed || now_ms - Pressed->Pressed_ms < HoldStill_ms) return;
  // One held zoom is one step back, to the window it started from.
  Remember(Current());
  Glide.reset();
  Asked.reset();
  Hold = HeldZoom{Pressed->At, Pressed->Way, Pressed->Pressed_ms + HoldStill_ms};
  Pressed.reset();
}

std::vector<uint8_t> ZoomTypist::Type(uint64_t now_ms) {
  Typed.reset();
  if (!Pointable()) {
    // The diagram has gone (a key left it, or the window warning came): what was
    // gathered for it goes too.
    Asked.reset();
    PanStart.reset();
    Glide.reset();
    Hold.reset();
    Pressed.reset();
    Seen.reset();
    return {};
  }
  const DiagramWindow shown = WindowOf(Program.Params);
  Seen = shown;
  StartHoldIfDue(now_ms);
  std::optional<DiagramWindow> next = std::exchange(Asked, std::nullopt);
  if (Glide) {
    if (!Glide->Start_ms) Glide->Start_ms = now_ms;
    const double fraction = static_cast<double>(now_ms - *Glide->Start_ms) / Glide->Duration_ms;
    next = Glide->Path.At(fraction);
    if (fraction >= 1) Glide.reset();
  }
  if (Hold && now_ms > Hold->Last_ms) {
    // By the time elapsed, so that a slow diagram does not slow the zoom.
    const double seconds = static_cast<double>(now_ms - Hold->Last_ms) / 1000;
    const double factor = std::pow(HeldZoomPerSecond, Hold->Way == HoldWay::In ? seconds : -seconds);
    const HeldWindow held = ZoomedHeld(shown, Hold->At, factor);
    // At the deepest zoom on both axes the view stays, rather than moving by a rounding.
    const DiagramWindow& w = held.Window;
    const bool moves =
        !held.Deepest || w.Right - w.Left < shown.Right - shown.Left || w.Top - w.Bottom < shown.Top - shown.Bottom;
    if (moves) next = w;
    // Held at the deepest zoom, the values say so.
    Held({moves ? w : shown, held.Deepest});
    Hold->Last_ms = now_ms;
  }
  if (!next || *next == shown) return {};
  Typed = next;
  return KeysOfWindow(*Typed);
}

std::string ZoomTypist::ValuesUnder(ScreenPixel pointer) const {
  if (!Pointable() || !(OnScreen(pointer) == pointer)) return {};
  return ValuesAt(Drawn(WindowOf(Program.Params)), pointer);
}

bool ZoomTypist::AtDeepestZoom() const { return Pointable() && Deepest == WindowOf(Program.Params); }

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
