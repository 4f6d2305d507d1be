#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>

#include "hosts/keys/ExploringStart.h"
#include "hosts/printer/PagePreview.h"
#include "hosts/web/PageBridge.h"
#include "hosts/web/PagePicture.h"
#include "hosts/web/PagePointing.h"
#include "hosts/web/PageState.h"
#include "hosts/web/RgbaPixels.h"
#include "platform/Surface.h"

namespace {
constexpr double Frame_ms = 16;
// A diagram typed for the user that takes longer than this shows as it is drawn.
constexpr double ProgressShown_ms = 250;
}  // namespace

void WebScreen::Show(Shown when) {
  if (when == Shown::UnlessHostTyping && PageHostTyping()) return;
  if (when == Shown::UnlessHostTyping && WholeAwaited && emscripten_get_now() - TypingEnded_ms < ProgressShown_ms)
    return;
  ToRgba(Screen.Frame(), VgaPalette, Rgba);
  PageShowScreen(Rgba.data());
  LastShown_ms = emscripten_get_now();
}

void WebScreen::WhileDrawing() {
  if (emscripten_get_now() - LastShown_ms < Frame_ms) return;
  Show();
  LastShown_ms = emscripten_get_now();
  PageYield();
}

void WebScreen::TypingEnded() {
  WholeAwaited = true;
  TypingEnded_ms = LastShown_ms = emscripten_get_now();
}

KeyEvent WebKeys::ReadKeyCode() {
  if (Exploring) Exploring->Waiting();
  Screen.Waits();
  if (Reads == 0)
    Screen.Show(WebScreen::Shown::Always);
  else if (PageKeysQueued() == 0)
    Screen.Show();
  TypeGestures();
  PageKeyReadStarted(++Reads);
  const bool typing = PageHostTyping();
  int code = PageNextKey();
  // Gestures made while the picture was made were gathered for this wait.
  for (; code == PageAsked; code = PageNextKey()) {
    MakeAskedPicture();
    TypeGestures();
  }
  // The page may have typed for a gesture while the program waited: then the key taken is the first of those.
  if (Exploring) Exploring->Taken(typing || PageHostTyping());
  if (typing && !PageHostTyping()) Screen.TypingEnded();
  if (code < 0) return {KeyKind::CtrlBreak, 0};
  return {KeyKind::Code, static_cast<uint8_t>(code)};
}

void WebKeys::TypeGestures() {
  // A moving view takes its next window at the page's next animation frame, after
  // this whole one is painted.
  if (Pointing && PageKeysQueued() == 0 && !Pointing->Typist.Moving()) Pointing->TypeGathered();
}

void WebSpeaker::StartTone(int frequency_hz) { PageToneOn(frequency_hz); }

void WebSpeaker::StopTone() { PageToneOff(); }

void WebSpeaker::WaitMilliseconds(int duration_ms) {
  Screen.Waits();
  Screen.Show();
  const double now_ms = emscripten_get_now();
  Deadline_ms = std::max(Deadline_ms, now_ms) + std::max(duration_ms, 0);
  for (double left_ms = Deadline_ms - now_ms; left_ms > 0; left_ms = Deadline_ms - emscripten_get_now())
    emscripten_sleep(static_cast<unsigned>(left_ms + 0.5));
}

bool WebPrintout::Put(uint8_t byte) {
  Bytes.push_back(byte);
  return true;
}

std::optional<PrintoutNote> WebPrintout::End(JobOutcome outcome) {
  if (outcome == JobOutcome::Complete) {
    PagePreview page;
    for (const uint8_t byte : Bytes) page.Put(byte);
    GivePicture(PrintoutPicture, page.Image(), Bytes);
    NotePrintout();
  }
  Bytes.clear();
  return std::nullopt;
}
