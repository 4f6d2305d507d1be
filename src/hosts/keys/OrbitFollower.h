#pragma once

#include <optional>
#include <string>

#include "hosts/keys/ZoomTypist.h"
#include "orbit/OrbitPanel.h"
#include "state/ParameterSet.h"

// What the hosts show of the orbit behind a column of the diagram on view: the orbit
// panel, and the text of a column's reading for the values line. Each is worked out
// again only when its column or the diagram's parameters change, so that both can
// follow the pointer at the display's rate. The panel's λ strip takes longest: the
// host computes it (LambdaStripOf) for the parameters the follower asks for, where it
// suits the host, and hands it back; meanwhile the panel shows the rest.
class OrbitFollower {
 public:
  // Draws the panel of the column unless it shows it already; whether it drew.
  bool Follow(const ParameterSet& params, int column);
  // The parameters whose strip the panel lacks, while it lacks one.
  std::optional<ParameterSet> StripWanted() const;
  // A strip computed for `params`: drawn if the panel still shows their diagram and
  // kept for the next columns; whether it drew.
  bool TakeStrip(const ParameterSet& params, const LambdaStrip& strip);

  const Surface::Pixels& Pixels() const { return Panel.Screen().Frame(); }
  // The column the panel shows, once it shows one.
  std::optional<int> ShownColumn() const { return OnPanel ? std::optional(OnPanel->Column) : std::nullopt; }

 private:
  struct Strip {
    ParameterSet Params;
    LambdaStrip Lambdas;
  };
  struct Shown {
    ParameterSet Params;
    int Column = 0;
  };

  std::optional<Strip> LastStrip;
  std::optional<Shown> OnPanel;
  OrbitPanel Panel;
};

// The text of a column's reading, read again only for another column or diagram.
class OrbitReadingText {
 public:
  const std::string& Of(const ParameterSet& params, int column);

 private:
  std::optional<ParameterSet> Params;
  int Column = 0;
  std::string Text;
};

// The values line: "k=… y=…" under the pointer, then two spaces and the reading of its
// column, and " - deepest zoom" where a gesture was held there; empty where the typist
// has no values.
std::string ValuesWithReading(const ZoomTypist& typist, ScreenPixel pointer, OrbitReadingText& readings,
                              const ParameterSet& params);
