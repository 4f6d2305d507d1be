// An X protocol error is no end of the program: the first of each kind is logged and
// the program goes on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DesktopWindow.h"
#include "TestSupport.h"
#include "XDragOffer.h"

namespace {

TEST_F(DesktopWindow, LivesOnAfterAnXErrorAndLogsItOnce) {
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys + " ");
  StartZor({"--scale", "1"});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  for (int offer = 0; offer < 2; ++offer) ASSERT_TRUE(OfferFromAGoneWindow(display, window));
  // The window goes on taking keys and showing the screen.
  TypeKeys(" ");
  ExpectScreen(headless.Screens[keys.size() + 1], "the command screen after the diagram");
  Xdotool({"key", "ctrl+c"});
  EXPECT_EQ(zor->Wait(20s), 255);
  std::vector<std::string> logged;
  std::istringstream err(ReadFile(dir + "/zor.err"));
  for (std::string line; std::getline(err, line);) logged.push_back(line);
  ASSERT_EQ(logged.size(), 1u) << ReadFile(dir + "/zor.err");
  EXPECT_TRUE(logged[0].starts_with("zor: the X server refused request 25 (X_SendEvent): BadWindow")) << logged[0];
}

}  // namespace
