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
// screen is on the canvas.
void PageKeyReadStarted(int reads);
// The next key code the page has queued, waiting for one if there is none (suspends);
// -1 stands for Ctrl-Break.
int PageNextKey();
// Lets the browser run for a moment: paint, take events (suspends).
void PageYield();
void PageToneOn(int frequency_hz);
void PageToneOff();
// Offers a finished printout: its raw bytes and its page picture as RGBA pixels.
void PageOfferPrintout(const uint8_t* raw, size_t raw_size, const uint32_t* rgba, int width, int height);
void PageProgramEnded(int exit_code);

}  // extern "C"
