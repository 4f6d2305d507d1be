#pragma once

#include <filesystem>
#include <functional>

#include "hosts/desktop/DesktopNotice.h"
#include "hosts/keys/ExploredWindow.h"
#include "hosts/movie/MovieWay.h"
#include "state/SweepPlan.h"

class Surface;
struct ParameterSet;

// F12, the host's own key: the screen as it is, saved in the print folder as
// zor-screen-YYYYMMDD-HHMMSS[-N].png (640 x 480 in the 16 colours, the parameter
// summary of a printout as its comment), whole or not at all, never over another
// file; the folder is made when missing. Shift+F12: the diagram of the parameters
// computed afresh at a whole factor of the screen, saved beside it as
// zor-picture-YYYYMMDD-HHMMSS-WxH[-N].png. Ctrl+F12: the way from another window to the
// diagram on view as an animated PNG, zor-movie-YYYYMMDD-HHMMSS[-N].png. What became of
// each goes to the report as one line.
class Screenshot {
 public:
  Screenshot(std::filesystem::path dir, const Surface& screen, const ParameterSet& params, DesktopTell report)
      : Dir(std::move(dir)), Screen(screen), Params(params), Report(std::move(report)) {}

  void Take() const;
  // after_band is called as the picture's columns are made, to keep the window alive.
  void TakePicture(int scale, const SweepPlan& plan, const std::function<void()>& after_band) const;
  // `progress` is told "zor-movie-…: 40 %" as frames are made, and "" at the end.
  void TakeMovie(const DiagramWindow& from, const MovieTiming& timing, const SweepPlan& plan,
                 const std::function<void(const std::string& progress)>& progress,
                 const std::function<void()>& after_band) const;

 private:
  std::filesystem::path Dir;
  const Surface& Screen;
  const ParameterSet& Params;
  DesktopTell Report;
};
