/*
 * Draws a movie a frame at a time and passes each picture to a sink. MakeMovieFrames takes each
 * frame number through the way to diagram values and through DrawMovieFrame to pixels, and stops
 * at the first refusal. WriteAnimatedPngMovie plugs an AnimatedPng in as that sink, with MovieLook
 * giving the file its size, palette and comment.
 */
#include "hosts/movie/MovieFrames.h"

#include <string>

#include "diagram/DiagramPicture.h"
#include "hosts/png/AnimatedPng.h"
#include "hosts/printer/PagePreview.h"
#include "hosts/printer/PictureImage.h"
#include "platform/Surface.h"
#include "printout/Trailer.h"

PictureRaster DrawMovieFrame(const MovieWay& way, const MovieTiming& timing, const SweepPlan& plan, int frame,
                             const std::function<void()>& after_band) {
  return DrawPicture(way.ValuesOf(frame), timing.Scale, plan, after_band);
}

bool MakeMovieFrames(const MovieWay& way, const MovieTiming& timing, const SweepPlan& plan, const MovieFrameSink& sink,
                     const MovieFrameMade& made, const std::function<void()>& after_band) {
  for (int frame = 0; frame < way.FrameCount(); ++frame) {
    const PictureRaster picture = DrawMovieFrame(way, timing, plan, frame, after_band);
    // The sink comes first, so `made` hears only of frames already taken. An empty `made` is
    // skipped.
    if (!sink(picture.Pixels()) || (made && !made(frame, way.WindowOf(frame)))) return false;
  }
  return true;
}

IndexedImage MovieLook(const MovieWay& way, const MovieTiming& timing) {
  std::vector<std::string> lines = TrailerLines(way.First());
  lines.push_back("to " + WindowLine(way.WindowOf(way.FrameCount() - 1)));
  lines.push_back(PictureSize(timing.Scale) + " pixels, " + std::to_string(way.FrameCount()) + " frames at " +
                  std::to_string(timing.FramesPerSecond) + " a second");
  // The final 0 is the print resolution, which makes WritePngStart leave out the pHYs chunk.
  return {Surface::Width * timing.Scale,          Surface::Height * timing.Scale,    {},
          {VgaPalette.begin(), VgaPalette.end()}, {{"Comment", TextComment(lines)}}, 0};
}

bool WriteAnimatedPngMovie(const PngOutput& output, const MovieWay& way, const MovieTiming& timing,
                           const SweepPlan& plan, const MovieFrameMade& made, const std::function<void()>& after_band) {
  AnimatedPng png(output, MovieLook(way, timing), way.FrameCount(), timing.FramesPerSecond);
  const auto add = [&png](std::span<const uint8_t> pixels) { return png.Add(pixels); };
  // A movie that was stopped never reaches Finish, so its output has no IEND chunk.
  return MakeMovieFrames(way, timing, plan, add, made, after_band) && png.Finish();
}
