// The page as PDF, read back by poppler's own tools: one Letter page whose
// rendering at the printer's resolution is the page picture, dot for dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "NeededTools.h"
#include "PdfRendering.h"
#include "TestSupport.h"
#include "hosts/png/IndexedPng.h"
#include "hosts/printer/PagePdf.h"
#include "hosts/printer/PagePreview.h"
#include "hosts/printer/PrintSpool.h"
#include "hosts/printer/SinkPrinter.h"

namespace fs = std::filesystem;

namespace {

const std::string Stem = "zor-print-20260102-030405";

// What pdfinfo says after "NAME:".
std::string InfoField(const std::string& info, const std::string& name) {
  std::istringstream lines(info);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(name + ":")) {
      const size_t value = line.find_first_not_of(' ', name.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  return "(none)";
}

// The printout of a typical diagram, saved by the spool; the folder it is in.
fs::path SavedPrintout(std::string& stream) {
  const Session headless = RunSession(" L=2.8\rV=64\rC\rI\rP");
  stream = headless.Printer;
  const fs::path dir = TempDir("page-pdf");
  PrintSpool spool(dir, [] { return SpoolTime{2026, 1, 2, 3, 4, 5}; });
  SinkPrinter port(spool);
  for (const char byte : stream) port.WritePrinterByte(0, static_cast<uint8_t>(byte));
  port.EndJob(JobOutcome::Complete);
  return dir;
}

TEST(PagePdf, IsOneLetterPageThatRendersAsThePagePicture) {
  NEEDS_TOOLS("pdfinfo", "pdftoppm", "pdfimages");
  std::string stream;
  const fs::path dir = SavedPrintout(stream);
  ASSERT_FALSE(stream.empty());
  const fs::path pdf = dir / (Stem + ".pdf");
  ASSERT_TRUE(fs::exists(pdf));

  const ToolRun info = RunTool({"pdfinfo", pdf}, std::nullopt);
  ASSERT_EQ(info.ExitCode, 0);
  EXPECT_EQ(InfoField(info.Out, "Pages"), "1");
  EXPECT_EQ(InfoField(info.Out, "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(InfoField(info.Out, "Subject"),
            "ZOR Version 1.0 (c) 2026 The ZOR developers; Function: y=x+k*x*(1-m*x); Window boundaries: Left: 2.80000 "
            "Right: 3.00000; Top: 1.50000 Bottom: 0.00000; Iterations: Invisible: 1 Visible: 64; Seed value: 0.20000 "
            "FM: 1.00000");

  // Lossless: the picture goes in as it is, and 180 dpi brings back every dot.
  const std::optional<IndexedImage> page = ReadIndexedPng(dir / (Stem + ".png"));
  ASSERT_TRUE(page);
  EXPECT_GT(std::count(page->Pixels.begin(), page->Pixels.end(), 1), 10000) << "the diagram is on the page";
  EXPECT_EQ(DotsUnlikeThePage(pdf, *page), 0);

  // One picture, not marked for smoothing: zoomed in a viewer, each dot stays a square.
  const ToolRun images = RunTool({"pdfimages", "-list", pdf}, std::nullopt);
  ASSERT_EQ(images.ExitCode, 0);
  std::istringstream rows(images.Out);
  std::vector<std::vector<std::string>> pictures;
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    std::vector<std::string> columns{std::istream_iterator<std::string>(fields), {}};
    if (!columns.empty() && columns[0] == "1") pictures.push_back(columns);
  }
  ASSERT_EQ(pictures.size(), 1u) << images.Out;
  ASSERT_GT(pictures[0].size(), 9u) << images.Out;
  EXPECT_EQ(pictures[0][9], "no") << "interpolated: " << images.Out;
}

// A write that fails anywhere, at the first piece or the last, fails the whole document.
TEST(PagePdf, AFailedWriteIsAFailedDocument) {
  const IndexedImage page = PagePreview().Image();
  size_t whole = 0;
  ASSERT_TRUE(WritePagePdf(
      [&](std::span<const uint8_t> bytes) {
        whole += bytes.size();
        return true;
      },
      page, "summary"));
  for (const size_t room : {size_t{0}, size_t{100}, whole / 2, whole - 1}) {
    SCOPED_TRACE(testing::Message() << "room for " << room << " of " << whole << " bytes");
    size_t written = 0;
    const bool done = WritePagePdf(
        [&](std::span<const uint8_t> bytes) {
          if (written + bytes.size() > room) return false;
          written += bytes.size();
          return true;
        },
        page, "summary");
    EXPECT_FALSE(done);
  }
}

}  // namespace
