/*
 * Saves a PNG in three steps that stop at the first failure: create a NewFile, let the writer fill
 * it, publish it under its final name. The public functions differ in how they choose that name
 * and whether they make the folder first.
 */
#include "hosts/printer/SavedImage.h"

#include <array>
#include <cerrno>
#include <functional>
#include <span>

#include "hosts/printer/PrintFolder.h"

namespace {
// The bytes written into a new file of the folder, then published by `publish`.
Publication Save(const std::filesystem::path& dir, const FileWriter& write,
                 const std::function<Publication(NewFile&)>& publish) {
  // Each early return destroys `file`, which removes the unpublished file again.
  NewFile file(dir);
  if (file.Error() != 0) return {{}, file.Error()};
  // A writer can fail without the file recording an error; EIO then keeps the result from reading
  // as success.
  if (!write(file)) return {{}, file.Error() != 0 ? file.Error() : EIO};
  return publish(file);
}

FileWriter ImageWriter(const IndexedImage& image, const PngWriter& write) {
  // Holds references only, so the image and `write` must outlive the returned writer.
  return [&image, &write](NewFile& file) {
    return write([&file](std::span<const uint8_t> bytes) { return file.Write(bytes); }, image);
  };
}
}  // namespace

Publication SaveInFolder(const std::filesystem::path& dir, const FileWriter& write, const std::string& base) {
  if (const int error = MakeFolder(dir)) return {{}, error};
  return Save(dir, write, [&base](NewFile& file) {
    static const std::array<std::string, 1> extensions{".png"};
    const std::array<NewFile*, 1> files{&file};
    return PublishTogether(files, base, extensions);
  });
}

Publication SaveAs(const std::filesystem::path& file, const FileWriter& write) {
  // A bare name such as "page.png" has no parent and goes into the current folder.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  return Save(dir, write, [&file](NewFile& created) { return PublishAs(created, file.filename().string()); });
}

Publication SaveImageInFolder(const std::filesystem::path& dir, const IndexedImage& image, const PngWriter& write,
                              const std::string& base) {
  return SaveInFolder(dir, ImageWriter(image, write), base);
}

Publication SaveImageAs(const std::filesystem::path& file, const IndexedImage& image, const PngWriter& write) {
  return SaveAs(file, ImageWriter(image, write));
}
