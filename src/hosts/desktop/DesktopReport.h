#pragma once

#include <iosfwd>
#include <string>

class DesktopWindow;

// What the desktop host tells the user about what it did: each line goes to standard
// error and, for a program started from a menu without a terminal, into the window's
// title for a few seconds.
class DesktopReport {
 public:
  DesktopReport(DesktopWindow& window, std::ostream& err) : Window(window), Err(err) {}
  void Line(const std::string& text);

 private:
  DesktopWindow& Window;
  std::ostream& Err;
};
