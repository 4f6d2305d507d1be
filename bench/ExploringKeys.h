#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hosts/keys/ZoomTypist.h"
#include "platform/Keyboard.h"
#include "state/Zor.h"

// A diagram a benchmark explores: its name and the lines that set it up from the title screen.
struct BenchDiagram {
  const char* Name;
  const char* Lines;
};

// The keys of a session that explores as a host types for it (ZoomTypist): first the
// lines given, then at each diagram on view, with no key queued, the keys `gesture`
// has the typist type, until it types none.
class ExploringKeys : public KeyReader {
 public:
  using Gesture = std::function<std::vector<uint8_t>(ZoomTypist&)>;
  ExploringKeys(const std::string& lines, ViewChange changes, Gesture gesture)
      : Keys(lines.begin(), lines.end()), Changes(changes), Gestured(std::move(gesture)) {}
  void Explore(const Zor& program) {
    Program = &program;
    Typist.emplace_back(program, Changes);
  }

  KeyEvent ReadKeyCode() override {
    if (Keys.empty() && Program->DiagramOnView) {
      const std::vector<uint8_t> typed = Gestured(Typist.back());
      Keys.insert(Keys.end(), typed.begin(), typed.end());
    }
    if (Keys.empty()) return {KeyKind::CtrlBreak, 0};
    const uint8_t code = Keys.front();
    Keys.pop_front();
    return {KeyKind::Code, code};
  }

 private:
  std::deque<uint8_t> Keys;
  ViewChange Changes;
  Gesture Gestured;
  const Zor* Program = nullptr;
  std::vector<ZoomTypist> Typist;  // one, once the program is known
};
