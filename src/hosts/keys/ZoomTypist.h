#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/keys/DeepestZoom.h"
#include "hosts/keys/ExploredWindow.h"
#include "hosts/keys/ZoomPath.h"

struct Zor;

// The smallest box that zooms is this many screen pixels wide and high, corners included:
// anything less is taken for a click.
inline constexpr int SmallestZoomBox_px = 4;

// Wheel notches further apart than this start a new run, which Back undoes as one.
inline constexpr uint64_t WheelRunPause_ms = 500;

// A press held still this long zooms; a shorter one is a click.
inline constexpr uint64_t HoldStill_ms = 300;

// How a box, a notch, Back or a link change the view: at once, or gliding there.
enum class ViewChange { Jump, Glide };
// Which way a held press zooms.
enum class HoldWay { In, Out };
// What a press was, once released.
enum class PressEnd { Click, Hold, Other };

// Exploring by pointing: the keys a user would type to see the part of the diagram on
// view that a box marks, that a wheel or a pinch zooms to, that a drag pans to, or
// the window before the last gesture again. The program gets them as typed keys, so
// its own rules (limits, the window warning) apply. No gesture goes deeper than the
// deepest zoom (see DeepestZoom); a window typed by hand is the user's.
//
// Gestures are gathered, not typed at once: the host asks for the keys whenever the
// program waits for a key with none queued, and gets one window for everything that
// came since. So gestures that come while a diagram draws never build a backlog.
// In motion (a glide, a held zoom) each call types the window for the time reached,
// so a slow diagram is followed by the window of its time, never by a backlog.
// Reads the program's state, never writes it.
class ZoomTypist {
 public:
  explicit ZoomTypist(const Zor& program, ViewChange changes = ViewChange::Jump) : Program(program), Changes(changes) {}

  // Less motion asked for, or no longer: a glide under way ends on its window at once.
  void SetViewChange(ViewChange changes);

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
  // The window before the last gesture (a box, a pan, a run of notches, a held zoom).
  void Back();
  // A window asked for as a whole: glides there as a box does.
  void ChangeTo(const DiagramWindow& window);
  // A link's fragment: when it changes the window alone, a glide there (true); else,
  // and without motion, nothing, and the host types the fragment's lines.
  bool ChangeToFragment(std::string_view fragment);

  // A press at `at`: held still (moved less than the smallest box) for HoldStill_ms,
  // it zooms about the pointer, by 2 a second of the time elapsed, until released;
  // moving the pointer meanwhile steers (the point under it stays under it).
  void Press(ScreenPixel at, HoldWay way, uint64_t now_ms);
  void PressMoved(ScreenPixel to);
  // The end of a press of the button that zooms `way`.
  PressEnd Release(HoldWay way, uint64_t now_ms);
  // Escape during a press: no held zoom comes of it, and one under way stops.
  void CancelPress();
  bool Holding() const { return Hold.has_value(); }
  // Whether the view is on its way somewhere, so that the host asks for keys each
  // display frame; and when, without any event, a press becomes a held zoom.
  bool Moving() const { return Glide.has_value() || Hold.has_value(); }
  std::optional<uint64_t> HoldDue_ms() const;

  // Called when the program waits for a key and none is queued: the keys for the
  // window that the gestures since the last call ask for, at `now_ms`, if the diagram
  // is on view and that window is not the one it shows.
  std::vector<uint8_t> Type(uint64_t now_ms);

  // The window of the diagram on view, while one is.
  std::optional<DiagramWindow> OnView() const;

  // The k and y under the pointer while a diagram is on view; empty elsewhere.
  std::string ValuesUnder(ScreenPixel pointer) const;
  // Whether the diagram on view shows the window a gesture was held at, at the deepest zoom.
  bool AtDeepestZoom() const;

 private:
  WindowOnScreen Drawn(const DiagramWindow& window) const;
  // `window` zoomed by `factor` about the pixel `at`, held at the deepest zoom about
  // the k and y under it.
  HeldWindow ZoomedHeld(const DiagramWindow& window, ScreenPixel at, double factor) const;
  // The window on view, or the one typed and about to be.
  DiagramWindow Current() const;
  // The window the next gesture starts from: the one asked for, else the one on view
  // (or, without motion, the one typed and about to be).
  DiagramWindow Base() const;
  void Remember(const DiagramWindow& window);
  // The view changes to `window`: at once, or gliding there in `duration_ms` (0: the path's own time).
  void Change(const DiagramWindow& window, double duration_ms);
  void StartHoldIfDue(uint64_t now_ms);

  struct Gliding {
    ZoomPath Path;
    DiagramWindow To;
    double Duration_ms;
    std::optional<uint64_t> Start_ms;  // from the first frame typed for it
  };
  struct StillPress {
    ScreenPixel At;
    HoldWay Way;
    uint64_t Pressed_ms;
  };
  struct HeldZoom {
    ScreenPixel At;
    HoldWay Way;
    uint64_t Last_ms;  // the time the window on view was zoomed for
  };
  // A gesture's window, held at the deepest zoom; remembered when it was.
  DiagramWindow Held(const HeldWindow& held);

  const Zor& Program;
  ViewChange Changes;
  std::vector<DiagramWindow> Earlier;
  std::optional<Gliding> Glide;
  std::optional<StillPress> Pressed;
  std::optional<HeldZoom> Hold;
  std::optional<DiagramWindow> Asked;  // gathered, still to be typed
  std::optional<DiagramWindow> Typed;  // typed, its diagram still to come
  std::optional<DiagramWindow> Seen;   // on view when the last keys were typed
  std::optional<DiagramWindow> PanStart;
  std::optional<DiagramWindow> Deepest;  // the last gesture's window, when it was held at the deepest zoom
  bool InWheelRun = false;
  bool RunRemembered = false;  // Back has the window from before the run
  uint64_t LastNotch_ms = 0;
  double NotchRest = 0;
};

// Leaves the diagram view (Enter, which does not print), sets the window, draws it.
std::vector<uint8_t> KeysOfWindow(const DiagramWindow& window);
