#pragma once

#include <cstdint>
#include <optional>

#include "platform/Platform.h"
#include "state/ParameterSet.h"
#include "state/SweepPlan.h"

struct Point {
  int16_t X;
  int16_t Y;
};

// The program's whole state, created by the program entry and handed to every routine.
struct Zor {
  explicit Zor(Platform& pc) : Pc(pc), Screen(pc.Screen) {}

  Platform& Pc;
  Surface& Screen;
  ParameterSet Params{};
  int16_t MaxX = 0;
  int16_t MaxY = 0;
  uint8_t LastKey = 0;
  Point PanelCursor{0, 0};
  bool FirstPoint = false;
  // True while the diagram view waits for its key: a host that lets the user point at
  // the diagram reads it (and the parameters that drew it); nothing in the program does.
  bool DiagramOnView = false;
  // True while a diagram is being drawn, for a host that gathers pointing meanwhile.
  bool DiagramDrawing = false;
  std::optional<SweepPlan> Plan;  // forced by the host; otherwise the machine's own
};
