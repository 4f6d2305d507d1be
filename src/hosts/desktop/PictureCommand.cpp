#include "hosts/desktop/PictureCommand.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "diagram/Sweep.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/SavedImage.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

int SavePictureCommand(const std::filesystem::path& file, int scale, std::string_view fragment, std::ostream& err) {
  ParameterSet params{};
  LoadDefaults(params);
  for (const std::string& line : LinesOfFragment(fragment)) {
    if (!EnterCommandLine(params, line)) {
      err << "zor: --picture: \"" << line << "\" is neither a value nor a command\n";
      return 2;
    }
  }
  if (!(params.Right > params.Left)) {
    err << "zor: --picture: Left must be less than Right\n";
    return 2;
  }
  if (!(params.Top > params.Bottom)) {
    err << "zor: --picture: Bottom must be less than Top\n";
    return 2;
  }
  const Publication saved = SaveImageAs(file, PictureImage(params, scale, MachinePlan()), WritePortablePng);
  if (saved.Paths.empty()) {
    err << "zor: could not save the picture as " << file.string() << ": "
        << (saved.Error == EEXIST ? "something of that name is there already" : std::strerror(saved.Error)) << '\n';
    return 1;
  }
  return 0;
}
