#include "hosts/desktop/Screenshot.h"

#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SavedImage.h"
#include "hosts/printer/ScreenshotImage.h"

void Screenshot::Take() const {
  const auto write = [](const PngOutput& output, const IndexedImage& image) { return WriteIndexedPng(output, image); };
  const Publication saved =
      SaveImageInFolder(Dir, ScreenshotImage(Screen, Params), write, "zor-screen-" + StampOf(LocalTimeNow()));
  Report(NoteText(saved.Paths.empty() ? NoScreenshot(Dir, saved.Error) : ScreenshotAs(saved.Paths.front())));
}

void Screenshot::TakePicture(int scale, const SweepPlan& plan, const std::function<void()>& after_band) const {
  // Named when it is asked for, not when it is done.
  const std::string base = "zor-picture-" + StampOf(LocalTimeNow()) + "-" + PictureSize(scale);
  const Publication saved =
      SaveImageInFolder(Dir, PictureImage(Params, scale, plan, after_band), WritePortablePng, base);
  Report(NoteText(saved.Paths.empty() ? NoPicture(Dir, saved.Error) : PictureAs(saved.Paths.front())));
}
