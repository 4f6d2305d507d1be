#pragma once

#include <optional>

#include "hosts/keys/ExploredWindow.h"

struct Zor;

// Where exploring began: the window of the last diagram that came from keys the user
// typed (a command line with I, a link), not from the keys a host typed for gestures
// (a box, the wheel, a pan, Back). A movie of the exploring goes from there to the
// diagram on view.
class ExploringStart {
 public:
  explicit ExploringStart(const Zor& program) : Program(program) {}

  // Each time the program is about to wait for a key, before it takes one.
  void Waiting();
  // Each key the program takes: whether a host typed it for a gesture.
  void Taken(bool for_gesture);
  // Nothing before the first diagram.
  std::optional<DiagramWindow> Window() const { return Start; }

 private:
  const Zor& Program;
  std::optional<DiagramWindow> Start;
  bool UserTyped = true;  // a key of the user's since the last diagram on view
};
