/*
 * Compares a page picture with a PDF by letting pdftoppm render the PDF to a greymap in a
 * temporary folder, parsing that file and counting the dots that differ. A failed tool run, an
 * unreadable greymap or another page size gives no count at all, which a caller must tell apart
 * from 0.
 */
#include "PdfRendering.h"

#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A binary greymap (P5, maxval 255), as pdftoppm -gray writes it.
struct Greymap {
  int Width = 0, Height = 0;
  std::string Pixels;
};

std::optional<Greymap> ReadGreymap(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  Greymap map;
  int maxval = 0;
  if (!(in >> magic >> map.Width >> map.Height >> maxval) || magic != "P5" || maxval != 255) return std::nullopt;
  // Exactly one whitespace byte separates maxval from the pixels. Skipping more would swallow
  // pixels whose value happens to be that of a space or line end.
  in.get();
  map.Pixels.assign(std::istreambuf_iterator<char>(in), {});
  if (map.Pixels.size() != static_cast<size_t>(map.Width) * map.Height) return std::nullopt;
  return map;
}

}  // namespace

std::optional<int> DotsUnlikeThePage(const fs::path& pdf, const IndexedImage& page) {
  const fs::path rendered = fs::path(TempDir("rendered")) / "page";
  const std::vector<std::string> render{"pdftoppm", "-r",    std::to_string(page.DotsPerInch), "-gray", "-singlefile",
                                        pdf,        rendered};
  if (RunTool(render, std::nullopt).ExitCode != 0) return std::nullopt;
  const std::optional<Greymap> map = ReadGreymap(ReadFile(rendered.string() + ".pgm"));
  if (!map || map->Width != page.Width || map->Height != page.Height) return std::nullopt;
  int unlike = 0;
  for (size_t i = 0; i < page.Pixels.size(); ++i) {
    const Rgb& colour = page.Palette.at(page.Pixels[i]);
    // Palette colours other than white are expected as black, so a grey dot in the rendering
    // counts as different from both.
    unlike += static_cast<uint8_t>(map->Pixels[i]) != (colour == Rgb{0xFF, 0xFF, 0xFF} ? 255 : 0);
  }
  return unlike;
}
