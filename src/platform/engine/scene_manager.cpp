/*
 * Queues scene loads and unloads and works through them from the front each time Step runs.
 * LoadAsync and UnloadAsync only check a request and append it; the caller keeps a shared
 * operation on which the outcome is recorded. Step starts a load's builder as a routine, waits in
 * Held until it has ended or a replay lets it go, and then has FinishLoad wake the objects. The
 * scenes are owned by scenes_, while active_, persistent_ and the requests hold plain pointers to
 * them, so RemoveScene repoints active_ before it frees one.
 */
#include "platform/engine/scene_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace platform {

void SceneBuild::SetProgress(float progress) { operation_.progress_ = std::clamp(progress, 0.0f, 1.0f); }

SceneBuilder BuildAtOnce(std::function<void(SceneBuild&)> build) {
  // The coroutine reads build from this closure, not from its own frame, so the SceneBuilder
  // holding the closure must outlive the routine; Request::builder sees to that.
  return [build = std::move(build)](SceneBuild& scene) -> Routine {
    build(scene);
    co_return;
  };
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // There is an active, loaded scene from the start, so objects have somewhere to go before the
  // first load.
  active_ = CreateScene("Untitled", SceneState::Loaded);
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::CreateScene(std::string name, SceneState state) {
  // Scenes are held by pointer, so the address returned here stays valid while the vector grows,
  // until RemoveScene erases the entry.
  scenes_.push_back(std::make_unique<Scene>(std::move(name), next_handle_++));
  scenes_.back()->state_ = state;
  return scenes_.back().get();
}

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.contains(std::string(name)); }

namespace {

std::shared_ptr<AsyncOperation> FailedOperation() {
  // Done at once, so a caller waiting for it never hangs.
  return std::make_shared<AsyncOperation>();
}

}  // namespace

// Nothing is built here: the request waits for Step, and a failure is reported through the
// operation rather than by a null result.
std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
    operation->done_ = true;
    operation->failed_ = true;
    return operation;
  }
  Request request;
  request.kind = Request::Kind::Load;
  request.name = std::string(name);
  request.mode = mode;
  request.operation = operation;
  queue_.push_back(std::move(request));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(std::string_view name) {
  auto operation = FailedOperation();
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    Log::Warning("Scene '{}' is not loaded and cannot be unloaded", name);
    operation->done_ = operation->failed_ = true;
    return operation;
  }
  // The persistent scene is not counted. Requests already queued are not counted either, so with
  // two scenes loaded both can be accepted for unloading; RemoveScene copes with the last one
  // going.
  if (loadedScenes().size() <= 1) {
    Log::Warning("Scene '{}' is the only loaded scene and cannot be unloaded", name);
    operation->done_ = operation->failed_ = true;
    return operation;
  }
  Request request;
  request.kind = Request::Kind::Unload;
  request.name = std::string(name);
  request.operation = operation;
  // The pointer fixes which scene is meant, since several loaded scenes may share a name.
  request.scene = scene;
  queue_.push_back(std::move(request));
  return operation;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // A refused scene leaves active_ as it was; one still loading cannot be chosen until FinishLoad
  // marks it loaded.
  if (!scene || scene == persistent_ || !scene->isLoaded()) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene.get() != persistent_ && scene->isLoaded() && scene->name() == name) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) {
    if (scene.get() != persistent_ && scene->isLoaded()) loaded.push_back(scene.get());
  }
  return loaded;
}

Scene& SceneManager::persistentScene() {
  // Made on first use. Because loadedScenes leaves it out, a Single load never unloads it.
  if (!persistent_) persistent_ = CreateScene("DontDestroyOnLoad", SceneState::Loaded);
  return *persistent_;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  if (object.transform().parent()) {
    Log::Warning("Only root objects can move to another scene; '{}' has a parent", object.name());
    return;
  }
  if (object.scene() == &scene) return;
  engine_.RemoveRoot(object);
  engine_.AddRoot(object, scene);
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
  loaded_listeners_.push_back(std::move(listener));
}

void SceneManager::ForceCompletions(std::deque<LoadCompletion> completions) {
  forced_ = std::move(completions);
  forcing_ = true;
}

void SceneManager::BeginLoad(Request& request) {
  request.started = true;
  request.scene = CreateScene(request.name, SceneState::Loading);
  request.build = std::make_unique<SceneBuild>(engine_, *request.scene, *request.operation);
  // A load recorded as finished in the frame it began runs through in its first step.
  if (forcing_ && !forced_.empty() && forced_.front().frame <= engine_.time().frameCount) request.build->hurried_ = true;
  // The builder is copied so that it lives as long as its routine.
  request.builder = builders_[request.name];
  // Start runs the first step at once, so a builder that never waits has already ended when Step
  // calls Held, and its load can finish in the same call. Passing the scene directs objects
  // created by the routine into it.
  request.routine = engine_.routines().Start(request.builder(*request.build), nullptr, engine_.routineClock(), request.scene);
}

void SceneManager::FinishLoad(Request& request) {
  Scene& scene = *request.scene;
  if (request.mode == LoadSceneMode::Single) {
    // The new scene becomes active before the old ones go, so RemoveScene hands it any roots left
    // over in them. It is still marked as loading, so loadedScenes does not list it yet.
    active_ = &scene;
    for (Scene* old : loadedScenes()) {
      if (old != &scene) Unload(*old);
    }
  }
  scene.state_ = SceneState::Loaded;
  request.operation->progress_ = 1.0f;
  request.operation->done_ = true;
  // Scene state and operation already read as finished when objects wake. The roots are copied
  // because waking code may add or remove some, and the listeners below are copied for the same
  // reason.
  for (GameObject* root : std::vector<GameObject*>(scene.roots_)) engine_.WakeTree(*root);
  engine_.FlushDeferred();
  for (const auto& listener : std::vector<std::function<void(Scene&)>>(loaded_listeners_)) listener(scene);
}

void SceneManager::Unload(Scene& scene) {
  // Changing the state first hides the scene from loadedScenes, GetSceneByName and SetActiveScene
  // while its objects are being destroyed.
  scene.state_ = SceneState::Unloading;
  for (GameObject* root : std::vector<GameObject*>(scene.roots_)) engine_.Destroy(root);
  // This has to come before RemoveScene, which takes whatever is still in roots_ for objects moved
  // in and passes them on.
  engine_.DestroyPending();
  RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene& scene) {
  if (!scene.roots_.empty()) {
    // Objects moved in while it was unloading go to the active scene instead.
    Scene* fallback = active_ != &scene ? active_ : nullptr;
    // Reached with no fallback only when the scene going away is the active one; the oldest other
    // loaded scene is then used.
    for (Scene* s : loadedScenes()) {
      if (!fallback && s != &scene) fallback = s;
    }
    if (fallback) {
      for (GameObject* root : std::vector<GameObject*>(scene.roots_)) engine_.AddRoot(*root, *fallback);
    }
    scene.roots_.clear();
  }
  if (active_ == &scene) {
    const auto loaded = loadedScenes();
    active_ = nullptr;
    for (Scene* s : loaded) {
      if (s != &scene) {
        active_ = s;
        break;
      }
    }
    // Keeps active_ from staying null. If A and B are both unloaded, removing A makes B active,
    // and removing B finds nothing left and creates an empty scene.
    if (!active_) active_ = CreateScene("Untitled", SceneState::Loaded);
  }
  std::erase_if(scenes_, [&scene](const auto& owned) { return owned.get() == &scene; });
}

// Whether the load at the front waits: its build runs on, or a replay holds it to a later frame.
bool SceneManager::Held(const Request& request) {
  const bool running = engine_.routines().IsRunning(request.routine);
  if (!forcing_) return running;
  const std::int64_t now = engine_.time().frameCount;
  if (forced_.empty()) {
    Log::Warning("Replay: the recorded run finished no more loads, yet '{}' finished on frame {}", request.name, now);
    forcing_ = false;
    return running;
  }
  const LoadCompletion& due = forced_.front();
  if (running) {
    // Its next step, in the next frame's routines, is to run through to the end.
    if (due.frame <= now + 1) request.build->hurried_ = true;
    return true;
  }
  // A build that ended on frame 7 but is due on frame 10 is held on 7, 8 and 9. One that ends on
  // frame 12 is let through with the warning below, and its entry is used up all the same.
  if (now < due.frame) return true;
  if (due.frame != now || due.scene != request.name) {
    Log::Warning("Replay: '{}' finished on frame {}; the recorded run finished '{}' on frame {}", request.name, now,
                 due.scene, due.frame);
  }
  forced_.pop_front();
  return false;
}

void SceneManager::Step() {
  while (!queue_.empty()) {
    // Callbacks run below may queue more requests. Appending to a deque leaves this reference
    // valid, and the request is popped only once its work is done.
    Request& request = queue_.front();
    if (request.kind == Request::Kind::Unload) {
      // An earlier request may have removed the scene, so its pointer is only compared with the
      // owned ones and not followed until found.
      const bool present = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) {
        return s.get() == request.scene && s->isLoaded();
      });
      if (present) {
        Unload(*request.scene);
        request.operation->progress_ = 1.0f;
      } else {
        request.operation->failed_ = true;
      }
      request.operation->done_ = true;
      queue_.pop_front();
      // Unloads do not end the step: several in a row, and a load after them, are handled in one
      // call.
      continue;
    }
    if (!request.started) BeginLoad(request);
    if (Held(request)) return;
    FinishLoad(request);
    queue_.pop_front();
    return;  // one completed load per frame
  }
}

}  // namespace platform
