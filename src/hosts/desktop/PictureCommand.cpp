#include "hosts/desktop/PictureCommand.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "diagram/Sweep.h"
#include "hosts/desktop/FragmentValues.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/SavedImage.h"

int SavePictureCommand(const std::filesystem::path& file, int scale, std::string_view fragment, std::ostream& err) {
  const std::optional<ParameterSet> params = DiagramOfFragment(fragment, "--picture", err);
  if (!params) return 2;
  const Publication saved = SaveImageAs(file, PictureImage(*params, scale, MachinePlan()), WritePortablePng);
  if (saved.Paths.empty()) {
    err << "zor: could not save the picture as " << file.string() << ": " << SavingErrorText(saved.Error) << '\n';
    return 1;
  }
  return 0;
}

std::string SavingErrorText(int error) {
  return error == EEXIST ? "something of that name is there already" : std::strerror(error);
}
