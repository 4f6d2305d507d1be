/*
 * Takes a link's fragment through parsing, drawing and saving in one pass, and separately judges
 * whether a file name ends as a PNG's should; the save does not ask for that judgement itself.
 */
#include "hosts/desktop/PictureCommand.h"

#include <algorithm>
#include <cctype>
#include <string>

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

std::string PictureNameFault(const std::string& file) {
  const std::string extension = std::filesystem::path(file).extension().string();
  // The length is checked first, since std::equal reads as many characters of ".png" as the
  // extension has. "a.PNG" passes; a file named just ".png" has no extension and is refused.
  const bool png = extension.size() == 4 && std::equal(extension.begin(), extension.end(), ".png", [](char a, char b) {
                     return std::tolower(static_cast<unsigned char>(a)) == b;
                   });
  return png ? std::string() : "a picture is a PNG file, its name ends in .png: " + file;
}
