#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"

// Skips the test when a tool it drives is not installed; fails it in CI, so that
// such a test never stops running unseen.
#define NEEDS_TOOLS(...)                                                                    \
  do {                                                                                      \
    const std::string missing_tool = MissingTool({__VA_ARGS__});                            \
    if (missing_tool.empty()) break;                                                        \
    if (RunningInCi()) FAIL() << missing_tool << " is not installed, and CI=true needs it"; \
    GTEST_SKIP() << missing_tool << " is not installed";                                    \
  } while (false)
