// The window's presented log (ZOR_PRESENTED_LOG) read back: every screen it presented,
// when, and for a whole diagram its window.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/keys/ExploredWindow.h"

struct PresentedFrame {
  uint64_t Hash = 0;
  long Ms = 0;       // since the program started
  std::string Link;  // "L=…;R=…;T=…;B=…" for a diagram on view, else empty
  std::optional<DiagramWindow> Window;
};

inline std::vector<PresentedFrame> ReadPresented(const std::string& path) {
  std::vector<PresentedFrame> frames;
  std::ifstream log(path);
  for (std::string line; std::getline(log, line);) {
    std::istringstream fields(line);
    PresentedFrame frame;
    std::string hash;
    fields >> hash >> frame.Ms >> frame.Link;
    frame.Hash = std::stoull(hash, nullptr, 16);
    if (!frame.Link.empty()) {
      // Each value's shortest text, which reads back as the very double.
      double values[4];
      const char* text = frame.Link.c_str();
      for (double& value : values) {
        text += 2;  // "L=", ";R=" after the first
        char* end = nullptr;
        value = std::strtod(text, &end);
        text = end + 1;
      }
      frame.Window = DiagramWindow{values[0], values[1], values[2], values[3]};
    }
    frames.push_back(frame);
  }
  return frames;
}
