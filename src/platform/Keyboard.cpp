/*
 * Reads one key through the host and turns Ctrl-Break into a ProgramEnd exception instead of a
 * code.
 */
#include "platform/Keyboard.h"

#include <ostream>

#include "platform/Platform.h"
#include "platform/ProgramEnd.h"

uint8_t ReadKeyCode(Platform& pc) {
  const KeyEvent key = pc.Keys.ReadKeyCode();
  if (key.Kind == KeyKind::CtrlBreak) {
    pc.Out << "^C\n" << std::flush;
    throw ProgramEnd{255};
  }
  return key.Code;
}
