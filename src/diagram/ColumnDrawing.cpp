#include "diagram/ColumnDrawing.h"

#include <cstring>

#include "interaction/Zor.h"
#include "platform/Surface.h"

namespace {

// Most of a column is unpainted: look at its rows eight at a time.
void PutColumn(Surface& screen, const ColumnPicture& picture) {
  for (int row = 0; row < Surface::Height; row += 8) {
    uint64_t eight;
    std::memcpy(&eight, &picture.Colour[row], sizeof eight);
    if (eight == 0) continue;
    for (int i = row; i < row + 8; ++i)
      if (picture.Colour[i] != 0) screen.PutPixel(picture.X, i, picture.Colour[i]);
  }
}

}  // namespace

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
    PutColumn(screen, picture);
    last = &picture;
  }
  if (lines && last != nullptr) {
    screen.MoveTo(last->X, last->LastRow);
    screen.SetColor(last->LastColour);
  }
}
