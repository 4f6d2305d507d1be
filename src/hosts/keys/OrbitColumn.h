#pragma once

#include <optional>

#include "hosts/keys/ExploredWindow.h"

struct Zor;

// The column of the diagram on view whose orbit the host shows: the one under the
// pointer, unless a click holds one, so that the pointer can leave the diagram. A
// click elsewhere holds that column instead; a click on the held column lets go.
// On a touch screen, which has no pointer between taps, a tap always holds. A held
// column lets go once another window is on view (after a zoom), so the next diagram
// starts by following the pointer. Reads the program's state, never writes it.
class OrbitColumn {
 public:
  enum class Pointer { Mouse, Touch };
  explicit OrbitColumn(const Zor& program) : Program(program) {}

  // A click (or a tap) on the screen pixel; off the diagram view it does nothing.
  void Click(ScreenPixel at, Pointer pointer);
  // The column to show with the pointer over `pointer` (nothing: outside the window):
  // nothing unless a diagram is on view and a column is held or pointed at.
  std::optional<int> Column(std::optional<ScreenPixel> pointer);

 private:
  struct Hold {
    int Column = 0;
    DiagramWindow Window;
  };
  std::optional<int> Under(std::optional<ScreenPixel> pointer) const;

  const Zor& Program;
  std::optional<Hold> Held;
};
