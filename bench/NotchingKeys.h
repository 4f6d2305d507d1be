#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hosts/keys/ZoomTypist.h"
#include "platform/Keyboard.h"
#include "state/Zor.h"

// The keys of a session that explores with the wheel: first the lines given, then at
// each diagram on view one notch at the screen's centre, in and out by turns, typed
// as a host types them (ZoomTypist), until `next` says no more. A notch's time runs
// from its gesture to the next diagram on view: from one call of `next` to the next.
// The benchmarks of the desktop and of the browser both time it.
class NotchingKeys final : public KeyReader {
 public:
  NotchingKeys(const std::string& lines, std::function<bool()> next) : Keys(lines.begin(), lines.end()), Next(next) {}
  void Explore(const Zor& program) {
    Program = &program;
    Typist.emplace_back(program);
  }

  KeyEvent ReadKeyCode() override {
    if (Keys.empty() && Program->DiagramOnView && Next()) {
      // Each notch a run of its own, as Back would undo them.
      Typist.back().Wheel({320, 240}, In ? 1 : -1, 1000 * Notches++);
      In = !In;
      const std::vector<uint8_t> typed = Typist.back().Type(0);
      Keys.insert(Keys.end(), typed.begin(), typed.end());
    }
    if (Keys.empty()) return {KeyKind::CtrlBreak, 0};
    const uint8_t code = Keys.front();
    Keys.pop_front();
    return {KeyKind::Code, code};
  }

 private:
  std::deque<uint8_t> Keys;
  std::function<bool()> Next;
  const Zor* Program = nullptr;
  std::vector<ZoomTypist> Typist;  // one, once the program is known
  bool In = true;
  uint64_t Notches = 0;
};

// The diagrams a notch is timed on: the lines that set them up from the title screen.
struct NotchedDiagram {
  const char* Name;
  const char* Lines;
};
inline constexpr NotchedDiagram NotchedDiagrams[] = {
    {"V1000_points_colour", " V=1000\rN=1000\rC\rI\r"},
    {"V1000_lines_colour", " V=1000\rN=1000\rC\rM\rI\r"},
    {"heaviest_points_colour", " V=32767\rN=32767\rC\rI\r"},
    {"heaviest_lines_colour", " V=32767\rN=32767\rC\rM\rI\r"},
};
