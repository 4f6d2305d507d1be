#pragma once

#include <filesystem>
#include <ostream>

#include "hosts/printer/NewFile.h"

// A picture (or, as `what` says, a movie) saved from the command line: 0 when it is
// there, else 1 with the reason on `err`.
int SavedFileReport(const std::filesystem::path& file, const Publication& saved, std::ostream& err,
                    const char* what = "picture");
