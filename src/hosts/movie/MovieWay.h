#pragma once

#include <string>

#include "hosts/keys/TypedText.h"  // WindowLine, which tells a frame's window
#include "hosts/keys/ZoomPath.h"
#include "state/ParameterSet.h"

// How long a movie plays, how fast and how large: seconds, frames a second, and its
// size as a whole multiple of the screen.
struct MovieTiming {
  double Seconds = 8;
  int FramesPerSecond = 30;
  int Scale = 2;
};

inline constexpr double FewestMovieSeconds = 0.1;
inline constexpr double MostMovieSeconds = 600;
inline constexpr int MostMovieFramesPerSecond = 120;

// The diagrams of a movie: every value of the first, its window moving along the
// smooth path to the last one's, a frame at each of round(seconds x frames a second)
// even steps along it (at least two: the first diagram and the last, exactly).
class MovieWay {
 public:
  MovieWay(const ParameterSet& from, const DiagramWindow& to, const MovieTiming& timing);

  int FrameCount() const { return Count; }
  DiagramWindow WindowOf(int frame) const;
  ParameterSet ValuesOf(int frame) const;
  const ParameterSet& First() const { return From; }

 private:
  ParameterSet From;
  ZoomPath Path;
  int Count;
};

// The name of the first value other than the window in which two sets differ
// ("N", "colour", …), or nothing when only their windows do.
std::string OtherValueChanged(const ParameterSet& a, const ParameterSet& b);
