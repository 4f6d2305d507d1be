#pragma once

// Ends the program from deep inside a routine (Q, Ctrl-Break, a closed window, a
// start-up failure); caught only at the program entry, which returns the code.
struct ProgramEnd {
  int ExitCode;
};
