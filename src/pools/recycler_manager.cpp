/*
 * Maps labels to object pools and remembers which pool each handed-out object came from. Awake
 * fills NameToPoolId; GetByLabel spawns through that table and records the object's instance id in
 * InstanceidToPoolid, which RecycleObject, GetRecycleBin and IsOnPool read back. Both tables hold
 * indices into Pools, so reordering or erasing pools after Awake would lead labels and objects to
 * the wrong pool. The static entry points find the registry through Instance first.
 */
#include "pools/recycler_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace Orvik {

platform::Ref<RecyclerManager> RecyclerManager::_instance;

namespace {

// Labels are matched without regard to (ASCII) letter case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Must fold case exactly as LabelEqual does: "Bus" and "bUS" compare equal, so they have to hash
// alike or a lookup would miss.
std::size_t RecyclerManager::LabelHash::operator()(std::string_view label) const {
  std::size_t hash = 14695981039346656037ull;  // FNV-1a over the lower-case letters
  // The cast to unsigned char keeps bytes above 127 from being sign-extended into the hash.
  for (char c : label) hash = (hash ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ull;
  return hash;
}

bool RecyclerManager::LabelEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  }
  return true;
}

void RecyclerManager::OnEnable() {
  // The listener holds a Ref rather than a bare this, so an event that finds the registry gone is
  // ignored.
  const platform::Ref<RecyclerManager> self = this;
  app_listener_ = engine().AddAppEventListener([self](platform::AppEvent event) {
    if (event != platform::AppEvent::LowMemory || !self) return;
    const std::size_t freed = self->FreeIdleCopies();
    platform::Log::Info("Low memory: {} idle pooled copies destroyed", freed);
  });
}

void RecyclerManager::OnDisable() {
  if (app_listener_) engine().RemoveAppEventListener(app_listener_);
  // Zero means no listener, so a second disable removes nothing.
  app_listener_ = 0;
}

std::size_t RecyclerManager::FreeIdleCopies() {
  std::size_t freed = 0;
  for (RecycleBin& pool : Pools) {
    // Counted before the clear, which empties the stack.
    freed += pool.LiveIdleCount();
    pool.ClearRecycleBin(true);
  }
  return freed;
}

void RecyclerManager::Awake() {
  // Drops the cached registry, so the next Instance call searches the scene again.
  _instance = nullptr;
  for (std::size_t i = 0; i < Pools.size(); ++i) {
    RecycleBin& pool = Pools[i];
    if (pool.label.empty()) {
      platform::Log::Warning("[RecyclerManager] Empty label detected, please specify a label for your Pools");
      continue;
    }
    const std::string key = Lower(pool.label);
    if (NameToPoolId.count(key) != 0) {
      platform::Log::Warning(
          "[RecyclerManager] Duplicated label detected ({}). Please provide diferent label names in your pools, "
          "duplicated pool will be ignored.",
          pool.label);
      continue;
    }
    // The id is the index in Pools, skipped entries included: with labels "Coin", "" and "COIN",
    // only "coin" is registered, as 0, and a fourth pool "Gem" still gets 3.
    NameToPoolId.emplace(key, static_cast<int>(i));
    pool.InitPool(*this, i);
  }
}

RecyclerManager* RecyclerManager::Instance(platform::Engine& engine) {
  RecyclerManager* current = _instance.get();
  // The cache is static, so a registry belonging to another engine is passed over and the scene
  // searched.
  if (current && &current->engine() == &engine) return current;
  current = engine.FindObjectOfType<RecyclerManager>();
  // A failed search leaves the cache null, so the next call searches and logs again.
  _instance = current;
  if (!current) platform::Log::Error("No RecyclerManager instance found in the scene");
  return current;
}

platform::GameObject* RecyclerManager::Spawn(platform::Engine& engine, std::string_view Label,
                                             const platform::Vec3& Position, const platform::Quat& Rotation) {
  RecyclerManager* registry = Instance(engine);
  return registry ? registry->GetByLabel(Label, Position, Rotation) : nullptr;
}

RecycleBin* RecyclerManager::GetRecycleBin(platform::GameObject* obj) {
  if (!obj || obj->destroyed()) return nullptr;
  RecyclerManager* registry = Instance(obj->engine());
  if (!registry) return nullptr;
  const int id = registry->IdinstanceToPoolid(obj->instanceId());
  // Points into the Pools vector, so it dangles once that vector reallocates.
  return id < 0 ? nullptr : &registry->Pools[static_cast<std::size_t>(id)];
}

platform::GameObject* RecyclerManager::GetByLabel(std::string_view PoolLabel, const platform::Vec3& Position,
                                                  const platform::Quat& Rotation) {
  const auto it = NameToPoolId.find(PoolLabel);
  // Only an unknown label reaches LabetoPoolid, which logs the error and gives -1.
  const int id = it != NameToPoolId.end() ? it->second : LabetoPoolid(PoolLabel);
  if (id < 0) return nullptr;
  platform::GameObject* obj = Pools[static_cast<std::size_t>(id)].Spawn(Position, Rotation);
  // A copy handed out again already has its entry, which try_emplace leaves as it is.
  if (obj) InstanceidToPoolid.try_emplace(obj->instanceId(), id);
  return obj;
}

void RecyclerManager::RecycleObject(platform::GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  // Only GetByLabel records ids, so an object spawned directly from a RecycleBin is unknown here
  // and stays as it is.
  const int id = IdinstanceToPoolid(obj->instanceId());
  if (id >= 0) Pools[static_cast<std::size_t>(id)].Recycle(obj);
}

int RecyclerManager::LabetoPoolid(std::string_view label) const {
  const auto it = NameToPoolId.find(label);
  if (it != NameToPoolId.end()) return it->second;
  platform::Log::Error("Trying to get a Pool with label: '{}' That doesn't exists!", Lower(label));
  return -1;
}

int RecyclerManager::IdinstanceToPoolid(std::uint64_t InstanceId) const {
  const auto it = InstanceidToPoolid.find(InstanceId);
  return it == InstanceidToPoolid.end() ? -1 : it->second;
}

bool RecyclerManager::IsOnPool(std::uint64_t instanceid) const {
  const int id = IdinstanceToPoolid(instanceid);
  return id >= 0 && static_cast<std::size_t>(id) < Pools.size();
}

namespace ObjectPoolingExtentions {

void Recycle(platform::GameObject* go) {
  if (!go || go->destroyed()) return;
  if (RecyclerManager* registry = RecyclerManager::Instance(go->engine())) registry->RecycleObject(go);
}

bool IsOnPool(platform::GameObject* go) {
  if (!go || go->destroyed()) return false;
  RecyclerManager* registry = RecyclerManager::Instance(go->engine());
  return registry && registry->IsOnPool(go->instanceId());
}

}  // namespace ObjectPoolingExtentions

}  // namespace Orvik
