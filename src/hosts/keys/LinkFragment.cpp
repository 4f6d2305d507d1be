/*
 * Translates both ways between a link's fragment and the program's command lines. Going in,
 * LinesAfter decodes and splits the text within a budget of keys, and KeysOfFragment adds the keys
 * that bring the program to its command screen with its defaults. Going out, FragmentOf writes
 * only what differs from those defaults. Both directions must start from the same defaults,
 * because a switch's command toggles it rather than setting it.
 */
#include "hosts/keys/LinkFragment.h"

#include <algorithm>
#include <optional>

#include "hosts/keys/TypedText.h"
#include "state/ParameterSet.h"

namespace {
// What leaves the title screen: any key but Q.
constexpr uint8_t kTitleKey = ' ';

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// "%XX" is the byte XX; a "%" without two hex digits stays itself.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // The size is checked before either digit is read. "%3B" gives 3 * 16 + 11 = 59, which is ";".
    const std::optional<int> high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : std::nullopt;
    const std::optional<int> low = high ? HexDigit(text[i + 2]) : std::nullopt;
    if (low) {
      plain.push_back(static_cast<char>(*high * 16 + *low));
      // Skips the two digits; the loop's own step skips the "%".
      i += 2;
    } else {
      plain.push_back(text[i]);
    }
  }
  return plain;
}

void AddLine(std::string& fragment, std::string_view line) {
  // The separator goes in only between lines, so a fragment never begins with one.
  if (!fragment.empty()) fragment += ';';
  fragment += line;
}

// The lines that fit after the keys typed before them.
std::vector<std::string> LinesAfter(std::string_view fragment, size_t keys) {
  if (fragment.starts_with('#')) fragment.remove_prefix(1);
  // Decoded before the split, so an escaped ";" separates lines just as a plain one does.
  const std::string plain = Unescaped(fragment);
  std::vector<std::string> lines;
  for (size_t start = 0; start <= plain.size();) {
    // Without a further ";", find returns npos, the largest size_t, and min turns it into the end
    // of the text.
    const size_t end = std::min(plain.find(';', start), plain.size());
    std::string line;
    for (size_t i = start; i < end; ++i)
      if (TypesItself(plain[i])) line.push_back(plain[i]);
    // Moved on before the empty line is skipped, or the loop would stay on it forever. After the
    // last line this passes the size and ends the loop.
    start = end + 1;
    if (line.empty()) continue;
    keys += KeysOfLine(line).size();
    // A line that reaches the maximum exactly is kept. The first that goes over ends the list,
    // even if a shorter one follows, so the lines kept are an unbroken run from the start.
    if (keys > MaxFragmentKeys) break;
    lines.push_back(std::move(line));
  }
  return lines;
}
}  // namespace

// The 1 stands for the title key that KeysOfFragment types at the start, so both accept the same
// lines.
std::vector<std::string> LinesOfFragment(std::string_view fragment) { return LinesAfter(fragment, 1); }

std::vector<uint8_t> KeysOfFragment(std::string_view fragment, FragmentTypedOn on) {
  std::vector<uint8_t> keys;
  if (on == FragmentTypedOn::Start || on == FragmentTypedOn::TitleScreen) keys.push_back(kTitleKey);
  if (on == FragmentTypedOn::DiagramView) keys.push_back(EnterKey);
  if (on != FragmentTypedOn::Start) {
    const std::vector<uint8_t> defaults = KeysOfLine("D");
    keys.insert(keys.end(), defaults.begin(), defaults.end());
  }
  // The opening keys already count towards the maximum.
  const std::vector<std::string> lines = LinesAfter(fragment, keys.size());
  // Drops the opening keys too, so that a fragment without lines does not reset the program to its
  // defaults.
  if (lines.empty()) return {};
  for (const std::string& line : lines) {
    const std::vector<uint8_t> typed = KeysOfLine(line);
    keys.insert(keys.end(), typed.begin(), typed.end());
  }
  return keys;
}

std::string FragmentOf(const ParameterSet& params) {
  ParameterSet defaults{};
  LoadDefaults(defaults);
  std::string fragment;
  // The order of the tables is the order of the lines. WindowAloneOf compares fragments as text
  // and relies on it being the same each time.
  const struct {
    const char* Name;
    double ParameterSet::*Field;
  } reals[] = {
      {"L", &ParameterSet::Left},   {"R", &ParameterSet::Right}, {"T", &ParameterSet::Top},
      {"B", &ParameterSet::Bottom}, {"S", &ParameterSet::Seed},  {"FM", &ParameterSet::FM},
  };
  for (const auto& real : reals)
    if (!SameReal(params.*real.Field, defaults.*real.Field))
      AddLine(fragment, std::string(real.Name) + "=" + RealText(params.*real.Field));
  const struct {
    const char* Name;
    int16_t ParameterSet::*Field;
  } counts[] = {{"V", &ParameterSet::Visible}, {"N", &ParameterSet::Invis}};
  // With only Visible changed, to 64, and Color switched, the fragment is "V=64;C".
  for (const auto& count : counts)
    if (params.*count.Field != defaults.*count.Field)
      AddLine(fragment, std::string(count.Name) + "=" + std::to_string(params.*count.Field));
  // Each switch is toggled by its command, so it is given where it is not as it starts.
  const struct {
    const char* Name;
    uint8_t ParameterSet::*Field;
  } switches[] = {
      {"C", &ParameterSet::Color}, {"G", &ParameterSet::Grid}, {"M", &ParameterSet::Mode}, {"P", &ParameterSet::Print}};
  // Compares on and off, not the bytes themselves, since a toggle can change nothing else.
  for (const auto& toggle : switches)
    if (IsOn(params.*toggle.Field) != IsOn(defaults.*toggle.Field)) AddLine(fragment, toggle.Name);
  return fragment;
}
