#pragma once

#include <filesystem>

// The print folder is made when the first file needs it, with its parents, so that
// a folder named on the command line or the default one need not exist beforehand.

// 0 when the folder can take new files, or can be created so that it does; otherwise
// why not, as an errno (ENOTDIR: something that is not a folder is in the way).
int FolderProblem(const std::filesystem::path& dir);
// Creates the folder and its parents where they are missing: 0, or the errno of the
// step that failed.
int MakeFolder(const std::filesystem::path& dir);
