// zor: the desktop program. The program runs on this thread, which owns the window;
// the host takes events whenever the program waits and now and then while it draws.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "diagram/DiagramPicture.h"
#include "diagram/Sweep.h"
#include "hosts/desktop/DesktopEvents.h"
#include "hosts/desktop/DesktopNotifications.h"
#include "hosts/desktop/DesktopOrbit.h"
#include "hosts/desktop/DesktopPointer.h"
#include "hosts/desktop/DesktopPrinter.h"
#include "hosts/desktop/DesktopReport.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/desktop/MovieCommand.h"
#include "hosts/desktop/OrbitCommand.h"
#include "hosts/desktop/PictureCommand.h"
#include "hosts/desktop/PicturesFolder.h"
#include "hosts/desktop/Screenshot.h"
#include "hosts/desktop/SettingsFile.h"
#include "hosts/desktop/SquareWaveSpeaker.h"
#include "hosts/desktop/UserFolders.h"
#include "hosts/entry/UnexpectedFailure.h"
#include "hosts/keys/ExploringStart.h"
#include "interaction/Startup.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "state/Zor.h"

namespace {
// SDL is shut down last, after every part of the host that used it.
struct SdlLibrary {
  SdlLibrary() = default;
  // A copy would shut SDL down a second time, perhaps while the host still uses it.
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
  ~SdlLibrary() { SDL_Quit(); }
};

std::filesystem::path FullPath(const std::filesystem::path& path) {
  const std::filesystem::path full = std::filesystem::absolute(path).lexically_normal();
  // A path that ends in a slash has an empty file name: "prints/" started from /home/me becomes
  // /home/me/prints/, and its parent path is the same folder without the slash. The root stays
  // "/".
  return full.has_filename() ? full : full.parent_path();
}
}  // namespace

// Options are parsed first, and the commands that need no window return before SDL is touched.
// Only then are the parts of the host built and joined by callbacks, and RunZor keeps control
// until the program ends. The try around the whole body also catches what the constructors throw.
int main(int argc, char** argv) try {
  // Named, so that the usage line does not grow with the folder the program was started from.
  CLI::App app{"ZOR 1.0 - An Experiment in Bifurcation", "zor"};
  // The options write straight into these variables, so what a variable holds before parsing is
  // its default.
  WindowSettings window_settings;
  bool full_screen = false;
  PrintDestination print_destination;
  app.add_option("--scale", window_settings.Scale,
                 "window size as a whole multiple of 640 x 480 (default: the largest that fits, at most 3)")
      ->type_name("N")
      ->check(CLI::Range(1, 8));
  app.add_flag("--fullscreen", full_screen, "start in full screen (Alt+Enter toggles)");
  // Set before the option is declared, because the help text below shows this folder; --print-dir
  // replaces it.
  print_destination.SpoolDir = DefaultPrintFolder();
  CLI::Option* dir_option =
      app.add_option("--print-dir", print_destination.SpoolDir,
                     "folder for the printouts (.prn, .png and .pdf) and screenshots, made with its parents\n"
                     "when needed; . is the current folder (default: ZOR in the pictures folder, here\n" +
                         HomeShortened(print_destination.SpoolDir) + ")")
          ->type_name("DIR");
  CLI::Option* device_option =
      app.add_option("--printer", print_destination.Device, "send the raw printer bytes to DEVICE (or a file) instead")
          ->type_name("DEVICE")
          ->excludes(dir_option);
  // This goes together with --print-dir but not with --printer: what the queue gets is the PDF of
  // a saved printout, and --printer sends raw bytes instead.
  CLI::Option* queue_option =
      app.add_option("--print-to", print_destination.Queue,
                     "also print each saved printout, as its PDF, on the printer QUEUE of the system's\n"
                     "printing service (CUPS); 'default' is the user's default printer")
          ->type_name("QUEUE")
          ->excludes(device_option);
  // The option fills a plain int, and the duration is made from it again after parsing. Starting
  // from the duration's own count keeps the default in the help text true.
  int printer_timeout_s = static_cast<int>(print_destination.DeviceTimeout.count());
  CLI::Option* timeout_option =
      app.add_option("--printer-timeout", printer_timeout_s,
                     "a printer or printing service that takes nothing for SECONDS has failed (default: " +
                         std::to_string(printer_timeout_s) + ")")
          ->type_name("SECONDS")
          ->check(CLI::Range(1, 3600));
  std::filesystem::path picture_file;
  // The validator returns the message for a refused name; CLI11 takes an empty one as approval.
  CLI::Option* picture_option =
      app.add_option("--picture", picture_file,
                     "save the diagram that FRAGMENT gives (a link's lines, such as 'L=2.8;V=64;C') as the\n"
                     "PNG FILE, computed at --picture-scale times the screen, without a window")
          ->type_name("FILE")
          ->check(CLI::Validator([](const std::string& file) { return PictureNameFault(file); }, ""));
  int picture_scale = 4;
  app.add_option("--picture-scale", picture_scale,
                 "size of a picture (--picture, Shift+F12) as a whole multiple of 640 x 480 (default: 4)")
      ->type_name("F")
      ->check(CLI::Range(1, MostPictureScale));
  std::string motion = "on";
  app.add_option("--motion", motion,
                 "'off' makes a box, a wheel notch and Back change the view at once instead of gliding\n"
                 "there (default: on)")
      ->type_name("on|off")
      ->check(CLI::IsMember({"on", "off"}).description(""));
  // Kept as text and handed to OrbitCommand as typed, so the parser does not check its range here.
  std::string orbit_column;
  CLI::Option* orbit_option =
      app.add_option("--orbit", orbit_column,
                     "print the period and Lyapunov exponent of the orbit of screen COLUMN (0 to 639) of\n"
                     "FRAGMENT's diagram, without a window; with --picture, save its orbit panel as FILE")
          ->type_name("COLUMN");
  std::string fragment;
  CLI::Option* fragment_option =
      app.add_option("FRAGMENT", fragment, "the lines of the picture's or orbit's diagram, ';' between them");
  MovieRequest movie;
  // Excluded from the other two commands without a window, while --orbit and --picture may be
  // given together.
  CLI::Option* movie_option =
      app.add_option("--movie", movie.File,
                     "save the way from --from's diagram to --to's window as the movie FILE, without a\n"
                     "window: .png or .apng an animated PNG, every frame exact; .webm VP9 video. A line a\n"
                     "frame on standard output gives its window, to make it again with --picture")
          ->type_name("FILE")
          ->excludes(picture_option)
          ->excludes(orbit_option);
  CLI::Option* from_option = app.add_option("--from", movie.From,
                                            "the movie's first diagram, as a link's lines; every value but the window\n"
                                            "comes from it")
                                 ->type_name("FRAGMENT")
                                 ->needs(movie_option);
  CLI::Option* to_option =
      app.add_option("--to", movie.To, "the movie's last diagram: its window's lines, or a link with the same values")
          ->type_name("FRAGMENT")
          ->needs(movie_option);
  // With the needs above, this binds the three both ways: --movie asks for both ends, and either
  // end asks for --movie.
  movie_option->needs(from_option)->needs(to_option);
  app.add_option("--seconds", movie.Timing.Seconds, "how long the movie lasts (default: 8)")
      ->type_name("S")
      ->check(CLI::Range(FewestMovieSeconds, MostMovieSeconds))
      ->needs(movie_option);
  app.add_option("--fps", movie.Timing.FramesPerSecond, "the movie's frames a second (default: 30)")
      ->type_name("F")
      ->check(CLI::Range(1, MostMovieFramesPerSecond))
      ->needs(movie_option);
  // Unlike --seconds and --fps this does not need --movie, since the Ctrl+F12 key uses the same
  // timing.
  app.add_option("--movie-scale", movie.Timing.Scale,
                 "size of a movie (--movie, Ctrl+F12) as a whole multiple of 640 x 480 (default: 2)")
      ->type_name("F")
      ->check(CLI::Range(1, MostPictureScale));
  app.set_version_flag("--version", "zor 1.0");
  // Each description on a line of its own, below its option.
  app.get_formatter()->column_width(6);
  app.footer(
      "Keys: any key leaves the title screen (q there quits); type a command line and press\n"
      "Enter; any key leaves a diagram, P prints it first; Alt+Enter: full screen; F12 saves\n"
      "a screenshot in the print folder, Shift+F12 a picture of the diagram on view, Ctrl+F12 a\n"
      "movie of the way there from where exploring began; Ctrl+C ends.\n"
      "Mouse: on a diagram, drag a box to zoom into it, hold the left button still to zoom in\n"
      "about the pointer (the right button: out), turn the wheel to zoom about the pointer, drag\n"
      "with the middle button or Shift+left to move the window; a right click goes back a\n"
      "gesture. Boxes, notches and Back glide there (--motion off: at once); every frame is\n"
      "typed for you as L= R= T= B= and I. The title shows k and y under the pointer\n"
      "and the reading of its column's orbit: 'period p' when it repeats every p steps,\n"
      "'chaotic' when it never does and its Lyapunov exponent λ (the mean of ln|1 + k - 2kmy|,\n"
      "how fast nearby orbits part) is above 0, 'unsettled', or 'escapes' to infinity.\n"
      "F2 shows the orbit panel (cobweb, values in time, λ across the view) in a second\n"
      "window; a click holds its column, a click on it or a zoom lets it follow the pointer.\n"
      "Commands: L= R= T= B= S= FM= V= N= set a value; I draws the diagram; C, G, M, P switch\n"
      "colour, grid, points/lines, printing; D: the defaults; Q: back to the title screen.\n"
      "Files: $XDG_CONFIG_HOME/zor/zor.conf (~/.config/zor/zor.conf) holds options that last,\n"
      "'option = value' a line for the long options above but --picture, # for comments; the\n"
      "command line overrides it. With 'print-to = default' in it, ZOR started from the menu\n"
      "prints on the default printer.");
  try {
    ParseWithSettings(app, argc, argv, SettingsFilePath());
    // Naming both options in needs() would ask for both, so "one or the other" is tested by hand
    // once parsing is done. Thrown inside this try, it is reported like the parser's own errors.
    if (timeout_option->count() > 0 && device_option->count() == 0 && queue_option->count() == 0)
      throw CLI::RequiresError("--printer-timeout", "--printer or --print-to");
    if (fragment_option->count() > 0 && picture_option->count() == 0 && orbit_option->count() == 0)
      throw CLI::RequiresError("FRAGMENT", "--picture or --orbit");
  } catch (const CLI::ParseError& error) {
    // CLI11 also reports --help and --version by throwing, with exit code 0: app.exit prints their
    // text and gives that code back. Real errors go on to the short message and code 2.
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << "zor: " << error.what() << "\nRun with --help for more information.\n";
    return 2;
  } catch (const SettingsError& error) {
    std::cerr << "zor: " << error.what() << '\n';
    return 2;
  }
  // Tested before --picture, because the two together mean the orbit's panel: the other way round,
  // the pair would save the diagram and never reach the orbit.
  if (orbit_option->count() > 0)
    return OrbitCommand(orbit_column, picture_option->count() > 0 ? std::optional(picture_file) : std::nullopt,
                        fragment, std::cout, std::cerr);
  if (picture_option->count() > 0) return SavePictureCommand(picture_file, picture_scale, fragment, std::cerr);
  if (movie_option->count() > 0) return SaveMovieCommand(movie, std::cout, std::cerr);
  if (full_screen) window_settings.Mode = WindowMode::FullScreen;
  print_destination.DeviceTimeout = std::chrono::seconds(printer_timeout_s);
  // A printer that goes away answers a write with an error, not with the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  // Printouts are named by their full path: a program started from a menu has no
  // current folder its user knows of.
  print_destination.SpoolDir = FullPath(print_destination.SpoolDir);

  // Ctrl+C in the terminal keeps its usual meaning; in the window it is Ctrl-Break.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL looks at the hint above when it starts, so the hint stands before everything that may
  // start it.
  const SdlLibrary sdl;
  // From here the order of the declarations matters. Most parts keep hold of earlier ones, and
  // locals are destroyed in reverse, so a part goes before what it was built on. A new part
  // belongs below everything it is given.
  DesktopWindow window(window_settings);
  Surface screen(window);
  DesktopEvents events(window, screen);
  // The events are built on the screen, so the screen's way back to them can only be set once both
  // exist.
  screen.SetDrawingHook([&events] { events.WhileDrawing(); });
  DesktopNotifications notifications;
  DesktopReport report(window, notifications, std::cerr);
  // The speaker, the printer, the screenshots and the keys below all give their notices through
  // this. It refers to the report, so the report has to be declared above them.
  const auto tell = [&report](const DesktopNotice& notice) { report.Tell(notice); };
  SquareWaveSpeaker speaker(events, tell);
  // Told with the window, not at the first beep, which may come much later.
  window.SetFirstShown([&speaker] { speaker.Open(); });
  DesktopPrinter printer(print_destination, events, speaker, tell);
  // With --printer the bytes go to the device, so the folder is looked at ahead of time only
  // without one.
  if (print_destination.Device.empty()) printer.TellIfFolderUnusable();
  Platform pc{screen, events, speaker, printer, std::cout};
  Zor zor(pc);
  const Screenshot screenshot(print_destination.SpoolDir, screen, zor.Params, tell);
  events.SetScreenshotKey([&screenshot] { screenshot.Take(); });
  events.SetPictureKey([&] {
    // Since tell returns nothing, returning its call sends the notice and leaves the handler in
    // one step.
    if (!zor.DiagramOnView) return tell(PlainNotice("a picture is made of a diagram on view"));
    // Without a plan of its own the diagram gets a default MachinePlan. The callback lets the host
    // take events during the work.
    screenshot.TakePicture(picture_scale, zor.Plan.value_or(MachinePlan()), [&events] { events.WhileDrawing(); });
  });
  ExploringStart exploring(zor);
  events.SetExploring(exploring);
  events.SetMovieKey([&] {
    // Empty when there is no start to go from, so it is tested before it is read below.
    const std::optional<DiagramWindow> start = exploring.Window();
    if (!zor.DiagramOnView || !start) return tell(PlainNotice("a movie is made of a diagram on view"));
    // The same window at both ends would give a movie in which nothing moves.
    if (*start == WindowOf(zor.Params))
      return tell(PlainNotice("a movie goes from where exploring began to here: zoom or move first"));
    screenshot.TakeMovie(
        *start, movie.Timing, zor.Plan.value_or(MachinePlan()),
        [&window](const std::string& progress) { window.ShowInTitle(progress); }, [&events] { events.WhileDrawing(); });
  });
  // The parser has let through only "on" and "off", so whatever is not "off" glides.
  DesktopPointer pointer(zor, motion == "off" ? ViewChange::Jump : ViewChange::Glide);
  events.SetPointer(pointer);
  DesktopOrbit orbit(zor, window);
  events.SetOrbit(orbit);
  // The keys, the pointer and the orbit are set by now, so events that arrive during the run find
  // them in place.
  const int code = RunZor(zor);
  // Asked only after the run; the message does not change the exit code, which stays the one
  // RunZor gave.
  if (!window.Unavailable().empty()) std::cerr << "zor: no display: " << window.Unavailable() << '\n';
  return code;
} catch (...) {
  // By the time this handler runs, the locals of main have been destroyed, so the window and SDL
  // are already gone and the report can use standard error only.
  return ReportUnexpectedFailure("zor", std::cerr);
}
