#include "hosts/printer/PagePdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <span>

namespace {

constexpr double PointsPerInch = 72;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// Cairo does not report a failure of the last pieces it writes as it finishes the
// document, so the first failure is kept here and nothing more is written after it.
struct Writer {
  const PngOutput& Output;
  bool Failed = false;
};

cairo_status_t WritePiece(void* closure, const unsigned char* data, unsigned int length) {
  auto& writer = *static_cast<Writer*>(closure);
  if (!writer.Failed && !writer.Output(std::span<const uint8_t>(data, length))) writer.Failed = true;
  return writer.Failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// The dots, one bit each, that ink the page: every pixel whose colour is not white.
// Drawn as a stencil in black, they go into the PDF as a 1-bit image mask, which
// viewers draw without smoothing, so each dot stays the square it is on paper.
SurfacePtr Dots(const IndexedImage& page) {
  SurfacePtr dots(cairo_image_surface_create(CAIRO_FORMAT_A1, page.Width, page.Height));
  if (cairo_surface_status(dots.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(dots.get());
  unsigned char* data = cairo_image_surface_get_data(dots.get());
  const int stride = cairo_image_surface_get_stride(dots.get());
  static const Rgb white{0xFF, 0xFF, 0xFF};
  for (int y = 0; y < page.Height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < page.Width; ++x) {
      if (page.Palette.at(page.Pixels[static_cast<size_t>(y) * page.Width + x]) == white) continue;
      // Cairo keeps the first pixel of each 32 in the word's low bit on a little-endian machine.
      const int bit = std::endian::native == std::endian::little ? x % 32 : 31 - x % 32;
      row[x / 32] |= uint32_t{1} << bit;
    }
  }
  cairo_surface_mark_dirty(dots.get());
  return dots;
}

}  // namespace

bool WritePagePdf(const PngOutput& output, const IndexedImage& page, const std::string& subject) {
  if (page.DotsPerInch <= 0) return false;
  const double to_points = PointsPerInch / page.DotsPerInch;
  const SurfacePtr dots = Dots(page);
  if (!dots) return false;
  Writer writer{output};
  SurfacePtr pdf(
      cairo_pdf_surface_create_for_stream(WritePiece, &writer, page.Width * to_points, page.Height * to_points));
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, "ZOR printout");
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "ZOR 1.0");
  {
    const ContextPtr context(cairo_create(pdf.get()));
    cairo_scale(context.get(), to_points, to_points);
    cairo_set_source_rgb(context.get(), 0, 0, 0);
    // Each dot stays a sharp square at any size the page is shown at.
    cairo_pattern_t* stencil = cairo_pattern_create_for_surface(dots.get());
    cairo_pattern_set_filter(stencil, CAIRO_FILTER_NEAREST);
    cairo_mask(context.get(), stencil);
    cairo_pattern_destroy(stencil);
    cairo_show_page(context.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return false;
  }
  cairo_surface_finish(pdf.get());
  return cairo_surface_status(pdf.get()) == CAIRO_STATUS_SUCCESS && !writer.Failed;
}
