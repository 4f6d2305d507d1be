#pragma once

#include <future>
#include <optional>
#include <utility>

#include "hosts/desktop/OrbitWindow.h"
#include "hosts/keys/OrbitFollower.h"

struct Zor;

// The orbit behind the chosen column in the second window, shown and hidden by F2. The
// panel is drawn on the program's thread when the column or the diagram changes; the
// λ strip across the view is computed on threads of its own, so the windows never
// wait for it, and drawn once it is there.
class DesktopOrbit {
 public:
  DesktopOrbit(const Zor& program, const DesktopWindow& main) : Program(program), Window(main) {}
  ~DesktopOrbit();
  DesktopOrbit(const DesktopOrbit&) = delete;
  DesktopOrbit& operator=(const DesktopOrbit&) = delete;

  void Toggle() { Window.Toggle(); }
  // Takes the events of the orbit's window; whether the event was one of them.
  bool Take(const SDL_Event& event) { return Window.Take(event); }
  // While the window shows: the panel of the column (nothing: the one shown stays).
  void Follow(std::optional<int> column);
  // Whether a strip is being computed, which Follow shows once it is done.
  bool Computing() const { return StripJob.valid(); }

 private:
  using ComputedStrip = std::pair<ParameterSet, LambdaStrip>;

  const Zor& Program;
  OrbitWindow Window;
  OrbitFollower Follower;
  std::future<ComputedStrip> StripJob;
};
