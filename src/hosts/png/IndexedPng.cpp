/*
 * Writes and reads 8-bit palette PNGs through libpng, and makes such an image of the screen.
 * Writing to a path opens the file and hands its fwrite to the version that encodes into any
 * PngOutput. Both readers differ only in the source they set; ReadIndexed does the decoding for
 * them. Failures inside libpng jump back to the setjmp of the function that called it, which frees
 * libpng's structures and reports failure.
 */
#include "hosts/png/IndexedPng.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/Surface.h"

namespace {
constexpr double MetresPerInch = 0.0254;

// unique_ptr skips the deleter for a null pointer, so fclose never gets the null of a failed
// fopen.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  const bool written = WriteIndexedPng(
      [&file](std::span<const uint8_t> bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
      },
      image);
  // fwrite may only have filled the buffer, so a full disk can first show at this flush; the
  // closer drops the result of fclose.
  return written && std::fflush(file.get()) == 0;
}

namespace {

// What libpng's write callbacks see. After a piece fails, the rest is passed over
// and the failure reported at the end, so no jump leaves the output's code.
struct PngSink {
  const PngOutput& Output;
  bool Failed = false;
};

void WritePiece(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (!sink->Failed) sink->Failed = !sink->Output(std::span<const uint8_t>(data, length));
}

// libpng would put its own flush in place of a null one, and that takes the io pointer for a
// FILE*, while here it is a PngSink.
void FlushNothing(png_structp /*png*/) {}

}  // namespace

bool WriteIndexedPng(const PngOutput& output, const IndexedImage& image) {
  PngSink sink{output};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // A failed first step leaves info null as well, so one check covers both.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // png and info are set before this point and not assigned again until they are destroyed, so
  // they still hold their values after a jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WritePiece, FlushNothing);
  png_set_IHDR(png, info, image.Width, image.Height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const Rgb& rgb : image.Palette) palette.push_back({rgb[0], rgb[1], rgb[2]});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  std::vector<png_text> texts;
  for (const PngText& text : image.Texts) {
    png_text entry{};
    entry.compression = PNG_TEXT_COMPRESSION_NONE;
    // The loop variable is a reference, so these pointers lead into image.Texts and outlast the
    // loop; png_text merely lacks const.
    entry.key = const_cast<char*>(text.Key.c_str());
    entry.text = const_cast<char*>(text.Text.c_str());
    texts.push_back(entry);
  }
  if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
  if (image.DotsPerInch > 0) {
    // PNG stores whole pixels per metre: 300 dots per inch become 300 / 0.0254 = 11811.02, so
    // 11811, which the reader turns back into 299.9994 and rounds to 300.
    const auto per_metre = static_cast<png_uint_32>(std::lround(image.DotsPerInch / MetresPerInch));
    png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  // Rows lie in Pixels without padding, so it must hold at least Width * Height bytes.
  for (int y = 0; y < image.Height; ++y) png_write_row(png, image.Pixels.data() + static_cast<size_t>(y) * image.Width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return !sink.Failed;
}

namespace {

// Decodes what the source set on the reader gives; every libpng call is made here,
// where its errors return to.
std::optional<IndexedImage> ReadIndexed(const std::function<void(png_structp)>& set_source) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  IndexedImage image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  // Set only after setjmp, since the source's own errors jump there too.
  set_source(png);
  png_read_info(png, info);
  // No conversion is asked of libpng, so other depths and colour types, a 4-bit palette for one,
  // are turned down.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  image.Width = static_cast<int>(png_get_image_width(png, info));
  image.Height = static_cast<int>(png_get_image_height(png, info));
  png_colorp palette = nullptr;
  int entries = 0;
  // The palette stays libpng's own and goes with info, hence the copy.
  png_get_PLTE(png, info, &palette, &entries);
  for (int i = 0; i < entries; ++i) image.Palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  png_bytep alpha = nullptr;
  int alphas = 0;
  if (png_get_tRNS(png, info, &alpha, &alphas, nullptr)) image.Alpha.assign(alpha, alpha + alphas);
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y)
    png_read_row(png, image.Pixels.data() + static_cast<size_t>(y) * image.Width, nullptr);
  // Passing info collects text chunks that follow the pixels as well, so the texts are fetched
  // only after this.
  png_read_end(png, info);
  png_textp texts = nullptr;
  int count = 0;
  png_get_text(png, info, &texts, &count);
  for (int i = 0; i < count; ++i) image.Texts.push_back({texts[i].key, texts[i].text});
  png_uint_32 x_per_metre = 0, y_per_metre = 0;
  int unit = 0;
  // Without metres as the unit the chunk gives only a pixel shape, and DotsPerInch stays 0. The
  // horizontal figure alone is used.
  if (png_get_pHYs(png, info, &x_per_metre, &y_per_metre, &unit) && unit == PNG_RESOLUTION_METER)
    image.DotsPerInch = static_cast<int>(std::lround(x_per_metre * MetresPerInch));
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

void ReadFromMemory(png_structp png, png_bytep into, size_t count) {
  auto& rest = *static_cast<std::span<const uint8_t>*>(png_get_io_ptr(png));
  // png_error does not return, so nothing is copied past the end; asking for exactly what is left
  // still succeeds.
  if (count > rest.size()) png_error(png, "the image ends early");
  std::copy_n(rest.begin(), count, into);
  rest = rest.subspan(count);
}

}  // namespace

std::optional<IndexedImage> ReadIndexedPng(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  return ReadIndexed([&file](png_structp png) { png_init_io(png, file.get()); });
}

std::optional<IndexedImage> ReadIndexedPng(std::span<const uint8_t> bytes) {
  // The reader shortens this function's own copy of the span, so the caller's stays whole.
  return ReadIndexed([&bytes](png_structp png) { png_set_read_fn(png, &bytes, ReadFromMemory); });
}

IndexedImage ScreenImage(const Surface& screen) {
  const Surface::Pixels& pixels = screen.Frame();
  // The pixels are copied, so later drawing leaves the image alone. DotsPerInch stays 0, so a PNG
  // of it carries no print size.
  return IndexedImage{
      Surface::Width, Surface::Height, {pixels.begin(), pixels.end()}, {VgaPalette.begin(), VgaPalette.end()}, {}};
}
