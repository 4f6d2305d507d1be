#include "hosts/keys/OrbitFollower.h"

#include <tuple>

#include "orbit/OrbitReading.h"

// Every field counts: the panel draws with the diagram's own switches too.
bool SameDiagram(const ParameterSet& a, const ParameterSet& b) {
  const auto fields = [](const ParameterSet& p) {
    return std::tie(p.Visible, p.Invis, p.Seed, p.FM, p.Left, p.Right, p.Top, p.Bottom, p.Color, p.Print, p.Grid,
                    p.Mode);
  };
  return fields(a) == fields(b);
}

bool OrbitFollower::Follow(const ParameterSet& params, int column) {
  if (OnPanel && OnPanel->Column == column && SameDiagram(OnPanel->Params, params)) return false;
  const bool strip_known = LastStrip && SameDiagram(LastStrip->Params, params);
  Panel.Draw(params, column, strip_known ? &LastStrip->Lambdas : nullptr);
  OnPanel = Shown{params, column};
  return true;
}

std::optional<ParameterSet> OrbitFollower::StripWanted() const {
  if (!OnPanel || (LastStrip && SameDiagram(LastStrip->Params, OnPanel->Params))) return std::nullopt;
  return OnPanel->Params;
}

bool OrbitFollower::TakeStrip(const ParameterSet& params, const LambdaStrip& strip) {
  LastStrip = Strip{params, strip};
  if (!OnPanel || !SameDiagram(OnPanel->Params, params)) return false;
  Panel.DrawStrip(strip, OnPanel->Column);
  return true;
}

const std::string& OrbitReadingText::Of(const ParameterSet& params, int column) {
  if (!Params || Column != column || !SameDiagram(*Params, params)) {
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
