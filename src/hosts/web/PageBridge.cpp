#include "hosts/web/PageBridge.h"

#include <emscripten.h>

// The page script keeps the state (key queue, audio, downloads); these only pass values.

EM_JS(void, PageShowScreen, (const uint32_t* rgba),
      { zorPage.showScreen(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });

EM_JS(void, PageKeyReadStarted, (int reads), { zorPage.keyReadStarted(reads); });

// An asynchronous import is known by another name than its C one, which only the
// file that defines it sees; these are called through the functions below.
EM_ASYNC_JS(int, AwaitNextKey, (), { return await zorPage.nextKey(); });

EM_ASYNC_JS(void, AwaitBrowser, (), { await zorPage.yieldToBrowser(); });

int PageNextKey() { return AwaitNextKey(); }

void PageYield() { AwaitBrowser(); }

EM_JS(void, PageToneOn, (int frequency_hz), { zorPage.toneOn(frequency_hz); });

EM_JS(void, PageToneOff, (), { zorPage.toneOff(); });

EM_JS(void, PageOfferPrintout, (const uint8_t* raw, size_t raw_size, const uint32_t* rgba, int width, int height), {
  zorPage.offerPrintout(HEAPU8.slice(raw, raw + raw_size), HEAPU8.slice(rgba, rgba + width * height * 4), width,
                        height);
});

EM_JS(void, PageProgramEnded, (int exit_code), { zorPage.programEnded(exit_code); });
