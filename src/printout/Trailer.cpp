/*
 * Formats the parameters as a fixed list of text lines and sends each one, with its line end, as a
 * single channel write. TrailerLines touches no printer, and SendTrailer stops at the first result
 * other than Ok.
 */
#include "printout/Trailer.h"

#include <cstdint>
#include <span>
#include <string>

#include "platform/PrinterChannel.h"
#include "state/MakerNotice.h"
#include "state/NumberText.h"
#include "state/ParameterSet.h"

std::vector<std::string> TrailerLines(const ParameterSet& params) {
  // The parentheses matter: with braces this would be a string of two characters, not 60 dashes.
  const std::string rule(60, '-');
  return {
      "",
      rule,
      std::string("       ZOR Version 1.0  ") + MakerNotice,
      "",
      "          Function:    y=x+k*x*(1-m*x)",
      "",
      "Window boundaries: Left: " + FormatReal(params.Left) + "   Right: " + FormatReal(params.Right),
      "                    Top: " + FormatReal(params.Top) + "  Bottom: " + FormatReal(params.Bottom),
      "Iterations:  Invisible: " + FormatCount(params.Invis) + "   Visible: " + FormatCount(params.Visible),
      "Seed value: " + FormatReal(params.Seed) + "    FM: " + FormatReal(params.FM),
      rule,
  };
}

bool SendTrailer(const ParameterSet& params, PrinterChannel& channel) {
  for (const std::string& line : TrailerLines(params)) {
    const std::string operation = line + "\r\n";
    // The span only points into operation, so that string has to live until Write returns.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(operation.data()), operation.size());
    if (channel.Write(bytes) != ChannelResult::Ok) return false;
  }
  return true;
}
