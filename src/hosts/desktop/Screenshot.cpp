#include "hosts/desktop/Screenshot.h"

#include <array>
#include <cerrno>
#include <span>
#include <string>

#include "hosts/png/IndexedPng.h"
#include "hosts/printer/NewFile.h"
#include "hosts/printer/PrintFolder.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/PrintoutNote.h"
#include "hosts/printer/ScreenshotImage.h"

void Screenshot::Take() const {
  if (const int error = MakeFolder(Dir)) {
    Report(NoticeOf(NoScreenshot(Dir, error)));
    return;
  }
  NewFile shot(Dir);
  Publication saved;
  if (WriteIndexedPng([&shot](std::span<const uint8_t> bytes) { return shot.Write(bytes); },
                      ScreenshotImage(Screen, Params))) {
    static const std::array<std::string, 1> extensions{".png"};
    const std::array<NewFile*, 1> files{&shot};
    saved = PublishTogether(files, "zor-screen-" + StampOf(LocalTimeNow()), extensions);
  } else {
    saved.Error = shot.Error() != 0 ? shot.Error() : EIO;
  }
  Report(NoticeOf(saved.Paths.empty() ? NoScreenshot(Dir, saved.Error) : ScreenshotAs(saved.Paths.front())));
}
