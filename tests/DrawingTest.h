#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "TestMachine.h"

// A started graphics screen with the default parameters, for drawing routines alone;
// the screen is kept at every key read.
class DrawingTest : public testing::Test, protected TestMachine {
 protected:
  void SetUp() override {
    StartGraphics();
    on_key_read = [this](int, const Surface& shown) { screens.push_back(shown.Frame()); };
  }

  std::vector<Surface::Pixels> screens;
};
