/*
 * Redraws the orbit panel and rereads a column's text only when the parameters or column differ
 * from those remembered. Follow draws at once, StripWanted names the parameters still lacking a
 * strip, and TakeStrip adds that strip when it arrives.
 */
#include "hosts/keys/OrbitFollower.h"

#include "orbit/OrbitReading.h"

// Every field of the parameters counts: the panel draws with the diagram's own switches too.
bool OrbitFollower::Follow(const ParameterSet& params, int column) {
  if (OnPanel && OnPanel->Column == column && OnPanel->Params == params) return false;
  // The strip depends on the parameters, not the column, so moving to another column of the same
  // diagram reuses it.
  const bool strip_known = LastStrip && LastStrip->Params == params;
  Panel.Draw(params, column, strip_known ? &LastStrip->Lambdas : nullptr);
  OnPanel = Shown{params, column};
  return true;
}

std::optional<ParameterSet> OrbitFollower::StripWanted() const {
  if (!OnPanel || (LastStrip && LastStrip->Params == OnPanel->Params)) return std::nullopt;
  return OnPanel->Params;
}

bool OrbitFollower::TakeStrip(const ParameterSet& params, const LambdaStrip& strip) {
  LastStrip = Strip{params, strip};
  if (!OnPanel || OnPanel->Params != params) return false;
  Panel.DrawStrip(strip, OnPanel->Column);
  return true;
}

const std::string& OrbitReadingText::Of(const ParameterSet& params, int column) {
  // Unset Params force the first reading, even for column 0, the value Column starts with.
  if (!Params || Column != column || *Params != params) {
    Text = ReadingText(ReadOrbit(params, ColumnKOf(params, column)));
    Params = params;
    Column = column;
  }
  return Text;
}

std::string ValuesWithReading(const ZoomTypist& typist, ScreenPixel pointer, OrbitReadingText& readings,
                              const ParameterSet& params) {
  const std::string values = typist.ValuesUnder(pointer);
  if (values.empty()) return values;
  return values + "  " + readings.Of(params, pointer.X) + (typist.AtDeepestZoom() ? " - deepest zoom" : "");
}
