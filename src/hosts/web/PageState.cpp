// What the page script asks of the running program's state, called by it directly.
#include "hosts/web/PageState.h"

#include <emscripten.h>

#include <span>
#include <string>
#include <vector>

#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/ScreenshotImage.h"
#include "hosts/web/PagePicture.h"
#include "state/Zor.h"

namespace {
const Zor* Program = nullptr;
}  // namespace

void ShowStateToPage(const Zor* zor) { Program = zor; }

// The address fragment that gives the current parameters and switches back (empty
// for the defaults), valid until the next call; nullptr when no program runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zor_link_fragment() {
  if (!Program) return nullptr;
  static std::string fragment;
  fragment = FragmentOf(Program->Params);
  return fragment.c_str();
}

// Saves the screen as it is, with the parameter summary; 0 when no program runs.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_take_screenshot() {
  if (!Program) return 0;
  GivePicture(ScreenshotPicture, ScreenshotImage(Program->Screen, Program->Params));
  return 1;
}

// Saves the diagram on view computed afresh at `scale` times the screen (1 to 8);
// 0 when there is no diagram on view or no such scale.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_take_picture(int scale) {
  if (!Program || !Program->DiagramOnView || scale < 1 || scale > MostPictureScale) return 0;
  const IndexedImage picture = PictureImage(Program->Params, scale, Program->Plan.value_or(MachinePlan()));
  std::vector<uint8_t> png;
  WritePortablePng(
      [&png](std::span<const uint8_t> bytes) {
        png.insert(png.end(), bytes.begin(), bytes.end());
        return true;
      },
      picture);
  GivePicture(DiagramPicture, picture, png);
  return 1;
}
