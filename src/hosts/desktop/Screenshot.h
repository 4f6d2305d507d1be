#pragma once

#include <filesystem>

#include "hosts/desktop/DesktopNotice.h"

class Surface;
struct ParameterSet;

// F12, the host's own key: the screen as it is, saved in the print folder as
// zor-screen-YYYYMMDD-HHMMSS[-N].png (640 x 480 in the 16 colours, the parameter
// summary of a printout as its comment), whole or not at all, never over another
// file; the folder is made when missing. What became of it goes to the report as one line.
class Screenshot {
 public:
  Screenshot(std::filesystem::path dir, const Surface& screen, const ParameterSet& params, DesktopTell report)
      : Dir(std::move(dir)), Screen(screen), Params(params), Report(std::move(report)) {}

  void Take() const;

 private:
  std::filesystem::path Dir;
  const Surface& Screen;
  const ParameterSet& Params;
  DesktopTell Report;
};
