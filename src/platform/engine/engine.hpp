#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/app_event.hpp"
#include "platform/engine/asset_cache.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine_scheduler.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/time.hpp"
#include "platform/math/vector.hpp"

namespace platform {

/// Runs the objects of every loaded scene, one frame at a time, in this order:
/// physics steps (each: FixedUpdate, simulate, triggers) → Start of new
/// behaviours → Update → scheduled calls → resumed routines → LateUpdate →
/// draw → end-of-frame routines → deferred destruction → scene loading. While paused, only
/// Start, the Update and LateUpdate of runWhilePaused behaviours, draw, destruction and scene
/// loading run.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Runs one frame that covers `unscaledDeltaSeconds` of real time.
  void Frame(float unscaledDeltaSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  /// Pauses or resumes the game: while paused no game time passes, so no physics steps,
  /// scheduled calls or routines run, and only behaviours marked runWhilePaused get Update and
  /// LateUpdate; drawing, scene loading and destruction go on. Systems hear of each change.
  void SetPaused(bool paused);
  /// Whether the game is paused.
  bool paused() const { return paused_; }

  /// Asks the application to end after this frame (the window or headless loop stops).
  void RequestQuit() { quit_requested_ = true; }
  /// Whether something asked the application to end.
  bool quitRequested() const { return quit_requested_; }

  /// Hands a life event of the application to every system, then to every listener in the
  /// order they were added. The frame loop calls it between frames.
  void SendAppEvent(AppEvent event);
  /// Adds a listener of life events; the key removes it again.
  int AddAppEventListener(std::function<void(AppEvent)> listener);
  void RemoveAppEventListener(int key);

  /// Render-quality level 0..5 (out-of-range values are clamped).
  int qualityLevel() const { return quality_level_; }
  void SetQualityLevel(int level);

  /// Creates an empty active object in the active scene (or under `parent`).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Makes a copy of a template; its objects wake once the whole tree is built.
  GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
  /// Makes a copy of a template at a world position and rotation.
  GameObject* Instantiate(const Template& source, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);

  /// Destroys an object and its descendants: every reference to them reads as
  /// nothing at once; OnDisable / OnDestroy run and memory goes at the end of the frame.
  void Destroy(GameObject* object);
  /// Destroys an object after `delay` seconds of game time.
  void Destroy(GameObject* object, float delay);
  /// Destroys one component at the end of the frame (the transform cannot be destroyed).
  void Destroy(Component* component);
  /// Keeps a root object (and its tree) alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// The first active object with that name, or path of names ("Root/Child"), or nullptr.
  GameObject* Find(std::string_view nameOrPath) const;
  /// The first active object with that tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  /// Every active object with that tag, in scene order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  /// The first component of type T on an object active in the hierarchy (or any, when asked).
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& object) {
          found = object.GetComponent<T>();
          return found == nullptr;
        },
        includeInactive);
    return found;
  }

  /// Every component of type T on objects active in the hierarchy (or any, when asked).
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachObject(
        [&](GameObject& object) {
          for (T* t : object.GetComponents<T>()) found.push_back(t);
          return true;
        },
        includeInactive);
    return found;
  }

  /// Visits every object of every loaded scene depth first, in scene order, until
  /// `visit` returns false. Destroyed objects are skipped.
  void ForEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = false) const;

  SceneManager& scenes() { return *scenes_; }
  AssetCache& assets() { return assets_; }
  const AssetCache& assets() const { return assets_; }
  TemplateRegistry& templates() { return templates_; }
  RoutineScheduler& routines() { return routines_; }
  /// The clock values routines are scheduled by.
  RoutineClock routineClock() const { return {time_.frameCount, time_.time, time_.unscaledTime}; }

  /// Registers a system driven by the frame loop; it must outlive the engine or be removed.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  /// Number of objects alive (not destroyed).
  std::size_t objectCount() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;

  // The lists of behaviours that get a hook every frame. Removal leaves a hole
  // that is closed after the pass, so iteration order stays the order of entry.
  struct HookList {
    std::vector<Behaviour*> items;
    bool has_holes = false;
    int Add(Behaviour* behaviour);
    void Remove(int& slot);
    void Compact(int Behaviour::*slot_member);
  };

  // The walks over a tree visit the children an object had when its turn came, even when a
  // hook reparents or adds children meanwhile. Those lists are copied onto one shared stack
  // (`walk_`) rather than into a new vector per object; nested walks stack above.
  struct WalkFrame {
    WalkFrame(std::vector<Transform*>& stack, const std::vector<Transform*>& children)
        : stack(stack), begin(stack.size()) {
      for (Transform* child : children) stack.push_back(child);
      end = stack.size();
    }
    ~WalkFrame() {
      while (stack.size() > begin) stack.pop_back();
    }
    WalkFrame(const WalkFrame&) = delete;
    WalkFrame& operator=(const WalkFrame&) = delete;
    std::vector<Transform*>& stack;
    std::size_t begin;
    std::size_t end;
  };

  struct ScheduledCall {
    Ref<Behaviour> target;
    std::string name;
    double due;
    double rate;  // < 0: once
  };

  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };

  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  GameObject* Build(const Template& source, Transform* parent, const Pose* pose);

  // Object life cycle.
  void AttachComponent(GameObject& object, Component& component);
  bool ActivationDeferred(const GameObject& object) const;
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component, bool stopRoutines);
  void HierarchyActivated(GameObject& object);
  void HierarchyDeactivated(GameObject& object);
  void WakeTree(GameObject& root);
  void FlushDeferred();
  void BehaviourEnabled(Behaviour& behaviour);
  void BehaviourDisabled(Behaviour& behaviour);
  void Register(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  void MarkTreeDestroyed(GameObject& object);
  void DestroyPending();
  void DestroyNow(GameObject& object);
  void ReleaseTree(GameObject& object);
  void AddRoot(GameObject& object, Scene& scene);
  void RemoveRoot(GameObject& object);
  Scene& TargetScene();

  // Frame phases.
  void RunStarts();
  void RunFixedStep();
  void RunScheduledCalls();

  Time time_;
  int quality_level_ = 2;
  std::unique_ptr<SceneManager> scenes_;
  AssetCache assets_;
  TemplateRegistry templates_;
  RoutineScheduler routines_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::pair<int, std::function<void(AppEvent)>>> app_listeners_;
  int last_app_listener_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t live_objects_ = 0;
  HookList update_;
  HookList late_update_;
  HookList fixed_update_;
  std::vector<Ref<Behaviour>> start_queue_;
  std::vector<Ref<Component>> deferred_;
  std::vector<Transform*> walk_;
  int construction_depth_ = 0;
  std::vector<GameObject*> destroy_queue_;
  std::vector<Component*> component_destroy_queue_;
  std::vector<ScheduledCall> scheduled_calls_;
  std::vector<DelayedDestroy> delayed_destroys_;
  bool tearing_down_ = false;
  bool paused_ = false;
  bool quit_requested_ = false;
};

}  // namespace platform
