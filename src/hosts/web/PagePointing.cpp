/*
 * Links the page's pointer handling to the typist: calls come in with pixels, and the keys the
 * typist answers with go back to the page.
 */
#include "hosts/web/PagePointing.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/keys/ZoomTypist.h"

namespace {
EM_JS(void, PageHandPointer, (ZoomTypist * typist), { zorPage.startPointing(typist); });

// slice copies the codes, as the vector behind them is gone once the call ends.
EM_JS(void, PageTypeKeys, (const uint8_t* codes, size_t count),
      { zorPage.typeKeys(HEAPU8.slice(codes, codes + count)); });

void Type(const std::vector<uint8_t>& keys) {
  if (!keys.empty()) PageTypeKeys(keys.data(), keys.size());
}
}  // namespace

// The page gets a bare pointer, so the typist must outlive its callbacks.
void PageStartPointing(ZoomTypist& typist) { PageHandPointer(&typist); }

int zor_pointable(const ZoomTypist* typist) { return typist->Pointable() ? 1 : 0; }

void zor_zoom(ZoomTypist* typist, int press_x, int press_y, int release_x, int release_y) {
  Type(typist->Zoom({press_x, press_y}, {release_x, release_y}));
}

void zor_zoom_back(ZoomTypist* typist) { Type(typist->Back()); }
