#pragma once

#include "platform/Display.h"

// The display of a screen that no host shows as its own (a picture's frame and labels,
// the orbit panel): graphics start-up is never asked of it.
class NoDisplay final : public Display {
 public:
  bool DriverAvailable() override { return false; }
  DetectedAdapter Detect() override { return DetectedAdapter::None; }
  bool Open() override { return false; }
  void Close() override {}
};
