#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

// zor --picture FILE --picture-scale F FRAGMENT: the diagram of the values a link's
// fragment gives, saved as FILE at F times the screen, without a window. Returns the
// exit code: 0; 2, with the bad line or value named, when the fragment gives no
// diagram, and nothing is written then; 1 when the file could not be saved.
int SavePictureCommand(const std::filesystem::path& file, int scale, std::string_view fragment, std::ostream& err);

// What is wrong with FILE as the name of a picture: empty when it ends in .png, since
// the picture is a PNG whatever its name says.
std::string PictureNameFault(const std::string& file);
