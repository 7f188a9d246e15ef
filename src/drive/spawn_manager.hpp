#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class GameManager;

/// On the player's vehicle: remembers the last tile-end sensor passed and starts the
/// next-tile prompt of the drive controller.
class SpawnManager : public platform::Behaviour {
 public:
  std::string currentScene;
  std::string nextScene;
  /// The last sensor object entered.
  platform::Ref<platform::GameObject> Tanda;
  int sensorID = 0;
  platform::Ref<GameManager> gameManager;
  /// A sensor was passed aboard a ferry: its prompt comes once the vehicle is off.
  bool promptWaiting = false;

  /// Finds the drive controller on the object tagged "GameController".
  void Start() override;
  /// A trigger tagged "Sensor" counts as a sensor passed; other tags are ignored.
  void OnTriggerEnter(platform::Collider& other) override;
  /// Takes the sensor's data and launches the prompt (what passing a sensor does).
  void SensorPassed(platform::GameObject& sensor);
  /// Shows a prompt that waited for the ferry to land.
  void Update() override;
};

}  // namespace game
