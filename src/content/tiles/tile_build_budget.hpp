#pragma once

#include "platform/engine/scene_manager.hpp"

namespace content {

/// How much of a tile a build makes in one frame: a fixed number of pieces (a piece of land, of
/// road with its rails, of trees, the city, the road graph), never a share of the wall clock, so
/// that a tile takes the same frames on every machine and under any load. A hurried load (a
/// replay that must finish it on a recorded frame) never waits.
class TileBuildBudget {
 public:
  TileBuildBudget(const platform::SceneBuild& build, int piecesPerFrame) : build_(build), share_(piecesPerFrame) {}
  /// Counts one piece made this frame.
  void Spend() { ++spent_; }
  /// Whether this frame's pieces are made and the build is to wait for the next frame.
  bool Spent() const { return spent_ >= share_ && !build_.hurried(); }
  /// Whether the build is to wait for the next frame at the end of a stage, however little it made.
  bool EndsStage() const { return !build_.hurried(); }
  /// Starts a new frame's share.
  void Restart() { spent_ = 0; }

 private:
  const platform::SceneBuild& build_;
  int share_;
  int spent_ = 0;
};

}  // namespace content
