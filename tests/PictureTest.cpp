#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ChildProcess.h"
#include "Deadline.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

IndexedImage ScreenImageOf(const PictureRaster& picture) {
  return {picture.Width(), picture.Height(), picture.Pixels(), {VgaPalette.begin(), VgaPalette.end()}, {}};
}

// At the screen's size a picture is the screen of the same lines, whatever computes it.
TEST(Picture, AtTheScreensSizeIsEveryGoldenDiagram) {
  // The golden diagrams' lines, as the diagram view's test types them.
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      {"diagram-defaults-grid", {"G"}},
      {"diagram-left-2.8-visible-64-colour", {"L=2.8", "V=64", "C"}},
      {"diagram-lines-visible-1", {"M"}},
      {"diagram-fm-0-to-infinity", {"FM=0", "V=2000", "T=10", "C"}},
  };
  std::vector<SweepPlan> plans = EveryPlan();
  plans.push_back({1, SweepLoop::Reference});
  for (const auto& c : cases) {
    for (const SweepPlan& plan : plans) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << plan.Threads << " threads, " << static_cast<int>(plan.Loop));
      ExpectGoldenImage(ScreenImageOf(DrawPicture(ValuesOf(c.lines), 1, plan)), c.name);
    }
  }
}

// Larger, every column is computed as the plain loop computes it across as many columns and rows.
struct LargerCase {
  const char* Name;
  std::vector<std::string> Lines;
};

const LargerCase LargerCases[] = {
    {"heaviest_points", {"N=32767", "V=32767", "C", "G"}},
    // Lines: the plain loop traces every line across the tall columns, so fewer of them.
    {"heaviest_lines", {"N=32767", "V=4000", "C", "M"}},
    // No orbit repeats; the middle of a long run of samples is left out where the rest paints its rows.
    {"chaos_points", {"L=2.9", "R=3", "N=0", "V=32767", "C"}},
    {"chaos_lines", {"L=2.9", "R=3", "N=300", "V=3000", "C", "M"}},
    {"wandering_bands_zoomed", {"L=2.58", "R=2.62", "T=1.25", "B=0.55", "N=100", "V=16000"}},
    // FM 0: the columns run off to infinity or down to 0.
    {"escaping_points", {"FM=0", "L=-1", "R=3.1", "N=1000", "V=1000", "C"}},
    {"escaping_lines", {"FM=0", "L=-1", "R=3.1", "N=500", "V=600", "M"}},
};

void PrintTo(const LargerCase& c, std::ostream* out) { *out << c.Name; }

class LargerPicture : public testing::TestWithParam<std::tuple<LargerCase, int>> {};

TEST_P(LargerPicture, IsWhatThePlainLoopDrawsAtItsSize) {
  const auto& [c, scale] = GetParam();
  const Deadline bound(120s, std::string("the pictures of \"") + c.Name + "\"");
  const ParameterSet p = ValuesOf(c.Lines);
  const PictureRaster expected = DrawPicture(p, scale, {1, SweepLoop::Reference});
  ASSERT_EQ(expected.Width(), 640 * scale);
  ASSERT_EQ(expected.Height(), 480 * scale);
  for (const SweepPlan& plan : EveryPlan()) {
    SCOPED_TRACE(testing::Message() << plan.Threads << " threads, " << static_cast<int>(plan.Loop));
    EXPECT_TRUE(DrawPicture(p, scale, plan).Pixels() == expected.Pixels());
  }
}

INSTANTIATE_TEST_SUITE_P(, LargerPicture, testing::Combine(testing::ValuesIn(LargerCases), testing::Values(2, 4)),
                         [](const testing::TestParamInfo<LargerPicture::ParamType>& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "x";
                         });

// With nothing plotted, what is left is the frame, the grid and the labels: the screen's, each pixel a block.
TEST(Picture, FrameGridAndLabelsAreTheScreensEnlarged) {
  const ParameterSet p = ValuesOf({"G", "V=0", "L=-1", "R=3.1", "B=-0.5"});
  const PictureRaster screen = DrawPicture(p, 1, MachinePlan());
  for (const int scale : {2, 3, 8}) {
    SCOPED_TRACE(scale);
    const PictureRaster picture = DrawPicture(p, scale, MachinePlan());
    int differing = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        differing += picture.Pixels()[y * picture.Width() + x] != screen.Pixels()[y / scale * 640 + x / scale];
    EXPECT_EQ(differing, 0);
  }
}

TEST(Picture, ImageHasThePaletteTheSummaryTheSizeAndPrintsAtTheScreensSize) {
  ParameterSet p{};
  LoadDefaults(p);
  const IndexedImage image = PictureImage(p, 3, MachinePlan());
  EXPECT_EQ(image.Width, 1920);
  EXPECT_EQ(image.Height, 1440);
  EXPECT_EQ(image.DotsPerInch, 216);
  EXPECT_EQ(image.Palette, std::vector<Rgb>(VgaPalette.begin(), VgaPalette.end()));
  ASSERT_EQ(image.Texts.size(), 1u);
  EXPECT_EQ(image.Texts[0].Key, "Comment");
  EXPECT_NE(image.Texts[0].Text.find("Left: 0.00000   Right: 3.00000"), std::string::npos) << image.Texts[0].Text;
  EXPECT_TRUE(image.Texts[0].Text.ends_with("\n1920x1440 pixels, 3 times the screen")) << image.Texts[0].Text;
}

// The picture's own encoding reads back, through libpng, as the image it was made of.
TEST(PortablePng, ReadsBackAsTheImageItWasMadeOf) {
  const auto made = [](int width, int height, const std::function<uint8_t(int, int)>& pixel) {
    IndexedImage image{width, height, {}, {VgaPalette.begin(), VgaPalette.end()}, {{"Comment", "a\nb"}}, 144};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) image.Pixels.push_back(pixel(x, y));
    return image;
  };
  uint32_t noise = 12345;
  const auto next = [&noise] { return static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 28); };
  ParameterSet chaos = ValuesOf({"L=2.9", "R=3", "V=3000", "C", "G"});
  const struct {
    const char* name;
    IndexedImage image;
  } cases[] = {
      {"one pixel", made(1, 1, [](int, int) { return uint8_t{9}; })},
      {"runs longer than a match, across rows", made(5120, 3, [](int x, int) { return uint8_t(x < 4000 ? 0 : 15); })},
      {"noise", made(641, 9, [&](int, int) { return next(); })},
      {"rows repeating, no runs", made(700, 6, [](int x, int) { return uint8_t(x % 2 ? 3 : 12); })},
      {"a chaotic picture", PictureImage(chaos, 2, MachinePlan())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> png;
    ASSERT_TRUE(WritePortablePng(
        [&png](std::span<const uint8_t> bytes) {
          png.insert(png.end(), bytes.begin(), bytes.end());
          return true;
        },
        c.image));
    // Written as it is encoded: the compressed rows in chunks of 64 KB and at most a row more.
    const size_t most_idat = (1 << 16) + 2 * (static_cast<size_t>(c.image.Width) + 1);
    for (size_t at = 8; at + 12 <= png.size();) {
      const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
      const std::string type(png.begin() + at + 4, png.begin() + at + 8);
      EXPECT_TRUE(type != "IDAT" || length <= most_idat) << "an IDAT chunk of " << length << " bytes";
      at += length + 12;
    }
    const std::optional<IndexedImage> read = ReadIndexedPng(png);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::pair(read->Width, read->Height), std::pair(c.image.Width, c.image.Height));
    EXPECT_TRUE(read->Pixels == c.image.Pixels);
    EXPECT_EQ(read->Palette, c.image.Palette);
    EXPECT_EQ(read->DotsPerInch, c.image.DotsPerInch);
    ASSERT_EQ(read->Texts.size(), 1u);
    EXPECT_EQ(read->Texts[0].Text, c.image.Texts[0].Text);
  }
}

// zor --picture, as a script runs it: no display, and a file only when all is well.
struct PictureRun {
  std::optional<int> ExitCode;
  std::string Err;
};

PictureRun RunPicture(const std::string& dir, const std::vector<std::string>& arguments) {
  ChildSettings settings{.Argv = {ZOR_DESKTOP_PATH}, .ErrFile = dir + "/err", .WorkDir = dir};
  settings.Argv.insert(settings.Argv.end(), arguments.begin(), arguments.end());
  ChildProcess zor(settings);
  const std::optional<int> code = zor.Wait(60s);
  const std::string err = ReadFile(dir + "/err");
  fs::remove(dir + "/err");
  return {code, err};
}

TEST(PictureCommand, SavesTheFragmentsDiagramWithoutADisplay) {
  const std::string dir = TempDir("picture");
  const PictureRun run = RunPicture(dir, {"--picture", "out.png", "--picture-scale", "2", "L=2.8;V=64;C;G"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"out.png"});
  std::vector<uint8_t> expected;
  ASSERT_TRUE(WritePortablePng(
      [&expected](std::span<const uint8_t> bytes) {
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        return true;
      },
      PictureImage(ValuesOf({"L=2.8", "V=64", "C", "G"}), 2, MachinePlan())));
  const std::string saved = ReadFile(dir + "/out.png");
  EXPECT_TRUE(saved == std::string(expected.begin(), expected.end()))
      << "the file is the picture's image, byte for byte";
}

TEST(PictureCommand, NamesWhatIsWrongAndWritesNothing) {
  const struct {
    std::vector<std::string> arguments;
    int code;
    std::string said;
  } cases[] = {
      {{"--picture", "a.png", "L=2.8;X;V=64"}, 2, "\"X\" is neither a value nor a command"},
      {{"--picture", "a.png", "L=abc"}, 2, "\"L=abc\" is neither a value nor a command"},
      {{"--picture", "a.png", "L=3"}, 2, "Left must be less than Right"},
      {{"--picture", "a.png", "T=0"}, 2, "Bottom must be less than Top"},
      {{"--picture", "a.png", "--picture-scale", "9"}, 2, "--picture-scale: Value 9 not in range 1 to 8"},
      {{"--picture", "a.png", "--picture-scale", "0"}, 2, "--picture-scale"},
      {{"--picture", "a.png", "--picture-scale", "two"}, 2, "two"},
      {{"L=2.8"}, 2, "--picture"},
      {{"--picture", "no-such-folder/a.png"},
       1,
       "zor: could not save the picture as no-such-folder/a.png: the folder does not exist\n"},
      {{"--picture", "a.jpg"}, 2, "zor: --picture: a picture is a PNG file, its name ends in .png: a.jpg\n"},
      {{"--picture", "a.png.gz"}, 2, "its name ends in .png: a.png.gz"},
      {{"--picture", ".png"}, 2, "its name ends in .png: .png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const std::string dir = TempDir("picture-refused");
    const PictureRun run = RunPicture(dir, c.arguments);
    EXPECT_EQ(run.ExitCode, c.code);
    EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
    EXPECT_TRUE(NamesIn(dir).empty());
  }
}

// The largest picture at the heaviest chaos is made in bands: it needs less than 64 MB
// more than the screen's. And it is written in small chunks as it is encoded: it needs
// no more than a picture as large whose file is small, where holding its 16 MB file
// whole would need twice that.
TEST(PictureCommand, TheLargestPictureIsMadeInBandsAndWrittenInSmallChunks) {
  const std::string dir = TempDir("picture-memory");
  const auto peak_kb = ChildrenPeak_kb;
  const ScopedEnvironment no_quarantine("ASAN_OPTIONS", NothingHeldBack);
  const std::string chaos = "L=2.9;R=3;N=0;V=32767;C;G", settled = "L=1;R=2;N=0;V=32767;C;G";
  ASSERT_EQ(RunPicture(dir, {"--picture", "1x.png", "--picture-scale", "1", chaos}).ExitCode, 0);
  const long screen_kb = peak_kb();
  ASSERT_EQ(RunPicture(dir, {"--picture", "small.png", "--picture-scale", "8", settled}).ExitCode, 0);
  const long small_file_kb = peak_kb();
  ASSERT_EQ(RunPicture(dir, {"--picture", "8x.png", "--picture-scale", "8", chaos}).ExitCode, 0);
  EXPECT_LT(peak_kb() - screen_kb, 64 * 1024) << "the screen's picture took " << screen_kb << " KB";
  EXPECT_LT(peak_kb() - small_file_kb, 8 * 1024) << "the picture with a small file took " << small_file_kb << " KB";
  EXPECT_EQ(ReadIndexedPng(fs::path(dir) / "8x.png")->Width, 5120);
  EXPECT_GT(fs::file_size(fs::path(dir) / "8x.png"), 50 * fs::file_size(fs::path(dir) / "small.png"));
}

// A name someone planted as a link is never written through, nor replaced.
TEST(PictureCommand, DoesNotFollowAPlantedLink) {
  const std::string dir = TempDir("picture-link");
  const std::string elsewhere = TempDir("picture-elsewhere");
  fs::create_symlink(elsewhere + "/target.png", dir + "/out.png");
  const PictureRun run = RunPicture(dir, {"--picture", "out.png", "--picture-scale", "1"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Err.find("something of that name is there already"), std::string::npos) << run.Err;
  EXPECT_TRUE(NamesIn(elsewhere).empty());
  EXPECT_EQ(NamesIn(dir), std::vector<std::string>{"out.png"});
  EXPECT_TRUE(fs::is_symlink(dir + "/out.png"));
}

}  // namespace
