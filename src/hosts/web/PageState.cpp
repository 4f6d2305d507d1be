// What the page script asks of the running program's state, called by it directly.
#include "hosts/web/PageState.h"

#include <emscripten.h>

#include <string>

#include "hosts/keys/LinkFragment.h"
#include "hosts/printer/ScreenshotImage.h"
#include "hosts/web/PagePicture.h"
#include "state/Zor.h"

namespace {
const Zor* Program = nullptr;
}  // namespace

void ShowStateToPage(const Zor* zor) { Program = zor; }

// The address fragment that gives the current parameters and switches back (empty
// for the defaults), and draws the diagram when one is on view, valid until the next
// call; nullptr when no program runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zor_link_fragment() {
  if (!Program) return nullptr;
  static std::string fragment;
  fragment = FragmentOf(Program->Params);
  if (Program->DiagramOnView) fragment += fragment.empty() ? "I" : ";I";
  return fragment.c_str();
}

// Saves the screen as it is, with the parameter summary; 0 when no program runs.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_take_screenshot() {
  if (!Program) return 0;
  GivePicture(ScreenshotPicture, ScreenshotImage(Program->Screen, Program->Params));
  return 1;
}
