#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/math/random.hpp"
#include "platform/math/vector.hpp"

namespace game {

/// A prop that stands about switching between idle animations: every 3 to 5 seconds it
/// cross-fades its animator to a state picked from `animNames`. Its random numbers come from
/// `seed` (set by the builder), never the clock. A prop with no names is skipped with a warning.
class IdleAnimController : public platform::Behaviour {
 public:
  float timer = 0.0f;
  std::vector<std::string> animNames;
  std::uint64_t seed = 1;

  /// Cross-fades to `animName` over a tenth of its length, from a random point of its cycle.
  void SetAnimClip(const std::string& animName);
  /// Turns to face `target` horizontally.
  void SetTarget(const platform::Vec3& target);

  void Awake() override;
  void Update() override;

 protected:
  /// The class name for the log.
  virtual const char* kind() const = 0;

 private:
  void PickNext();
  platform::Random random_{1};
  bool skipped_ = false;
};

class CattleController final : public IdleAnimController {
  const char* kind() const override { return "CattleController"; }
};
class ChickenController final : public IdleAnimController {
  const char* kind() const override { return "ChickenController"; }
};
class GoatController final : public IdleAnimController {
  const char* kind() const override { return "GoatController"; }
};
class PeopleController final : public IdleAnimController {
  const char* kind() const override { return "PeopleController"; }
};

}  // namespace game
