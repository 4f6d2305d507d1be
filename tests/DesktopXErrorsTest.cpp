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

TEST_F(DesktopWindow, LivesOnAfterXErrorsAndLogsEachKindOnce) {
  const std::string keys = " L=2.8\rV=64\rC\rI\r";
  const Session headless = RunSession(keys + " ");
  StartZor({"--scale", "1"});
  TypeKeys(keys);
  ExpectScreen(headless.Screens[keys.size()], "the diagram");
  // Two requests refused twice each: the answer owed, and the type list asked for.
  for (const bool type_list : {false, false, true, true}) ASSERT_TRUE(OfferFromAGoneWindow(display, window, type_list));
  // The window goes on taking keys and showing the screen.
  TypeKeys(" ");
  ExpectScreen(headless.Screens[keys.size() + 1], "the command screen after the diagram");
  Xdotool({"key", "ctrl+c"});
  EXPECT_EQ(zor->Wait(20s), 255);
  std::vector<std::string> logged;
  std::istringstream err(ReadFile(dir + "/zor.err"));
  for (std::string line; std::getline(err, line);) logged.push_back(line);
  ASSERT_EQ(logged.size(), 2u) << ReadFile(dir + "/zor.err");
  EXPECT_TRUE(logged[0].starts_with("zor: the X server refused request 25 (X_SendEvent): BadWindow")) << logged[0];
  EXPECT_TRUE(logged[1].starts_with("zor: the X server refused request 20 (X_GetProperty): BadWindow")) << logged[1];
}

}  // namespace
