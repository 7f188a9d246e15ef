#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/async_operation.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"

namespace platform {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

/// Handed to a scene builder: the scene being built and a way to report progress.
class SceneBuild {
 public:
  SceneBuild(Engine& engine, Scene& scene, AsyncOperation& operation) : engine_(engine), scene_(scene), operation_(operation) {}
  Engine& engine() const { return engine_; }
  Scene& scene() const { return scene_; }
  /// Reports how far the build is, 0..1.
  void SetProgress(float progress);
  /// Whether the build is to finish without waiting for another frame (a replay holds it to the
  /// frame on which the recorded run finished it).
  bool hurried() const { return hurried_; }

 private:
  friend class SceneManager;
  Engine& engine_;
  Scene& scene_;
  AsyncOperation& operation_;
  bool hurried_ = false;
};

/// The frame on which a scene load finished, and the scene.
struct LoadCompletion {
  std::int64_t frame = 0;
  std::string scene;
};

/// Builds a scene's objects; it may `co_await NextFrame{}` between chunks so no frame stalls.
using SceneBuilder = std::function<Routine(SceneBuild&)>;

/// Wraps a builder that does all its work in one step.
SceneBuilder BuildAtOnce(std::function<void(SceneBuild&)> build);

/// Scenes registered by name, loaded replacing or additive, and unloaded, each
/// asynchronously and one at a time in the order asked. Objects of a scene wake
/// (Awake, OnEnable) when its build is complete; Start follows on the next frame.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Registers (or replaces) the builder of a scene name.
  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  /// Starts loading a scene; an unregistered name logs an error and gives a failed, done operation.
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts unloading a loaded scene (the first of that name); an unknown one gives a failed operation.
  std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name);

  /// The scene new objects go to.
  Scene* activeScene() const { return active_; }
  /// Makes a loaded scene the active one.
  bool SetActiveScene(Scene* scene);
  /// A loaded scene by name, or nullptr.
  Scene* GetSceneByName(std::string_view name) const;
  /// Loaded scenes, in load order (the scene kept across loads is not listed).
  std::vector<Scene*> loadedScenes() const;
  /// The scene whose objects survive every load.
  Scene& persistentScene();
  /// Every scene, loading ones included, in creation order.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  /// Moves a root object into another scene.
  void MoveGameObjectToScene(GameObject& object, Scene& scene);

  /// Called after a scene has finished loading (for example to checkpoint the profile).
  void AddLoadedListener(std::function<void(Scene&)> listener);

  /// Makes the next loads finish on these frames, in order (a replay of a recorded run): a build
  /// done sooner waits for its frame, one still running the frame before is hurried so that it
  /// finishes in its frame. A load that cannot keep its frame (or another scene than recorded)
  /// logs a warning once.
  void ForceCompletions(std::deque<LoadCompletion> completions);

  /// Advances the queue: called once per frame by the engine, after destruction.
  void Step();

 private:
  struct Request {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;
    Scene* scene = nullptr;
    std::unique_ptr<SceneBuild> build;
    SceneBuilder builder;
    RoutineHandle routine;
    bool started = false;
  };

  Scene* CreateScene(std::string name, SceneState state);
  void BeginLoad(Request& request);
  bool Held(const Request& request);
  void FinishLoad(Request& request);
  void Unload(Scene& scene);
  void RemoveScene(Scene& scene);

  Engine& engine_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::deque<Request> queue_;
  std::vector<std::function<void(Scene&)>> loaded_listeners_;
  std::uint32_t next_handle_ = 1;
  std::deque<LoadCompletion> forced_;
  bool forcing_ = false;
};

}  // namespace platform
