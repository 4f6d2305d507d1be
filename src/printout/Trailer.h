#pragma once

#include <string>
#include <vector>

class PrinterChannel;
struct ParameterSet;

// The text summary under the image, one write operation per line.
// False as soon as a line fails; nothing more is sent then.
bool SendTrailer(const ParameterSet& params, PrinterChannel& channel);
// Its lines, without their line ends.
std::vector<std::string> TrailerLines(const ParameterSet& params);
