/*
 * Tests movies from the arithmetic up to the finished file. MovieWay turns two windows and a
 * timing into one window for each frame, and OtherValueChanged finds a difference a movie may not
 * have. The MovieCommand tests run the desktop program as a child, which prints a window line for
 * each frame; they draw the pictures again from those lines and compare them with what a decoder
 * finds in the file. The rest covers what must leave no file behind or leave a present one alone:
 * wrong arguments, a name already taken, and a signal half-way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Deadline.h"
#include "NeededTools.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/movie/MovieWay.h"
#include "hosts/png/IndexedPng.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Lets the tests spell values just as --from and --to take them, with semicolons between the
// lines.
ParameterSet ValuesOfFragment(const std::string& fragment) { return ValuesOf(LinesOfFragment(fragment)); }

// Into the period-3 window, and a pan across to the right at one size.
const DiagramWindow IntoPeriodThree{2.82, 2.86, 1.3, 0.9};

TEST(MovieWay, FramesAreTheTimingsCountFromTheFirstWindowToTheLastExactly) {
  // The count is seconds times frames per second: 8 x 30 = 240. A half goes up, so 1.05 x 10 =
  // 10.5 gives 11, and 0.1 x 1 still gives 2, as a way needs both a first and a last window.
  const struct {
    double seconds;
    int fps;
    int frames;
  } cases[] = {{8, 30, 240}, {0.5, 24, 12}, {1.05, 10, 11}, {0.1, 1, 2}, {600, 120, 72000}};
  const ParameterSet from = ValuesOfFragment("V=64;C");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps);
    const MovieWay way(from, IntoPeriodThree, {c.seconds, c.fps, 1});
    // Stops the test on a wrong count, because the last frame's index below is taken from the
    // table.
    ASSERT_EQ(way.FrameCount(), c.frames);
    // Both ends are compared for equality, not nearness: rounding along the way must not shift the
    // window the user asked for.
    EXPECT_EQ(way.WindowOf(0), WindowOf(from));
    EXPECT_EQ(way.WindowOf(c.frames - 1), IntoPeriodThree);
    const ParameterSet last = way.ValuesOf(c.frames - 1);
    // A frame's values take everything but the window from the starting set.
    EXPECT_EQ(OtherValueChanged(last, from), "");
    EXPECT_EQ(WindowOf(last), IntoPeriodThree);
  }
}

// The printed text must carry enough digits to give back the same doubles; a line rounded for
// reading would open a slightly different diagram.
TEST(MovieWay, AWindowLineTypedAfterTheFirstDiagramGivesThatWindow) {
  const ParameterSet from = ValuesOfFragment("V=64;C;G");
  const MovieWay way(from, IntoPeriodThree, {1, 30, 1});
  for (int frame = 0; frame < way.FrameCount(); ++frame) {
    // Starts again from the first values for each frame, so a line cannot lean on the one typed
    // before it.
    ParameterSet typed = from;
    for (const std::string& line : LinesOfFragment(WindowLine(way.WindowOf(frame))))
      ASSERT_TRUE(EnterCommandLine(typed, line));
    EXPECT_EQ(WindowOf(typed), way.WindowOf(frame)) << WindowLine(way.WindowOf(frame));
  }
}

TEST(MovieWay, NamesTheFirstValueOtherThanTheWindowThatDiffers) {
  const ParameterSet from = ValuesOfFragment("V=64;C");
  // Each row is compared with "V=64;C", so a row has to repeat both to differ in one thing only;
  // the row that leaves out C is the one that changes the colour. The first row moves all four
  // edges and still counts as unchanged.
  const struct {
    const char* lines;
    const char* changed;
  } cases[] = {{"V=64;C;L=2;R=2.5;T=1;B=0.5", ""},
               {"V=65;C", "V"},
               {"V=64;C;N=5", "N"},
               {"V=64;C;S=0.3", "S"},
               {"V=64;C;FM=1.5", "FM"},
               {"V=64", "colour"},
               {"V=64;C;G", "grid"},
               {"V=64;C;M", "points or lines"},
               {"V=64;C;P", "printing"}};
  for (const auto& c : cases) EXPECT_EQ(OtherValueChanged(from, ValuesOfFragment(c.lines)), c.changed) << c.lines;
}

// zor --movie, as a script runs it.
struct MovieRun {
  // An empty optional equals no number, so a run without an exit code fails the comparisons with
  // 0, 1 or 2.
  std::optional<int> ExitCode;
  // Standard output, one window line for each frame in order; empty when the movie was refused.
  std::vector<std::string> Lines;
  std::string Err;
};

MovieRun RunMovie(const std::string& dir, const std::vector<std::string>& arguments) {
  // The child works inside dir, so a relative name such as way.png lands there. Its output and
  // errors go one folder up; otherwise they would show up when a test lists dir to see what the
  // program left.
  ChildSettings settings{
      .Argv = {ZOR_DESKTOP_PATH}, .OutFile = dir + "/../out", .ErrFile = dir + "/../err", .WorkDir = dir};
  settings.Argv.insert(settings.Argv.end(), arguments.begin(), arguments.end());
  ChildProcess zor(settings);
  // Braced values are evaluated from left to right, so the error file is read after the wait.
  // Moving Err before ExitCode would read it while the program may still be writing.
  MovieRun run{zor.Wait(120s), {}, ReadFile(dir + "/../err")};
  std::istringstream out(ReadFile(dir + "/../out"));
  for (std::string line; std::getline(out, line);) run.Lines.push_back(line);
  return run;
}

// A folder of its own for the movie, inside one for what the program says.
std::string MovieDir(const std::string& name) {
  const std::string dir = TempDir(name) + "/movie";
  fs::create_directory(dir);
  return dir;
}

double WidthOf(const std::string& line) {
  const ParameterSet p = ValuesOfFragment(line);
  return p.Right - p.Left;
}

// Names no edge of the window, so the way starts from the window these values have without one.
const std::string From = "V=300;N=200;C";
// The same four numbers as IntoPeriodThree; the last printed line is compared with that window, so
// the two have to change together.
const std::string To = "L=2.82;R=2.86;T=1.3;B=0.9";

// 0.5 s at 24 frames per second makes 12 frames of 1000 / 24 = 41.667 ms.
TEST(MovieCommand, EveryFrameOfTheAnimatedPngIsThePictureOfItsPrintedWindow) {
  NEEDS_TOOLS("python3");
  const std::string dir = MovieDir("movie-apng");
  const MovieRun run = RunMovie(
      dir, {"--movie", "way.png", "--from", From, "--to", To, "--seconds", "0.5", "--fps", "24", "--movie-scale", "1"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_EQ(run.Lines.size(), 12u);
  EXPECT_EQ(run.Lines.front(), WindowLine(WindowOf(ValuesOfFragment(From))));
  EXPECT_EQ(run.Lines.back(), WindowLine(IntoPeriodThree));
  // Strictly narrower each time: a repeated window would be a frame in which the zoom stands
  // still.
  for (size_t i = 1; i < run.Lines.size(); ++i)
    EXPECT_LT(WidthOf(run.Lines[i]), WidthOf(run.Lines[i - 1])) << "frame " << i << " narrows the one before";
  const std::string frames = TempDir("movie-apng-frames");
  const ToolRun decoded = DecodeApng(dir + "/way.png", frames);
  ASSERT_EQ(decoded.ExitCode, 0);
  EXPECT_EQ(decoded.Out, "12 frames, loop 1, 41.667 ms each\n");
  for (size_t i = 0; i < run.Lines.size(); ++i) {
    // The printed line comes after From and so replaces the window alone, as it would for someone
    // who types it.
    const ParameterSet values = ValuesOfFragment(From + ";" + run.Lines[i]);
    // Adding 10000 and dropping the first digit pads the number to four places: frame 11 becomes
    // 10011, then "0011".
    const std::string frame = ReadFile(frames + "/" + std::to_string(10000 + i).substr(1) + ".rgb");
    // Compared inside EXPECT_TRUE so that a mismatch prints the frame's window line and not the
    // raw pixels of two pictures.
    EXPECT_TRUE(frame == RgbOf(DrawPicture(values, 1, MachinePlan()).Pixels()))
        << "frame " << i << ": " << run.Lines[i];
  }
  // The first and the last are the pictures of the two fragments themselves.
  const struct {
    std::string fragment;
    std::string frame;
  } ends[] = {{From, "0000"}, {From + ";" + To, "0011"}};
  // Here the expected pixels come from the program's own --picture, so a movie's ends and a still
  // of the same values must agree. Frame "0011" is the last of the 12, counted from 0.
  for (const auto& end : ends) {
    const std::string picture = dir + "/../" + end.frame + "-picture.png";
    ASSERT_EQ(
        RunTool({ZOR_DESKTOP_PATH, "--picture", picture, "--picture-scale", "1", end.fragment}, std::nullopt).ExitCode,
        0);
    EXPECT_TRUE(ReadFile(frames + "/" + end.frame + ".rgb") == RgbOf(ReadIndexedPng(picture)->Pixels)) << end.fragment;
  }
}

TEST(MovieCommand, TheWebmIsVp9OfEveryFrameEndingCloseToTheLastPicture) {
  NEEDS_TOOLS("ffprobe", "ffmpeg");
  const std::string dir = MovieDir("movie-webm");
  const MovieRun run = RunMovie(dir, {"--movie", "way.webm", "--from", From, "--to", To, "--seconds", "1.5", "--fps",
                                      "20", "--movie-scale", "2"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_EQ(run.Lines.size(), 30u);
  // Needs -count_frames, since nb_read_frames is the number of frames really decoded: 1.5 s at 20
  // makes 30. Profile 1 is the 8-bit VP9 profile for colour sampled more finely than 4:2:0, which
  // matters for thin coloured lines.
  const ToolRun probed = RunTool(
      {"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
       "stream=codec_name,profile,width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", dir + "/way.webm"},
      std::nullopt, 60s);
  ASSERT_EQ(probed.ExitCode, 0);
  EXPECT_EQ(probed.Out, "codec_name=vp9\nprofile=Profile 1\nwidth=1280\nheight=960\nnb_read_frames=30\n");
  const std::string last = dir + "/../last.rgb";
  // The filter counts frames from 0, so 29 picks the thirtieth. The backslash keeps the comma from
  // ending the filter.
  ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-i", dir + "/way.webm", "-vf", "select=eq(n\\,29)", "-frames:v", "1",
                     "-f", "rawvideo", "-pix_fmt", "rgb24", last},
                    std::nullopt, 60s)
                .ExitCode,
            0);
  const std::string decoded = ReadFile(last);
  const std::string expected = RgbOf(DrawPicture(ValuesOfFragment(From + ";" + To), 2, MachinePlan()).Pixels());
  // The loop below indexes both strings by the expected size, so a shorter decoded frame has to
  // stop the test here.
  ASSERT_EQ(decoded.size(), expected.size());
  double squares = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Goes through uint8_t because char may be signed: a byte of 255 would otherwise count as -1.
    const double d = static_cast<uint8_t>(decoded[i]) - static_cast<double>(static_cast<uint8_t>(expected[i]));
    squares += d * d;
  }
  // Peak signal-to-noise ratio from the mean squared error. VP9 is lossy here, so closeness is
  // asked for, not equality: 30 dB allows a mean square of 65025 / 1000, about 65, or some 8
  // levels of 255. Identical frames divide by zero, which gives infinity and passes.
  const double psnr_db = 10 * std::log10(255.0 * 255.0 / (squares / expected.size()));
  EXPECT_GE(psnr_db, 30);
}

TEST(MovieCommand, NamesWhatIsWrongAndWritesNothing) {
  // A complete command line with the case's own options after it. For the --seconds cases that
  // option stands there twice, the case's value last.
  const auto movie = [](std::vector<std::string> more) {
    std::vector<std::string> arguments{"--movie", "way.png", "--from", From, "--to", To, "--seconds", "0.1"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  const struct {
    std::vector<std::string> arguments;
    // 2 for arguments that are refused, 1 when they are sound but the file cannot be written.
    int code;
    // A part of the message, enough to show that the right thing is blamed. The --to with G and
    // without C changes both colour and grid, and the colour is the one named.
    std::string said;
  } cases[] = {
      {{"--movie", "way.gif", "--from", From, "--to", To}, 2, "a movie is .png or .apng"},
      {{"--movie", "way", "--from", From, "--to", To}, 2, "a movie is .png or .apng"},
      {movie({"--seconds", "0.05"}), 2, "--seconds"},
      {movie({"--seconds", "601"}), 2, "--seconds"},
      {movie({"--fps", "0"}), 2, "--fps"},
      {movie({"--fps", "121"}), 2, "--fps"},
      {movie({"--fps", "2.5"}), 2, "--fps"},
      {movie({"--movie-scale", "9"}), 2, "--movie-scale"},
      {{"--movie", "way.png", "--from", "V=300;X", "--to", To}, 2, "--from: \"X\" is neither a value nor a command"},
      {{"--movie", "way.png", "--from", "L=3", "--to", To}, 2, "--from: Left must be less than Right"},
      {{"--movie", "way.png", "--from", From, "--to", "T=0"}, 2, "--to: Bottom must be less than Top"},
      {{"--movie", "way.png", "--from", From, "--to", "V=300;N=200;G;L=2.82"}, 2, "--to: it changes colour"},
      {{"--movie", "way.png", "--from", From, "--to", "V=30;N=200;C"}, 2, "--to: it changes V"},
      {{"--movie", "way.png", "--from", From}, 2, "--to"},
      {{"--seconds", "2", "--from", From}, 2, "--movie"},
      {{"--movie", "way.png", "--picture", "a.png", "--from", From, "--to", To}, 2, "excludes"},
      {{"--movie", "no-such-folder/way.png", "--from", From, "--to", To}, 1, "could not save the movie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const std::string dir = MovieDir("movie-refused");
    const MovieRun run = RunMovie(dir, c.arguments);
    EXPECT_EQ(run.ExitCode, c.code);
    EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
    EXPECT_TRUE(NamesIn(dir).empty());
    // No window line either, even for the missing folder: the failure has to come before the first
    // frame is announced.
    EXPECT_TRUE(run.Lines.empty());
  }
}

// The movie is written as it is made: ten times the frames take no more memory.
TEST(MovieCommand, TenTimesTheFramesTakeNoMoreMemory) {
  const auto peak_kb = ChildrenPeak_kb;
  // Under AddressSanitizer freed blocks wait in a quarantine and would look like memory that grows
  // with the frames. It reads this variable when a process starts, so it is set before either
  // movie is made.
  const ScopedEnvironment no_quarantine("ASAN_OPTIONS", NothingHeldBack);
  for (const std::string kind : {"png", "webm"}) {
    SCOPED_TRACE(kind);
    const std::string dir = MovieDir("movie-memory-" + kind);
    // The length is part of the name because a movie does not replace a file: way-1 and way-10 can
    // share the folder.
    const auto made = [&](const std::string& seconds) {
      return RunMovie(dir, {"--movie", "way-" + seconds + "." + kind, "--from", From, "--to", To, "--seconds", seconds,
                            "--fps", "10", "--movie-scale", "2"})
          .ExitCode;
    };
    ASSERT_EQ(made("1"), 0);
    const long short_kb = peak_kb();
    ASSERT_EQ(made("10"), 0);
    // 10 frames against 100, with 16 MB of room for noise.
    EXPECT_LT(peak_kb() - short_kb, 16 * 1024) << "the short movie took " << short_kb << " KB";
  }
}

// Whatever is there under the name, a file or a link, stays as it was; a --to that
// is a link of its own with the same values is taken.
TEST(MovieCommand, KeepsWhatHasItsNameAlready) {
  const std::string dir = MovieDir("movie-taken");
  { std::ofstream(dir + "/way.png") << "mine"; }
  // The link's target does not exist, so a check that follows links would find the name free, and
  // writing through it would create elsewhere.png.
  fs::create_symlink(dir + "/elsewhere.png", dir + "/way.webm");
  for (const std::string name : {"way.png", "way.webm"}) {
    // This --to repeats the values of From, so it is not refused with code 2 and the run gets as
    // far as the name.
    const MovieRun run = RunMovie(dir, {"--movie", name, "--from", From, "--to", From + ";" + To});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("something of that name is there already"), std::string::npos) << run.Err;
  }
  EXPECT_EQ(ReadFile(dir + "/way.png"), "mine");
  EXPECT_TRUE(fs::is_symlink(dir + "/way.webm"));
  // Also shows that no half-made file and no link target appeared beside them.
  EXPECT_EQ(NamesIn(dir), (std::vector<std::string>{"way.png", "way.webm"}));
}

// A movie stopped half-way (Ctrl+C in the terminal, or the session ending) leaves nothing.
TEST(MovieCommand, AMovieStoppedHalfWayLeavesNoFile) {
  const std::string dir = MovieDir("movie-stopped");
  for (const int signal : {SIGINT, SIGTERM}) {
    // The loop below takes any text in this file as the sign that the movie has begun; the first
    // signal's output would end the second wait at once.
    fs::remove(dir + "/../out");
    // 600 seconds of film, so that the signal comes long before the last frame.
    ChildSettings settings{.Argv = {ZOR_DESKTOP_PATH, "--movie", "way.png", "--from", From, "--to", To, "--seconds",
                                    "600", "--movie-scale", "1"},
                           .OutFile = dir + "/../out",
                           .ErrFile = dir + "/../err",
                           .WorkDir = dir};
    ChildProcess zor(settings);
    {
      const Deadline started(30s, "the movie's first frame");
      while (ReadFile(dir + "/../out").empty()) std::this_thread::sleep_for(10ms);
    }
    zor.Signal(signal);
    // The shell's convention: 130 for SIGINT, which is 2, and 143 for SIGTERM, which is 15. The
    // message checked next shows that the program ended by its own doing and not just by the
    // signal.
    EXPECT_EQ(zor.Wait(30s), 128 + signal);
    EXPECT_NE(ReadFile(dir + "/../err").find("nothing was saved"), std::string::npos);
    EXPECT_TRUE(NamesIn(dir).empty()) << testing::PrintToString(NamesIn(dir));
  }
}

}  // namespace
