/*
 * Saves the screen, a freshly computed picture or a movie into one folder and reports each outcome
 * as a single notice. The three methods share a pattern: build a base name from the local time,
 * pass the folder's save routine a writer, then choose the notice by whether any path came back.
 * The long jobs run inside the call, so the callbacks given to them are what keeps the window
 * alive.
 */
#include "hosts/desktop/Screenshot.h"

#include <span>
#include <string>

#include "hosts/desktop/MovieFile.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/PrintFolder.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SavedImage.h"
#include "hosts/printer/ScreenshotImage.h"

void Screenshot::Take() const {
  const auto write = [](const PngOutput& output, const IndexedImage& image) { return WriteIndexedPng(output, image); };
  const Publication saved =
      SaveImageInFolder(Dir, ScreenshotImage(Screen, Params), write, "zor-screen-" + StampOf(LocalTimeNow()));
  // The error is read only when no path came back.
  Report(NoticeOf(saved.Paths.empty() ? NoScreenshot(Dir, saved.Error) : ScreenshotAs(saved.Paths.front())));
}

void Screenshot::TakePicture(int scale, const SweepPlan& plan, const std::function<void()>& after_band) const {
  // Named when it is asked for, not when it is done.
  const std::string base = "zor-picture-" + StampOf(LocalTimeNow()) + "-" + PictureSize(scale);
  // The window is kept alive while the file is written too: the encoding is this code's
  // own, which the end of the program may leave from inside.
  const auto write = [&after_band](const PngOutput& output, const IndexedImage& image) {
    // The window gets its turn before each piece of the file is passed on, and the output's own
    // answer goes back to the encoder unchanged.
    return WritePortablePng(
        [&](std::span<const uint8_t> bytes) {
          after_band();
          return output(bytes);
        },
        image);
  };
  const Publication saved = SaveImageInFolder(Dir, PictureImage(Params, scale, plan, after_band), write, base);
  Report(NoticeOf(saved.Paths.empty() ? NoPicture(Dir, saved.Error) : PictureAs(saved.Paths.front())));
}

void Screenshot::TakeMovie(const DiagramWindow& from, const MovieTiming& timing, const SweepPlan& plan,
                           const std::function<void(const std::string& progress)>& progress,
                           const std::function<void()>& after_band) const {
  const std::string base = "zor-movie-" + StampOf(LocalTimeNow());
  // The way starts from the current parameters with their window replaced by `from`, and ends at
  // the window they have now.
  const MovieWay way(WithWindow(Params, from), WindowOf(Params), timing);
  const auto made = [&](int frame, const DiagramWindow&) {
    // Frames count from 0, hence the + 1: frame 19 of 50 gives 100 * 20 / 50 = 40 %, and the last
    // one 100 %.
    progress(base + ": " + std::to_string(100 * (frame + 1) / way.FrameCount()) + " %");
    return true;
  };
  const Publication saved = SaveInFolder(
      Dir,
      [&](NewFile& file) {
        const bool written = WriteMovie(file, MovieFormat::AnimatedPng, way, timing, plan, made, after_band);
        // Clears the progress line whether or not the movie was written.
        progress("");
        return written;
      },
      base);
  Report(NoticeOf(saved.Paths.empty() ? NoMovie(Dir, saved.Error) : MovieAs(saved.Paths.front())));
}
