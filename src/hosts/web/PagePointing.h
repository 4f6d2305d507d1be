#pragma once

class ZoomTypist;

// Hands the page the typist for the program's diagrams (zor-pointing.js); the page
// calls back through the functions below, with the typist it was handed.
void PageStartPointing(ZoomTypist& typist);

extern "C" {
// Whether a diagram is on view and waits for its key.
int zor_pointable(const ZoomTypist* typist);
// Queues the keys for the box from the pixel pressed to the one released, if any.
void zor_zoom(ZoomTypist* typist, int press_x, int press_y, int release_x, int release_y);
// Queues the keys for the window before the last zoom, if any.
void zor_zoom_back(ZoomTypist* typist);
}  // extern "C"
