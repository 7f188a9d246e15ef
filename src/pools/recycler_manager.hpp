#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "pools/recycle_bin.hpp"

namespace platform {
class Engine;
}

namespace Orvik {

/// The scene's registry of labelled pools. Labels match without regard to
/// case; a pool's place in `Pools` is its pool id.
class RecyclerManager : public platform::Behaviour {
 public:
  RecyclerManager() = default;
  explicit RecyclerManager(std::vector<RecycleBin> pools) : Pools(std::move(pools)) {}

  /// The registry of the current scene (searched for and cached), or nullptr with an error logged.
  static RecyclerManager* Instance(platform::Engine& engine);
  /// Hands out an object of the labelled pool at a pose, or nullptr.
  static platform::GameObject* Spawn(platform::Engine& engine, std::string_view Label, const platform::Vec3& Position,
                                     const platform::Quat& Rotation);
  /// The pool that handed out `obj`, or nullptr.
  static RecycleBin* GetRecycleBin(platform::GameObject* obj);

  /// Hands out an object of the labelled pool at a pose, or nullptr.
  platform::GameObject* GetByLabel(std::string_view PoolLabel, const platform::Vec3& Position, const platform::Quat& Rotation);
  /// Takes an object back into the pool that handed it out; other objects are left alone.
  void RecycleObject(platform::GameObject* obj);
  /// Pool id of a label (any letter case), or -1 with an error logged.
  int LabetoPoolid(std::string_view label) const;
  /// Pool id that handed out the object with that instance id, or -1.
  int IdinstanceToPoolid(std::uint64_t InstanceId) const;
  /// Whether one of the pools handed out the object with that instance id (idle or in use).
  bool IsOnPool(std::uint64_t instanceid) const;

  /// Registers the pools and starts their pre-warming.
  void Awake() override;
  /// Listens for low memory, on which the idle copies of every pool are destroyed (the pools
  /// make new ones when asked).
  void OnEnable() override;
  void OnDisable() override;
  /// Destroys the idle copies of every pool; returns how many.
  std::size_t FreeIdleCopies();

  std::vector<RecycleBin> Pools;

 private:
  static platform::Ref<RecyclerManager> _instance;

  std::unordered_map<std::uint64_t, int> InstanceidToPoolid;
  /// Labels match without regard to (ASCII) letter case; looked up without making a string.
  struct LabelHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view label) const;
  };
  struct LabelEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, int, LabelHash, LabelEqual> NameToPoolId;
  int app_listener_ = 0;
};

namespace ObjectPoolingExtentions {
/// Gives an object back to the pool that handed it out.
void Recycle(platform::GameObject* go);
/// Whether a pool handed out this object.
bool IsOnPool(platform::GameObject* go);
}  // namespace ObjectPoolingExtentions

}  // namespace Orvik
