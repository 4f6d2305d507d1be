#include "hosts/web/PageBridge.h"

#include <emscripten.h>

// The page script keeps the state (key queue, audio, downloads); these only pass values.
// A picture goes as a plain object: {width, height, pixels, palette (RGB), comment, dotsPerInch}.

EM_JS(void, PageShowScreen, (const uint32_t* rgba),
      { zorPage.showScreen(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4)); });

EM_JS(void, PageKeyReadStarted, (int reads), { zorPage.keyReadStarted(reads); });

EM_JS(int, PageKeysQueued, (), { return zorPage.keysQueued(); });

EM_JS(int, PageHostTypingNow, (), { return zorPage.hostTyping() ? 1 : 0; });

bool PageHostTyping() { return PageHostTypingNow() != 0; }

// An asynchronous import is known by another name than its C one, which only the
// file that defines it sees; these are called through the functions below.
EM_ASYNC_JS(int, AwaitNextKey, (), { return await zorPage.nextKey(); });

EM_ASYNC_JS(void, AwaitBrowser, (), { await zorPage.yieldToBrowser(); });

// A key already queued is taken without handing the page back: the keys the page
// types for a gesture follow each other at once.
EM_JS(int, TakeKeyNow, (), {
  const code = zorPage.takeKey();
  return code == null ? 0x10000 : code;
});

int PageNextKey() {
  const int code = TakeKeyNow();
  return code != 0x10000 ? code : AwaitNextKey();
}

void PageYield() { AwaitBrowser(); }

EM_JS(void, PageAskProgram, (), { zorPage.askProgram(); });

EM_JS(void, PagePictureMade, (int percent), { zorPage.pictureMade(percent); });

EM_JS(void, PageToneOn, (int frequency_hz), { zorPage.toneOn(frequency_hz); });

EM_JS(void, PageToneOff, (), { zorPage.toneOff(); });

EM_JS(void, PageTakePicture,
      (int use, const uint8_t* raw, size_t raw_size, const uint8_t* png, size_t png_size, int width, int height), {
        const file = HEAPU8.slice(png, png + png_size);
        if (use == 0)
          zorPage.offerPrintout(HEAPU8.slice(raw, raw + raw_size), file);
        else if (use == 1)
          zorPage.saveScreenshot(file);
        else
          zorPage.savePicture(file, width, height);
      });

EM_JS(void, PageTakeMovieBytes, (const uint8_t* bytes, size_t size),
      { zorPage.takeMovieBytes(HEAPU8.slice(bytes, bytes + size)); });

EM_JS(void, PageTakeMovieFrame, (const uint32_t* rgba, int width, int height),
      { zorPage.takeMovieFrame(HEAPU8.slice(rgba, rgba + width * height * 4), width, height); });

EM_JS(void, PageProgramEnded, (int exit_code), { zorPage.programEnded(exit_code); });
