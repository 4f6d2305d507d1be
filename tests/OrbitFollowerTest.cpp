/*
 * Checks that OrbitFollower redraws only when the column or diagram changes and takes in a lambda
 * strip that arrives after the panel. Whole gives the reference frame, drawn with its strip from
 * the start. The second test checks the text that joins the values under the pointer with the
 * orbit's reading.
 */
#include <gtest/gtest.h>

#include "TestMachine.h"
#include "hosts/keys/OrbitFollower.h"
#include "orbit/OrbitReading.h"

namespace {

// Two diagrams made here differ only in Left, which is how the tests tell whose strip is wanted.
ParameterSet Diagram(double left) {
  ParameterSet p{};
  LoadDefaults(p);
  p.Left = left;
  p.Visible = p.Invis = 300;
  return p;
}

// What the panel shows once its strip has come: the panel drawn with the strip at once.
Surface::Pixels Whole(const ParameterSet& p, int column) {
  OrbitPanel panel;
  const LambdaStrip strip = LambdaStripOf(p, 1);
  panel.Draw(p, column, &strip);
  return panel.Screen().Frame();
}

TEST(OrbitFollower, DrawsOnlyForAnotherColumnOrDiagramAndTheStripOnceItComes) {
  const ParameterSet first = Diagram(2.8), other = Diagram(2.9);
  OrbitFollower follower;
  EXPECT_EQ(follower.StripWanted(), std::nullopt) << "no panel yet";
  EXPECT_TRUE(follower.Follow(first, 100));
  EXPECT_FALSE(follower.Follow(first, 100)) << "the same column again";
  ASSERT_TRUE(follower.StripWanted());
  EXPECT_EQ(follower.StripWanted()->Left, first.Left);
  // A strip that comes for a diagram no longer shown is kept, not drawn.
  EXPECT_TRUE(follower.Follow(other, 100));
  // False means nothing was redrawn: the panel shows other by now, and other's strip is still the
  // one wanted.
  EXPECT_FALSE(follower.TakeStrip(first, LambdaStripOf(first, 1)));
  EXPECT_EQ(follower.StripWanted()->Left, other.Left);
  EXPECT_TRUE(follower.TakeStrip(other, LambdaStripOf(other, 1)));
  EXPECT_EQ(follower.StripWanted(), std::nullopt);
  EXPECT_TRUE(follower.Pixels() == Whole(other, 100)) << "the strip drawn later";
  // The strips kept serve every column of their diagrams at once.
  EXPECT_TRUE(follower.Follow(other, 400));
  // Nothing is wanted after a move within the same diagram, because a strip covers all its
  // columns.
  EXPECT_EQ(follower.StripWanted(), std::nullopt);
  EXPECT_TRUE(follower.Pixels() == Whole(other, 400));
  EXPECT_TRUE(follower.Follow(first, 400));
  // The strip taken for other replaced the one for first, so going back asks for it again.
  EXPECT_EQ(follower.StripWanted()->Left, first.Left) << "only the last strip is kept";
  EXPECT_EQ(follower.ShownColumn(), 400);
}

TEST(OrbitFollower, TheValuesLineEndsWithTheReadingOfThePointersColumn) {
  TestMachine machine;
  machine.StartGraphics();
  const ParameterSet p = Diagram(2.8);
  machine.zor.Params = p;
  const ZoomTypist typist(machine.zor);
  OrbitReadingText readings;
  // The same call gives an empty text before DiagramOnView is set and the full line after it.
  EXPECT_EQ(ValuesWithReading(typist, {100, 10}, readings, p), "") << "no diagram on view";
  machine.zor.DiagramOnView = true;
  EXPECT_EQ(ValuesWithReading(typist, {100, 10}, readings, p),
            typist.ValuesUnder({100, 10}) + "  " + ReadingText(ReadOrbit(p, ColumnKOf(p, 100))));
  // One readings object is asked for column 500 of two diagrams in turn; the second answer must be
  // of its own diagram, not a repeat for the same column.
  EXPECT_EQ(readings.Of(p, 500), ReadingText(ReadOrbit(p, ColumnKOf(p, 500))));
  EXPECT_EQ(readings.Of(Diagram(2.5), 500), ReadingText(ReadOrbit(Diagram(2.5), ColumnKOf(Diagram(2.5), 500))));
}

}  // namespace
