#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace testing_support {

/// A test fixture with an engine stepped at a fixed 1/60 s per frame.
class HeadlessEngine : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Runs `frames` frames.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }

  /// What test behaviours saw, in order; it outlives the engine so teardown hooks can write to it.
  std::vector<std::string> journal;
  platform::Engine engine;
};

/// A shared list of what happened, in order, written by test behaviours.
using Journal = std::vector<std::string>;

}  // namespace testing_support
