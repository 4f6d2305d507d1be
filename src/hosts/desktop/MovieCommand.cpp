#include "hosts/desktop/MovieCommand.h"

#include <cerrno>
#include <csignal>
#include <optional>
#include <sstream>

#include "diagram/Sweep.h"
#include "hosts/desktop/FragmentDiagram.h"
#include "hosts/desktop/MovieFile.h"
#include "hosts/desktop/SavedFileReport.h"
#include "hosts/printer/NewFile.h"
#include "hosts/printer/SavedImage.h"

namespace {
// The signal that stopped the movie: an interrupted movie leaves no file behind, not
// even a hidden one.
volatile std::sig_atomic_t Stopped = 0;
void Stop(int signal) { Stopped = signal; }

// --to's lines over --from's values (its window alone), or a link's own that keeps them.
std::optional<ParameterSet> EndOfWay(const ParameterSet& from, const std::string& to, std::ostream& err) {
  std::ostringstream unused;
  const std::optional<ParameterSet> over = DiagramOfFragment(to, "--to", unused, from);
  if (over && OtherValueChanged(from, *over).empty()) return over;
  const std::optional<ParameterSet> own = DiagramOfFragment(to, "--to", err);
  if (!own) return std::nullopt;
  if (const std::string changed = OtherValueChanged(from, *own); !changed.empty()) {
    err << "zor: --to: it changes " << changed << "; a movie takes every value but the window from --from\n";
    return std::nullopt;
  }
  return own;
}
}  // namespace

int SaveMovieCommand(const MovieRequest& request, std::ostream& out, std::ostream& err) {
  const std::optional<MovieFormat> format = MovieFormatOf(request.File);
  if (!format) {
    err << "zor: --movie: " << request.File.string() << ": a movie is " << MovieFormatsText << '\n';
    return 2;
  }
  const std::optional<ParameterSet> from = DiagramOfFragment(request.From, "--from", err);
  if (!from) return 2;
  const std::optional<ParameterSet> to = EndOfWay(*from, request.To, err);
  if (!to) return 2;
  const auto refused = [&](int error) { return SavedFileReport(request.File, {{}, error}, err, "movie"); };
  // A name already taken is told before the movie is made; publishing checks it again.
  std::error_code unused;
  if (std::filesystem::symlink_status(request.File, unused).type() != std::filesystem::file_type::not_found)
    return refused(EEXIST);
  const MovieWay way(*from, WindowOf(*to), request.Timing);
  const auto made = [&out](int, const DiagramWindow& window) {
    out << WindowLine(window) << std::endl;
    return Stopped == 0;
  };
  const Publication saved = SaveAs(request.File, [&](NewFile& file) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, Stop);
    // The lines are for whoever reads them; a reader that went away stops nothing.
    std::signal(SIGPIPE, SIG_IGN);
    return WriteMovie(file, *format, way, request.Timing, MachinePlan(), made);
  });
  if (saved.Paths.empty() && Stopped != 0) {
    err << "zor: the movie was stopped; nothing was saved\n";
    return 128 + Stopped;
  }
  return SavedFileReport(request.File, saved, err, "movie");
}
