// The program's icon is its own picture: a part of a coloured diagram, reduced to
// each size the desktop's icon theme asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "TestSupport.h"

namespace {

// The cascade of period doublings into chaos, in colour.
constexpr const char* IconDiagram = " C\rL=1.8\rR=2.7\rB=0\rT=1.5\rV=300\rI\r";
constexpr int CropLeft = 320, CropTop = 40, CropSize = 320;

// Each icon pixel stands for a square of the crop: the colour most of its lit pixels
// have, so that thin lines survive the reduction, or black where none is lit.
IndexedImage Reduced(const Surface::Pixels& screen, int size) {
  IndexedImage icon{
      size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size), {VgaPalette.begin(), VgaPalette.end()}, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::array<int, 16> count{};
      for (int sy = y * CropSize / size; sy < (y + 1) * CropSize / size; ++sy)
        for (int sx = x * CropSize / size; sx < (x + 1) * CropSize / size; ++sx)
          ++count[PixelAt(screen, CropLeft + sx, CropTop + sy) & 15];
      count[0] = 0;
      const auto most = std::max_element(count.begin(), count.end());
      icon.Pixels[static_cast<size_t>(y) * size + x] = *most > 0 ? static_cast<uint8_t>(most - count.begin()) : 0;
    }
  return icon;
}

TEST(Icon, IsAPartOfAColouredDiagramAtEachSize) {
  const Session session = RunSession(IconDiagram);
  ASSERT_EQ(session.Screens.size(), std::string(IconDiagram).size() + 1);
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    ExpectGoldenImageAt(Reduced(session.Screens.back(), size),
                        std::string(ZOR_SOURCE_DIR) + "/data/icons/zor-" + std::to_string(size) + ".png");
  }
}

}  // namespace
