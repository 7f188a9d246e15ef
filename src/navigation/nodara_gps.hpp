#pragma once

#include <cstdint>
#include <optional>

#include "navigation/nd_node.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class GameObject;
class LineRenderer;
}  // namespace platform

namespace game {

class GameManager;

/// The route guidance: asks the road graph for the way from the player's vehicle to the
/// destination city's spawn point and draws the latest answer as a line on the road that
/// starts at the vehicle. One request is out at a time; it asks again once that one is
/// answered and the vehicle has moved, or when another tile's graph has come in.
class NodaraGPS : public platform::Behaviour {
 public:
  platform::Ref<GameManager> gameManager;
  /// The player's vehicle (tagged "Player").
  platform::Ref<platform::GameObject> startPoint;
  /// The destination city's spawn point; none when "Destination" holds no slot word.
  platform::Ref<platform::GameObject> finishPoint;
  platform::Ref<platform::GameObject> Spawn1, Spawn2, Spawn3, Spawn4, Spawn5, Spawn6, Spawn7, Spawn8;
  /// The line on the GPS's own object.
  platform::Ref<platform::LineRenderer> lineRenderer;
  /// The latest answer; none until the first answer arrives (and again after a tile change).
  NdPath waypoints;

  /// How far (units) the vehicle moves before the way is asked again.
  float reaskDistance = 2.0f;
  /// How far above the road the line is drawn.
  float lineLift = 0.25f;
  /// How far the destination may lie from the answer's last node for the line to run on to
  /// it; farther, it lies on another tile and the line ends where this tile's road does.
  float endReach = 60.0f;

  /// Takes a path answer: nothing keeps the previous one (and logs once until one is found).
  void FindPathCallback(const NdPath& path);
  /// Whether a request is out, not yet answered.
  bool requestOutstanding() const { return outstanding_; }
  /// Requests made so far.
  std::uint64_t requestsMade() const { return requests_; }

  void Start() override;
  void Update() override;

 private:
  void Ask(const platform::Vec3& from, const platform::Vec3& to);
  void Answered(std::uint64_t request, platform::ObjectId graph, const NdPath& path);
  void DrawLine(const platform::Vec3& vehicle, const platform::Vec3& finish);

  bool outstanding_ = false;
  std::uint64_t requests_ = 0;
  /// Where the vehicle was when the way was last asked, and of which graph.
  std::optional<platform::Vec3> askedFrom_;
  platform::ObjectId askedGraph_;
  /// The graph whose answer `waypoints` holds.
  platform::ObjectId shownGraph_;
  bool notFound_ = false;
};

}  // namespace game
