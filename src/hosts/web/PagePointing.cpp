#include "hosts/web/PagePointing.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/keys/ZoomTypist.h"

namespace {
EM_JS(void, PageHandPointer, (PagePointing * pointing), { zorPage.startPointing(pointing); });

EM_JS(void, PageTypeKeys, (const uint8_t* codes, size_t count),
      { zorPage.typeKeys(HEAPU8.slice(codes, codes + count)); });

EM_JS(int, PageAwaitsKey, (), { return zorPage.awaitsKey() ? 1 : 0; });

}  // namespace

void PagePointing::TypeGathered() {
  const std::vector<uint8_t> keys = Typist.Type();
  if (keys.empty()) return;
  PageTypeKeys(keys.data(), keys.size());
}

void PagePointing::Gestured() {
  if (PageAwaitsKey()) TypeGathered();
}

void PageStartPointing(PagePointing& pointing) { PageHandPointer(&pointing); }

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
