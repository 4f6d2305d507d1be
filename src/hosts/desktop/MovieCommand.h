#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "hosts/movie/MovieWay.h"

// zor --movie FILE --from FRAGMENT --to FRAGMENT: the way from one link's diagram to
// another's window as a movie, without a window; every value but the window is the
// first's. A line a frame goes to `out`, its window as "L=…;R=…;T=…;B=…".
struct MovieRequest {
  std::filesystem::path File;
  std::string From;
  std::string To;
  MovieTiming Timing;
};

// The exit code: 0; 2, with what is wrong said on `err`, for a bad format, fragment or
// window, and nothing is written then; 1 when the file could not be saved (a name
// already taken is never replaced), and nothing is left then either.
int SaveMovieCommand(const MovieRequest& request, std::ostream& out, std::ostream& err);
