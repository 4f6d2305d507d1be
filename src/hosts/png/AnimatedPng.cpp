#include "hosts/png/AnimatedPng.h"

#include <algorithm>
#include <utility>

#include "hosts/png/PngPieces.h"

namespace {

void PutBig16(std::vector<uint8_t>& to, int value) {
  to.push_back(static_cast<uint8_t>(value >> 8));
  to.push_back(static_cast<uint8_t>(value));
}

// The smallest rectangle holding every pixel that differs; a frame equal to the one
// before still needs one pixel.
struct Changed {
  int X = 0, Y = 0, Width = 1, Height = 1;
};

Changed ChangedRect(std::span<const uint8_t> now, std::span<const uint8_t> before, int width, int height) {
  int top = height, bottom = -1, left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* a = now.data() + static_cast<size_t>(y) * width;
    const uint8_t* b = before.data() + static_cast<size_t>(y) * width;
    const auto first = std::mismatch(a, a + width, b);
    if (first.first == a + width) continue;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, static_cast<int>(first.first - a));
    int last = width - 1;
    while (a[last] == b[last]) --last;
    right = std::max(right, last);
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

AnimatedPng::AnimatedPng(PngOutput output, const IndexedImage& look, int frame_count, int frames_per_second)
    : Output(std::move(output)),
      Width(look.Width),
      Height(look.Height),
      FrameCount(frame_count),
      FramesPerSecond(frames_per_second) {
  std::vector<uint8_t> animation;
  PutBig32(animation, static_cast<uint32_t>(frame_count));
  PutBig32(animation, 1);  // played once, to stop on the last frame
  Failed = !WritePngStart(Output, look) || !WritePngChunk(Output, "acTL", animation);
}

bool AnimatedPng::Control(int x, int y, int width, int height) {
  std::vector<uint8_t> control;
  PutBig32(control, Sequence++);
  PutBig32(control, static_cast<uint32_t>(width));
  PutBig32(control, static_cast<uint32_t>(height));
  PutBig32(control, static_cast<uint32_t>(x));
  PutBig32(control, static_cast<uint32_t>(y));
  PutBig16(control, 1);
  PutBig16(control, FramesPerSecond);
  control.push_back(0);  // the frame stays as the canvas the next one is drawn over
  control.push_back(0);  // its pixels replace those under it
  return WritePngChunk(Output, "fcTL", control);
}

bool AnimatedPng::Add(std::span<const uint8_t> pixels) {
  if (Failed || Written == FrameCount || pixels.size() != static_cast<size_t>(Width) * Height)
    return Failed = true, false;
  // The first frame is the whole image, later ones what changed.
  const Changed rect = Written == 0 ? Changed{0, 0, Width, Height} : ChangedRect(pixels, Before, Width, Height);
  const PixelRect part{pixels.data() + static_cast<size_t>(rect.Y) * Width + rect.X, static_cast<size_t>(Width),
                       rect.Width, rect.Height};
  // The first frame's data is the image's own, so that a viewer without animation shows it.
  Failed =
      !Control(rect.X, rect.Y, rect.Width, rect.Height) || !DeflateRows(part, [this](std::span<const uint8_t> data) {
        if (Written == 0) return WritePngChunk(Output, "IDAT", data);
        std::vector<uint8_t> body;
        body.reserve(data.size() + 4);
        PutBig32(body, Sequence++);
        body.insert(body.end(), data.begin(), data.end());
        return WritePngChunk(Output, "fdAT", body);
      });
  Before.assign(pixels.begin(), pixels.end());
  ++Written;
  return !Failed;
}

bool AnimatedPng::Finish() {
  if (Failed || Written != FrameCount) return false;
  Failed = !WritePngChunk(Output, "IEND", {});
  return !Failed;
}
