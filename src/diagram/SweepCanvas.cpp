/*
 * Passes a sweep's drawing straight on to the screen; a column must bring at least Surface::Height
 * colours, and those beyond are left out.
 */
#include "diagram/SweepCanvas.h"

#include "platform/Surface.h"

void ScreenCanvas::MoveTo(int x, int y) { Screen.MoveTo(x, y); }
void ScreenCanvas::SetColor(int colour) { Screen.SetColor(colour); }
void ScreenCanvas::PutPixel(int x, int y, int colour) { Screen.PutPixel(x, y, colour); }
void ScreenCanvas::LineTo(int x, int y) { Screen.LineTo(x, y); }
void ScreenCanvas::PutColumn(int x, std::span<const uint8_t> colours) {
  Screen.PutColumn(x, colours.first<Surface::Height>());
}
