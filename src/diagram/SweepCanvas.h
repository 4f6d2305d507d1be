#pragma once

#include <cstdint>
#include <functional>
#include <span>

class Surface;
struct ParameterSet;

// What a sweep draws on: the screen, or a raster of any size. Lines are solid.
class SweepCanvas {
 public:
  virtual void MoveTo(int x, int y) = 0;
  virtual void SetColor(int colour) = 0;
  virtual void PutPixel(int x, int y, int colour) = 0;
  virtual void LineTo(int x, int y) = 0;
  // PutPixel down column x for every row whose colour is not 0: a colour for every row.
  virtual void PutColumn(int x, std::span<const uint8_t> colours) = 0;

 protected:
  ~SweepCanvas() = default;
};

// The screen as a sweep draws on it, through its own operations.
class ScreenCanvas final : public SweepCanvas {
 public:
  explicit ScreenCanvas(Surface& screen) : Screen(screen) {}
  void MoveTo(int x, int y) override;
  void SetColor(int colour) override;
  void PutPixel(int x, int y, int colour) override;
  void LineTo(int x, int y) override;
  void PutColumn(int x, std::span<const uint8_t> colours) override;

 private:
  Surface& Screen;
};

// One sweep's diagram: the values, the raster's largest coordinates (MaxX + 1 columns,
// MaxY + 1 rows), what it is drawn on, and the flag that starts the polyline.
struct SweepTarget {
  const ParameterSet& Params;
  int16_t MaxX;
  int16_t MaxY;
  SweepCanvas& Canvas;
  bool& FirstPoint;
  // Called once each band of columns is drawn, so that a host can keep its window
  // alive while a large raster is made.
  std::function<void()> AfterBand = {};
};
