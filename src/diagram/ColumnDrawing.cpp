#include "diagram/ColumnDrawing.h"

#include "platform/Surface.h"
#include "state/Zor.h"

void DrawColumns(Zor& zor, std::span<const ColumnPicture> pictures) {
  Surface& screen = zor.Screen;
  const bool lines = !IsOn(zor.Params.Mode);
  const ColumnPicture* last = nullptr;
  for (const ColumnPicture& picture : pictures) {
    if (picture.FirstRow < 0) continue;
    if (zor.FirstPoint) {
      screen.MoveTo(picture.X, picture.FirstRow);
      zor.FirstPoint = false;
    } else if (lines) {
      // The join crosses columns, so it is drawn as a line, before the column's own lines cover it.
      screen.MoveTo(last->X, last->LastRow);
      screen.SetColor(picture.FirstColour);
      screen.LineTo(picture.X, picture.FirstRow);
    }
    screen.PutColumn(picture.X, std::span(picture.Colour).first<Surface::Height>());
    last = &picture;
  }
  if (lines && last != nullptr) {
    screen.MoveTo(last->X, last->LastRow);
    screen.SetColor(last->LastColour);
  }
}
