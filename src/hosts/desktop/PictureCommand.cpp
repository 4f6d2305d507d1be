#include "hosts/desktop/PictureCommand.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

#include "diagram/Sweep.h"
#include "hosts/keys/LinkFragment.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/PrintoutNote.h"
#include "hosts/printer/SavedImage.h"
#include "interaction/CommandLoop.h"
#include "state/ParameterSet.h"

namespace {
std::string PictureTrouble(int error) {
  switch (error) {
    case EEXIST: return "something of that name is there already";
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    default: return SystemText(error);
  }
}
}  // namespace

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
    err << "zor: could not save the picture as " << file.string() << ": " << PictureTrouble(saved.Error) << '\n';
    return 1;
  }
  return 0;
}

std::string PictureNameFault(const std::string& file) {
  const std::string extension = std::filesystem::path(file).extension().string();
  const bool png = extension.size() == 4 && std::equal(extension.begin(), extension.end(), ".png", [](char a, char b) {
                     return std::tolower(static_cast<unsigned char>(a)) == b;
                   });
  return png ? std::string() : "a picture is a PNG file, its name ends in .png: " + file;
}
