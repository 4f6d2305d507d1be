#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// What PublishTogether did: the final paths, or why there are none.
struct Publication {
  std::vector<std::filesystem::path> Paths;
  int Error = 0;
};

// A new file in a folder that others may write to (a shared print folder, /tmp):
// no link, FIFO or file that someone planted there can be written through or
// replaced by it.
//
// - Created at once, under a hidden name that nobody can guess (".zor-" and 16
//   random letters and digits), with O_CREAT | O_EXCL | O_NOFOLLOW: it never follows
//   a link and never opens a file that was there before.
// - Written only through the descriptor that created it (Write; a library that
//   writes on its own is given Write as its output, as WriteIndexedPng is), never
//   opened again by name.
// - Published under its final name by PublishTogether, flushed to disk before and
//   the folder after; a name that anything already has is never replaced.
// - Until it is published, the file is removed again when this object goes; a
//   published file stays under its final name.
//
// The first failure sticks: Error() is its errno, and every later step fails at once.
//
// A screenshot, for example:
//   NewFile shot(dir);
//   WriteIndexedPng([&shot](std::span<const uint8_t> bytes) { return shot.Write(bytes); }, image);
//   const std::array<NewFile*, 1> files{&shot};
//   const std::array<std::string, 1> extensions{".png"};
//   const Publication saved = PublishTogether(files, "zor-screen-20260101-120000", extensions);
//   // saved.Paths: {dir/zor-screen-20260101-120000.png} or its -1, -2, ...; or saved.Error
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& dir);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // 0 while all is well, otherwise the errno of the first step that failed.
  int Error() const { return Problem; }
  // Writes all the bytes, or fails.
  bool Write(std::span<const uint8_t> bytes);
  // Writes over bytes written before, from `offset` on (a length known only at the end),
  // leaving where Write goes on unchanged.
  bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes);

 private:
  friend Publication PublishTogether(std::span<NewFile* const> files, const std::string& base,
                                     std::span<const std::string> extensions);
  friend Publication PublishAs(NewFile& file, const std::string& name);
  enum class Naming { Done, Taken, Failed };
  bool Fail(int error);
  bool Sync();
  Naming LinkAs(const std::string& name);
  void Withdraw(const std::string& name);
  void Unhide();

  std::filesystem::path DirPath;
  int DirFd = -1;
  int Fd = -1;
  std::string Hidden;
  uint64_t End = 0;          // where Write goes on
  bool HiddenNamed = false;  // the hidden name still leads to the file
  int Problem = 0;
};

// Gives files of one folder their final names together: base + extension for
// each, or base-1 + extension, base-2 + ... up to base-99, the first under which
// every extension is free. Every file is flushed to disk first and the folder
// after. Where no such name is free, or a step fails, nothing is published and
// Error says why (EEXIST when every name was taken).
Publication PublishTogether(std::span<NewFile* const> files, const std::string& base,
                            std::span<const std::string> extensions);

// Gives a file the one name it was asked for, flushed as PublishTogether flushes it;
// EEXIST when anything at all has that name already.
Publication PublishAs(NewFile& file, const std::string& name);
