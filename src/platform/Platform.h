#pragma once

#include <iosfwd>

class Surface;
class KeyReader;
class Speaker;
class PrinterPort;

// The machine the program runs on, handed to it by a host.
struct Platform {
  Surface& Screen;
  KeyReader& Keys;
  Speaker& Sound;
  PrinterPort& Printer;
  std::ostream& Out;  // standard output, bound to the screen
};
