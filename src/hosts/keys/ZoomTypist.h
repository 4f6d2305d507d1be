#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/ExploredWindow.h"

struct Zor;

// The smallest box that zooms is this many screen pixels wide and high, corners included:
// anything less is taken for a click.
inline constexpr int SmallestZoomBox_px = 4;

// Wheel notches further apart than this start a new run, which Back undoes as one.
inline constexpr uint64_t WheelRunPause_ms = 500;

// Exploring by pointing: the keys a user would type to see the part of the diagram on
// view that a box marks, that a wheel or a pinch zooms to, that a drag pans to, or
// the window before the last gesture again. The program gets them as typed keys, so
// its own rules (limits, the window warning) apply. No gesture goes deeper than the
// deepest zoom (see DeepestZoom); a window typed by hand is the user's.
//
// Gestures are gathered, not typed at once: the host asks for the keys whenever the
// program waits for a key with none queued, and gets one window for everything that
// came since. So gestures that come while a diagram draws never build a backlog.
// Reads the program's state, never writes it.
class ZoomTypist {
 public:
  explicit ZoomTypist(const Zor& program) : Program(program) {}

  // Whether the program shows a diagram and waits for the key that leaves it.
  bool Pointable() const;
  // Whether gestures count now: on the diagram view, while a diagram draws, or while
  // the diagram typed for earlier ones is still to come.
  bool Gathering() const;
  // Whether a diagram is on its way to the view: drawing, or typed for gestures.
  bool DiagramComing() const;
  // The nearest pixel of the screen.
  ScreenPixel OnScreen(ScreenPixel pixel) const;

  // The box with these two corners; nothing when it is too small.
  void Zoom(ScreenPixel press, ScreenPixel release);
  // Wheel notches (away from the user positive, fractions added up) or a pinch in
  // notches, about the pixel; at `now_ms`, which tells runs of notches apart.
  void Wheel(ScreenPixel at, double notches, uint64_t now_ms);
  // A drag that started at `from` is now at `to`; the window follows it until PanEnd.
  void Pan(ScreenPixel from, ScreenPixel to);
  void PanEnd();
  // The window before the last gesture (a box, a pan, a run of notches).
  void Back();

  // Called when the program waits for a key and none is queued: the keys for the
  // window that the gestures since the last call ask for, if the diagram is on view
  // and that window is not the one it shows.
  std::vector<uint8_t> Type();

  // The k and y under the pointer while a diagram is on view, and "deepest zoom" after
  // them while it shows the window a gesture was held at there; empty elsewhere.
  std::string ValuesUnder(ScreenPixel pointer) const;

 private:
  WindowOnScreen Drawn(const DiagramWindow& window) const;
  // The window the next gesture starts from: the one asked for, else the one on view.
  DiagramWindow Base() const;
  void Remember(const DiagramWindow& window);
  // A gesture's window, held at the deepest zoom; remembered when it was.
  DiagramWindow Held(const HeldWindow& held);

  const Zor& Program;
  std::vector<DiagramWindow> Earlier;
  std::optional<DiagramWindow> Asked;  // gathered, still to be typed
  std::optional<DiagramWindow> Typed;  // typed, its diagram still to come
  std::optional<DiagramWindow> PanStart;
  std::optional<DiagramWindow> Deepest;  // the last gesture's window, when it was held at the deepest zoom
  bool InWheelRun = false;
  bool RunRemembered = false;  // Back has the window from before the run
  uint64_t LastNotch_ms = 0;
  double NotchRest = 0;
};

// Leaves the diagram view (Enter, which does not print), sets the window, draws it.
std::vector<uint8_t> KeysOfWindow(const DiagramWindow& window);
