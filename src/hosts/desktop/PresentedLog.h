#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>

#include "hosts/keys/ExploredWindow.h"
#include "platform/Surface.h"

// For the window tests: with ZOR_PRESENTED_LOG naming a file, each screen the window
// presents adds a line to it: the FNV-1a hash (64 bits, hexadecimal) of its 640 x 480
// palette indices, the milliseconds since the log began, and, when the screen is a
// whole diagram on view, its window as the lines of a link (`L=…;R=…;T=…;B=…`) that
// give that very diagram after the other settings in force. So a test can tell every
// screen the user could have seen, when, and what each diagram should be.
// Without the variable it does nothing.
class PresentedLog {
 public:
  PresentedLog();
  void Presented(const Surface::Pixels& pixels, const std::optional<DiagramWindow>& diagram);

 private:
  std::unique_ptr<std::ofstream> Log;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};

uint64_t ScreenHash(const Surface::Pixels& pixels);
