#pragma once

#include <cstddef>
#include <cstdint>

// What the host asks of the page script (zor-page.js). The program runs on the page's
// own thread: the calls marked "suspends" hand the page back to the browser until
// they return.

extern "C" {

// Shows 640 x 480 RGBA pixels on the canvas.
void PageShowScreen(const uint32_t* rgba);
// Tells the page that key read number `reads` (counted from 1) has started and its
// screen is on the canvas, unless keys the page typed for the user wait.
void PageKeyReadStarted(int reads);
// How many keys the page has queued.
int PageKeysQueued();
// Whether keys the page typed for the user (a gesture, a paste, the address) wait.
bool PageHostTyping();
// The next key code the page has queued, waiting for one if there is none (suspends);
// -1 stands for Ctrl-Break, PageAsked (below) for something the page asked for meanwhile.
int PageNextKey();
// Lets the browser run for a moment: paint, take events (suspends).
void PageYield();
// Wakes the program's key read for something the page asked of it (MakeAskedPicture).
void PageAskProgram();
// What the program's key read takes for that.
constexpr int PageAsked = -2;
// How much of the picture asked for is made, in percent.
void PagePictureMade(int percent);
void PageToneOn(int frequency_hz);
void PageToneOff();
// The page's uses of a picture: a printout's page, offered with the printout's
// bytes; a screenshot and a picture of the diagram at a larger size, saved at once.
enum PagePictureUse { PrintoutPicture = 0, ScreenshotPicture = 1, DiagramPicture = 2 };
// A picture as its PNG file, `width` x `height` pixels; `raw` is the printer's bytes
// for a printout's page, else empty.
void PageTakePicture(int use, const uint8_t* raw, size_t raw_size, const uint8_t* png, size_t png_size, int width,
                     int height);
// The next bytes of the movie being made.
void PageTakeMovieBytes(const uint8_t* bytes, size_t size);
// A video's next frame, `width` x `height` RGBA pixels, valid during the call.
void PageTakeMovieFrame(const uint32_t* rgba, int width, int height);
void PageProgramEnded(int exit_code);

}  // extern "C"
