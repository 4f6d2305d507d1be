// What the page script asks of the running program's state, called by it directly.
#include "hosts/web/PageState.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/ScreenshotImage.h"
#include "hosts/web/PageBridge.h"
#include "hosts/web/PagePicture.h"
#include "platform/ScreenText.h"
#include "platform/Surface.h"
#include "state/NumberText.h"
#include "state/Zor.h"

namespace {
// The page paints and takes its events at least this often while a picture is made.
constexpr double YieldEvery_ms = 16;

const Zor* Program = nullptr;
// The scale of the picture the page has asked for, until it is made; 0 when none.
int AskedScale = 0;
// Whether the diagram on view, or the one about to be, has been printed.
bool Printed = false;

// What a diagram shows, in words: the labels round its values, and its points tell nothing read out.
std::string DiagramInWords(const ParameterSet& p) {
  return "Diagram of k from " + FormatReal(p.Left) + " to " + FormatReal(p.Right) + " and y from " +
         FormatReal(p.Bottom) + " to " + FormatReal(p.Top) + ", " + FormatCount(p.Visible) + " iterates as " +
         (IsOn(p.Mode) ? "points" : "lines") + (IsOn(p.Color) ? " in colour." : " in grey.") +
         (Printed ? " A printout was made." : "");
}

// The screen's texts in the order they were drawn, a line each, blanks left out.
std::string TextsInLines(const ScreenText& texts) {
  std::string lines;
  for (const ScreenText::Run& run : texts.Runs()) {
    const size_t first = run.Text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!lines.empty()) lines += '\n';
    lines += run.Text.substr(first, run.Text.find_last_not_of(' ') - first + 1);
  }
  return lines;
}
}  // namespace

void ShowStateToPage(const Zor* zor) { Program = zor; }

const Zor* ProgramOnPage() { return Program; }

void NotePrintout() { Printed = true; }

// The screen as words for assistive software, a line each, valid until the next
// call; nullptr when no program runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zor_screen_text() {
  if (!Program) return nullptr;
  static std::string text;
  if (Program->DiagramOnView) {
    text = DiagramInWords(Program->Params);
  } else {
    Printed = false;
    text = TextsInLines(Program->Screen.Texts());
  }
  return text.c_str();
}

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

// Asks for the diagram on view computed afresh at `scale` times the screen (1 to 8),
// made as the program next reads a key, which it is waiting for; or, while the next
// diagram is drawn (a glide, a held zoom), once that is on view. 0 when there is no
// diagram on view or no such scale.
extern "C" EMSCRIPTEN_KEEPALIVE int zor_take_picture(int scale) {
  if (!Program || !(Program->DiagramOnView || Program->DiagramDrawing) || scale < 1 || scale > MostPictureScale)
    return 0;
  AskedScale = scale;
  PageAskProgram();
  return 1;
}

void MakeAskedPicture() {
  const int scale = std::exchange(AskedScale, 0);
  if (!Program || scale == 0) return;
  const SweepPlan plan = Program->Plan.value_or(MachinePlan());
  const int bands = SweepBands(Surface::Width * scale, plan);
  int done = 0;
  double yielded_ms = emscripten_get_now();
  // A band of columns, or a piece of the file, is done.
  const auto after_band = [&] {
    if (done < bands) PagePictureMade(100 * ++done / bands);
    if (emscripten_get_now() - yielded_ms < YieldEvery_ms) return;
    PageYield();
    yielded_ms = emscripten_get_now();
  };
  GivePicture(DiagramPicture, PictureImage(Program->Params, scale, plan, after_band), {}, after_band);
}
