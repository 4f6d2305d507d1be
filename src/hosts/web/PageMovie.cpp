// The page's movies: the way from where exploring began to the diagram on view, made
// a frame at a call so that the page takes its events between frames: as an animated
// PNG, its bytes handed to the page as they are written, or each frame's RGBA pixels
// for the page's video encoder.
#include "hosts/web/PageMovie.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/keys/ExploringStart.h"
#include "hosts/movie/MovieFrames.h"
#include "hosts/png/AnimatedPng.h"
#include "hosts/web/PageBridge.h"
#include "hosts/web/PageState.h"
#include "hosts/web/RgbaPixels.h"
#include "state/Zor.h"

namespace {
const ExploringStart* Exploring = nullptr;

struct Making {
  MovieTiming Timing;
  MovieWay Way;
  SweepPlan Plan;
  std::optional<AnimatedPng> Png;  // none: the frames go to the page's video encoder
  int Next = 0;
  std::vector<uint32_t> Rgba;
};
std::unique_ptr<Making> Movie;

bool ToPage(std::span<const uint8_t> bytes) {
  PageTakeMovieBytes(bytes.data(), bytes.size());
  return true;
}
}  // namespace

void ShowExploringToPage(const ExploringStart* start) {
  Exploring = start;
  if (!start) Movie.reset();
}

// Begins a movie of `seconds` at `fps` frames a second and `scale` times the screen,
// an animated PNG or (as_png 0) frames for a video: its frame count; 0 when there is no
// diagram on view or a value is out of range; -1 when there is no way (the diagram on
// view is where exploring began).
extern "C" EMSCRIPTEN_KEEPALIVE int zor_movie_start(double seconds, int fps, int scale, int as_png) {
  const Zor* program = ProgramOnPage();
  if (!program || !program->DiagramOnView || !Exploring || !Exploring->Window()) return 0;
  if (!(seconds >= FewestMovieSeconds && seconds <= MostMovieSeconds) || fps < 1 || fps > MostMovieFramesPerSecond ||
      scale < 1 || scale > MostPictureScale)
    return 0;
  const DiagramWindow start = *Exploring->Window();
  if (start == WindowOf(program->Params)) return -1;
  const MovieTiming timing{seconds, fps, scale};
  const MovieWay way(WithWindow(program->Params, start), WindowOf(program->Params), timing);
  Movie.reset(new Making{timing, way, program->Plan.value_or(MachinePlan()), std::nullopt, 0, {}});
  if (as_png != 0) Movie->Png.emplace(ToPage, MovieLook(way, timing), way.FrameCount(), fps);
  return way.FrameCount();
}

// The next frame: 1 while more are to come, 0 after the last (the file's end written
// too), -1 when no movie is being made.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_movie_frame() {
  if (!Movie) return -1;
  const PictureRaster frame = DrawMovieFrame(Movie->Way, Movie->Timing, Movie->Plan, Movie->Next);
  if (Movie->Png) {
    if (!Movie->Png->Add(frame.Pixels())) return Movie.reset(), -1;
  } else {
    ToRgba(frame.Pixels(), VgaPalette, Movie->Rgba);
    PageTakeMovieFrame(Movie->Rgba.data(), frame.Width(), frame.Height());
  }
  if (++Movie->Next < Movie->Way.FrameCount()) return 1;
  const bool finished = !Movie->Png || Movie->Png->Finish();
  Movie.reset();
  return finished ? 0 : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void zor_movie_stop() { Movie.reset(); }
