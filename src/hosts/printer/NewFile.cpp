/*
 * Writes files under hidden random names and gives them their real names once their contents are
 * synced. A NewFile creates the hidden file and takes the bytes; PublishTogether or PublishAs then
 * syncs it, names it and syncs the directory, withdrawing the names if that fails. The first error
 * stays in Problem and makes later writes, syncs and naming refuse. File names are resolved
 * against the open directory, not by its path again.
 */
#include "hosts/printer/NewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int LastSuffix = 99;
constexpr int NameTries = 100;

std::string UnguessableName() {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;  // the system's random numbers, not a seeded sequence
  // Both bounds are included, and sizeof counts the closing null: 63 - 2 = 61 is the last letter's
  // index.
  std::uniform_int_distribution<size_t> pick(0, sizeof Letters - 2);
  std::string name = ".zor-";
  for (int i = 0; i < 16; ++i) name += Letters[pick(source)];
  return name;
}

}  // namespace

NewFile::NewFile(const fs::path& dir) : DirPath(dir) {
  DirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (DirFd < 0) {
    Fail(errno);
    return;
  }
  for (int attempt = 0; attempt < NameTries; ++attempt) {
    Hidden = UnguessableName();
    Fd = openat(DirFd, Hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Fd >= 0) {
      HiddenNamed = true;
      return;
    }
    // Only a name already in use is worth another try. Either way errno still holds the last
    // openat's error for Fail.
    if (errno != EEXIST) break;
  }
  Fail(errno);
}

NewFile::~NewFile() {
  // Removes a file that was never published. This needs DirFd, so it comes before the closing.
  if (HiddenNamed) unlinkat(DirFd, Hidden.c_str(), 0);
  if (Fd >= 0) close(Fd);
  if (DirFd >= 0) close(DirFd);
}

bool NewFile::Fail(int error) {
  // Keeps the first error, and turns 0 into EIO so that a failure cannot pass for success.
  if (Problem == 0) Problem = error != 0 ? error : EIO;
  return false;
}

bool NewFile::Write(std::span<const uint8_t> bytes) {
  if (!WriteAt(End, bytes)) return false;
  End += bytes.size();
  return true;
}

bool NewFile::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
  if (Problem) return false;
  // pwrite may take only part: of 10000 bytes with 4096 taken, the next turn writes 5904 at an
  // offset 4096 further on.
  while (!bytes.empty()) {
    const ssize_t written = pwrite(Fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail(written < 0 ? errno : EIO);
    bytes = bytes.subspan(static_cast<size_t>(written));
    offset += static_cast<uint64_t>(written);
  }
  return true;
}

bool NewFile::Sync() {
  if (Problem) return false;
  return fsync(Fd) == 0 || Fail(errno);
}

// A hard link gives the file its name in one step, and fails where the name is
// taken by anything at all. A file system without hard links has the file renamed
// instead, which replaces nothing either.
NewFile::Naming NewFile::LinkAs(const std::string& name) {
  if (Problem) return Naming::Failed;
  int result = linkat(DirFd, Hidden.c_str(), DirFd, name.c_str(), 0);
  if (result != 0 && HiddenNamed && (errno == EPERM || errno == EOPNOTSUPP)) {
    result = renameat2(DirFd, Hidden.c_str(), DirFd, name.c_str(), RENAME_NOREPLACE);
    // The rename used up the hidden name, so neither Unhide nor the destructor has one to remove.
    if (result == 0) HiddenNamed = false;
  }
  if (result == 0) return Naming::Done;
  // Not recorded as a Problem, so the same file can still be given another name.
  if (errno == EEXIST) return Naming::Taken;
  Fail(errno);
  return Naming::Failed;
}

// Takes back a name given by LinkAs.
void NewFile::Withdraw(const std::string& name) {
  if (HiddenNamed) {
    unlinkat(DirFd, name.c_str(), 0);
    return;
  }
  // After a rename this is the file's only name, so it is moved back, ready for the next LinkAs or
  // for the destructor to remove.
  if (renameat2(DirFd, name.c_str(), DirFd, Hidden.c_str(), RENAME_NOREPLACE) == 0) HiddenNamed = true;
}

// Once published, the hidden name is let go.
void NewFile::Unhide() {
  if (HiddenNamed) unlinkat(DirFd, Hidden.c_str(), 0);
  HiddenNamed = false;
}

// All files share one stem: if the second finds its name taken, the first gives its own up and
// both try "base-1", on to "base-99". The files must be in one directory, as only the first one's
// is synced, and each needs an extension.
Publication PublishTogether(std::span<NewFile* const> files, const std::string& base,
                            std::span<const std::string> extensions) {
  if (files.empty()) return {};
  for (NewFile* file : files)
    if (!file->Sync()) return {{}, file->Error()};
  for (int suffix = 0; suffix <= LastSuffix; ++suffix) {
    const std::string stem = suffix == 0 ? base : base + '-' + std::to_string(suffix);
    size_t named = 0;
    while (named < files.size() && files[named]->LinkAs(stem + extensions[named]) == NewFile::Naming::Done) ++named;
    if (named == files.size() && fsync(files.front()->DirFd) == 0) {
      Publication done;
      for (size_t i = 0; i < files.size(); ++i) {
        files[i]->Unhide();
        done.Paths.push_back(files[i]->DirPath / (stem + extensions[i]));
      }
      return done;
    }
    // Every name was given but the directory sync failed; recording that stops the search for
    // another suffix.
    if (named == files.size()) files.front()->Fail(errno);
    for (size_t i = 0; i < named; ++i) files[i]->Withdraw(stem + extensions[i]);
    // A name that was taken sends the files on to the next; anything else ends here.
    for (const NewFile* file : files)
      if (file->Error()) return {{}, file->Error()};
  }
  return {{}, EEXIST};
}

// Tries this one name only. EEXIST is returned without marking the file as failed, so the caller
// can try again with another name.
Publication PublishAs(NewFile& file, const std::string& name) {
  if (!file.Sync()) return {{}, file.Error()};
  switch (file.LinkAs(name)) {
    case NewFile::Naming::Taken: return {{}, EEXIST};
    case NewFile::Naming::Failed: return {{}, file.Error()};
    case NewFile::Naming::Done: break;
  }
  if (fsync(file.DirFd) != 0) {
    // Recorded before Withdraw, whose own calls may change errno.
    file.Fail(errno);
    file.Withdraw(name);
    return {{}, file.Error()};
  }
  file.Unhide();
  return {{file.DirPath / name}, 0};
}
