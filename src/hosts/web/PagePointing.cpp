/*
 * Passes the page's gestures to the typist and its keys back to the page. The page holds the
 * PagePointing address and gives it to each call. Most gestures end in Gestured, which types the
 * gathered keys only if the program is waiting for one; otherwise they stay with the typist until
 * a later frame or key read.
 */
#include "hosts/web/PagePointing.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
EM_JS(void, PageHandPointer, (PagePointing * pointing), { zorPage.startPointing(pointing); });

// The codes are copied with slice, so the caller's buffer need not outlive the call.
EM_JS(void, PageTypeKeys, (const uint8_t* codes, size_t count),
      { zorPage.typeKeys(HEAPU8.slice(codes, codes + count)); });

EM_JS(int, PageAwaitsKey, (), { return zorPage.awaitsKey() ? 1 : 0; });

EM_JS(int, PageReducesMotion, (), { return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });

uint64_t Now_ms() { return static_cast<uint64_t>(emscripten_get_now()); }

}  // namespace

void PagePointing::TypeGathered() {
  const std::vector<uint8_t> keys = Typist.Type(Now_ms());
  if (keys.empty()) return;
  PageTypeKeys(keys.data(), keys.size());
}

void PagePointing::Gestured() {
  // When the program is busy nothing is lost: WebKeys types the gathered gestures at its next key
  // read, if no keys are queued and the view is not moving.
  if (PageAwaitsKey()) TypeGathered();
}

void PageStartPointing(PagePointing& pointing) { PageHandPointer(&pointing); }

// Reads the browser's setting at the moment of the call; later changes arrive through
// zor_reduce_motion.
ViewChange PageViewChange() { return PageReducesMotion() ? ViewChange::Jump : ViewChange::Glide; }

int zor_pointable(const PagePointing* pointing) { return pointing->Typist.Pointable() ? 1 : 0; }

int zor_gathering(const PagePointing* pointing) { return pointing->Typist.Gathering() ? 1 : 0; }

void zor_zoom(PagePointing* pointing, int press_x, int press_y, int release_x, int release_y) {
  pointing->Typist.Zoom({press_x, press_y}, {release_x, release_y});
  pointing->Gestured();
}

void zor_zoom_back(PagePointing* pointing) {
  pointing->Typist.Back();
  pointing->Gestured();
}

void zor_wheel(PagePointing* pointing, int x, int y, double notches, double now_ms) {
  pointing->Typist.Wheel({x, y}, notches, static_cast<uint64_t>(now_ms));
  pointing->Gestured();
}

void zor_pan(PagePointing* pointing, int from_x, int from_y, int to_x, int to_y) {
  pointing->Typist.Pan({from_x, from_y}, {to_x, to_y});
  pointing->Gestured();
}

void zor_pan_end(PagePointing* pointing) { pointing->Typist.PanEnd(); }

// A press types nothing by itself; zor_frame gives a held one its chance to be typed. Way 0 is in,
// and any other value counts as out.
void zor_press(PagePointing* pointing, int x, int y, int way, double now_ms) {
  pointing->Typist.Press({x, y}, way == 0 ? HoldWay::In : HoldWay::Out, static_cast<uint64_t>(now_ms));
}

void zor_press_moved(PagePointing* pointing, int x, int y) { pointing->Typist.PressMoved({x, y}); }

int zor_release(PagePointing* pointing, int way, double now_ms) {
  switch (pointing->Typist.Release(way == 0 ? HoldWay::In : HoldWay::Out, static_cast<uint64_t>(now_ms))) {
    case PressEnd::Click: return 0;
    case PressEnd::Hold: return 1;
    case PressEnd::Other: return 2;
  }
  return 2;
}

int zor_holding(const PagePointing* pointing) { return pointing->Typist.Holding() ? 1 : 0; }

void zor_reduce_motion(PagePointing* pointing, int reduce) {
  pointing->Typist.SetViewChange(reduce ? ViewChange::Jump : ViewChange::Glide);
  pointing->Gestured();
}

int zor_frame(PagePointing* pointing) {
  pointing->Gestured();
  // Asked after typing, so the answer reflects what Gestured has just done.
  return pointing->Typist.Moving() || pointing->Typist.HoldDue_ms() ? 1 : 0;
}

int zor_glide_to_fragment(PagePointing* pointing, const char* fragment) {
  if (!pointing->Typist.ChangeToFragment(fragment)) return 0;
  pointing->Gestured();
  return 1;
}
