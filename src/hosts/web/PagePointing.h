#pragma once

#include "hosts/keys/ZoomTypist.h"

// The page's gestures (zor-pointing.js) go to the typist, which gathers them; what it
// gathered is typed when the program waits for a key with none queued: at once when
// it waits now, else when it next reads a key (WebKeys). While those keys are queued
// the screen is not put on the canvas (WebScreen).
class PagePointing {
 public:
  explicit PagePointing(ZoomTypist& typist) : Typist(typist) {}
  // Types what was gathered; call only while no key is queued.
  void TypeGathered();
  // After a gesture: types it at once if the program waits for a key now.
  void Gestured();
  ZoomTypist& Typist;
};

// Hands the page the pointing it calls back with (the functions below).
void PageStartPointing(PagePointing& pointing);
// Glides, unless the browser is asked for less motion (prefers-reduced-motion).
ViewChange PageViewChange();

extern "C" {
// Whether a diagram is on view and waits for its key.
int zor_pointable(const PagePointing* pointing);
// Whether gestures count now: on the diagram view, or while the one typed for them draws.
int zor_gathering(const PagePointing* pointing);
// The box from the pixel pressed to the one released.
void zor_zoom(PagePointing* pointing, int press_x, int press_y, int release_x, int release_y);
// The window before the last gesture.
void zor_zoom_back(PagePointing* pointing);
// Wheel notches (fractions too) or a pinch in notches, about a pixel, at a time in ms.
void zor_wheel(PagePointing* pointing, int x, int y, double notches, double now_ms);
// A drag from one pixel, now at another; then its end.
void zor_pan(PagePointing* pointing, int from_x, int from_y, int to_x, int to_y);
void zor_pan_end(PagePointing* pointing);
// A press at a pixel that, held still, zooms in (way 0) or out (1); the pointer
// moving meanwhile; its release: 0 a click, 1 a held zoom, 2 neither.
void zor_press(PagePointing* pointing, int x, int y, int way, double now_ms);
void zor_press_moved(PagePointing* pointing, int x, int y);
int zor_release(PagePointing* pointing, int way, double now_ms);
int zor_holding(const PagePointing* pointing);
// The browser's wish for less motion has changed: 1 for less (changes of view jump).
void zor_reduce_motion(PagePointing* pointing, int reduce);
// At each of the page's animation frames while the view moves or a press may become a
// held zoom: types the window for the time reached if the program waits for a key;
// whether frames are still wanted.
int zor_frame(PagePointing* pointing);
// A link's fragment on the diagram view: glides to its window, when it changes that
// alone (1); else 0, and the page types its lines.
int zor_glide_to_fragment(PagePointing* pointing, const char* fragment);
}  // extern "C"
