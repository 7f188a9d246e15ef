#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/math/vector.hpp"

namespace game {

class CarAIController;
class GameManager;

/// A traffic spawner: owns one road's path points, builds one, two or four lanes beside them,
/// and keeps the road around the player populated with cars from the pools "Car1" … "Car15":
/// once within 300 units when it starts, then every few seconds in the ring 300 to 400 away.
class TrafficManager : public platform::Behaviour {
 public:
  int numberOfWays = 2;
  float lineSpacing = 2.0f;
  bool loopPath = false;
  std::vector<platform::Ref<platform::GameObject>> pathPoint;
  std::array<int, 2> pointLength{0, 0};
  std::vector<bool> _forward;
  /// points[lane][lane point]: N + 2 points per lane, the first and last repeated.
  std::vector<std::vector<platform::Vec3>> points;
  int layerMask = 0x8000;
  platform::Ref<GameManager> gameManager;
  std::array<std::string, 15> PoolLabels{"Car1", "Car2",  "Car3",  "Car4",  "Car5",  "Car6",  "Car7", "Car8",
                                         "Car9", "Car10", "Car11", "Car12", "Car13", "Car14", "Car15"};
  platform::Ref<platform::GameObject> player;
  float spawnPeriod = 4.0f;

  platform::Vec3 getNextPoint(int w, int index) const;
  platform::Vec3 getStartPoint(int w) const;
  int getPointsTotal(int w) const;
  /// Builds the lanes from the path points (drawing is the editor's and is not done here).
  void DrawCurved(bool withDraw);
  /// The initial population pass (within 300 units of the player).
  void SpawnAwal();
  /// One periodic pass (the ring 300 to 400 units from the player).
  void SpawnTraffic();
  static void CarInitialize(CarAIController& driver);
  static void CarInitializeSlow(CarAIController& driver);
  /// Whether lane `w` drives towards increasing lane-point indices under the current lane side.
  bool LaneForward(int w) const;
  /// The lanes that have points: 1, 2 or 4 of a count of 1, 2 or 4; 3 of 3; 4 of five or more.
  int builtLanes() const { return built_lanes_; }
  /// The direction a car at lane point j faces: towards the next point along its way that
  /// differs from its own.
  platform::Vec3 LookDirection(int w, int j, bool forward) const;

  // Authoring.
  void AddWaypoint(platform::GameObject* obj);
  void CreateWaypoint(const platform::Vec3& position, const std::string& name);
  void Clean();

  void Awake() override;
  void OnEnable() override;

 private:
  platform::Routine Run();
  /// Whether the spawner's scene has finished loading.
  bool TileReady() const;
  void Pass(bool initial);
  void Place(int w, int j, float clearance);

  int built_lanes_ = 0;
};

}  // namespace game
