#include "diagram/ColumnDrawing.h"

#include "diagram/SweepCanvas.h"
#include "state/ParameterSet.h"

void DrawColumns(const SweepTarget& target, std::span<const ColumnPicture> pictures) {
  SweepCanvas& canvas = target.Canvas;
  const bool lines = !IsOn(target.Params.Mode);
  const ColumnPicture* last = nullptr;
  for (const ColumnPicture& picture : pictures) {
    if (picture.FirstRow < 0) continue;
    if (target.FirstPoint) {
      canvas.MoveTo(picture.X, picture.FirstRow);
      target.FirstPoint = false;
    } else if (lines) {
      // The join crosses columns, so it is drawn as a line, before the column's own lines cover it.
      canvas.SetColor(picture.FirstColour);
      canvas.LineTo(picture.X, picture.FirstRow);
    }
    canvas.PutColumn(picture.X, picture.Colour.first(static_cast<size_t>(target.MaxY) + 1));
    if (lines) canvas.MoveTo(picture.X, picture.LastRow);
    last = &picture;
  }
  if (lines && last != nullptr) canvas.SetColor(last->LastColour);
}
