#pragma once

#include <cstdint>
#include <fstream>
#include <memory>

#include "platform/Surface.h"

// For the window tests: with ZOR_PRESENTED_LOG naming a file, each screen the window
// presents adds a line to it, the FNV-1a hash (64 bits, hexadecimal) of its 640 x 480
// palette indices, so that a test can tell every screen the user could have seen.
// Without the variable it does nothing.
class PresentedLog {
 public:
  PresentedLog();
  void Presented(const Surface::Pixels& pixels);

 private:
  std::unique_ptr<std::ofstream> Log;
};

uint64_t ScreenHash(const Surface::Pixels& pixels);
