// When full screen fills the display rather than showing the screen sharp at a whole
// factor, over the sizes the page's tests read too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "hosts/desktop/ScreenFill.h"

namespace {

TEST(ScreenFill, FillsOnlyWhereFillingGainsMoreThanAQuarter) {
  std::ifstream sizes(ZOR_SOURCE_DIR "/tests/screen-fill-sizes.txt");
  ASSERT_TRUE(sizes);
  for (std::string line; std::getline(sizes, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    int width = 0, height = 0, factor = 0;
    std::string shown;
    ASSERT_TRUE(row >> width >> height >> shown) << line;
    if (shown == "sharp") {
      ASSERT_TRUE(row >> factor) << line;
      EXPECT_EQ(std::min(width / Surface::Width, height / Surface::Height), factor) << line;
    } else {
      ASSERT_EQ(shown, "filled") << line;
    }
    EXPECT_EQ(FillsDisplay(width, height), factor == 0) << line;
  }
}

}  // namespace
