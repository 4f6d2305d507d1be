#pragma once

#include <cstdint>

struct Platform;

enum class KeyKind { Code, CtrlBreak };

struct KeyEvent {
  KeyKind Kind;
  uint8_t Code;
};

// One call, one code: a key without a character code yields 0, and the next call
// its scan code.
class KeyReader {
 public:
  virtual ~KeyReader() = default;
  virtual KeyEvent ReadKeyCode() = 0;
};

// The system's key read: Ctrl-Break writes "^C" and ends the program with 255.
uint8_t ReadKeyCode(Platform& pc);
