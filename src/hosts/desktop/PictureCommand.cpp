#include "hosts/desktop/PictureCommand.h"

#include "diagram/Sweep.h"
#include "hosts/desktop/FragmentDiagram.h"
#include "hosts/desktop/SavedFileReport.h"
#include "hosts/png/PortablePng.h"
#include "hosts/printer/PictureImage.h"
#include "hosts/printer/SavedImage.h"

int SavePictureCommand(const std::filesystem::path& file, int scale, std::string_view fragment, std::ostream& err) {
  const std::optional<ParameterSet> params = DiagramOfFragment(fragment, "--picture", err);
  if (!params) return 2;
  return SavedFileReport(file, SaveImageAs(file, PictureImage(*params, scale, MachinePlan()), WritePortablePng), err);
}
