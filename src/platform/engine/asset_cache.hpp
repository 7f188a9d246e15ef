#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace platform {

/// Shared, reference-counted assets (materials, textures, clips, meshes) by name.
/// Every copy of a template holds the same asset, so a change to it shows everywhere.
class AssetCache {
 public:
  AssetCache() = default;
  // The lookup memo points into this cache's own map.
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  /// Stores an asset under a name, replacing any earlier one of the same type.
  template <typename T>
  void Add(std::string name, std::shared_ptr<T> asset) {
    assets_[Key{TypeKey<T>(), std::move(name)}] = std::move(asset);
  }

  /// The asset of that type and name, or nullptr.
  template <typename T>
  std::shared_ptr<T> Find(std::string_view name) const {
    const Entry* entry = Lookup(KeyView{TypeKey<T>(), name});
    return entry ? std::static_pointer_cast<T>(entry->second) : nullptr;
  }

  /// The asset of that type and name without taking a share of it (the cache keeps it as
  /// long as it lives), or nullptr. For lookups made every time a component comes and goes.
  template <typename T>
  T* Peek(std::string_view name) const {
    const Entry* entry = Lookup(KeyView{TypeKey<T>(), name});
    return entry ? static_cast<T*>(entry->second.get()) : nullptr;
  }

  /// The asset of that name, made by `create` the first time it is asked for.
  template <typename T>
  std::shared_ptr<T> GetOrCreate(std::string_view name, const std::function<std::shared_ptr<T>()>& create) {
    if (auto found = Find<T>(name)) return found;
    auto made = create();
    Add<T>(std::string(name), made);
    return made;
  }

  std::size_t size() const { return assets_.size(); }

 private:
  // One address per asset type: comparing it is cheaper than comparing type names, and the
  // per-frame lookups of the render and physics worlds go through here.
  template <typename T>
  static constexpr char kTypeKey = 0;
  template <typename T>
  static const void* TypeKey() {
    return &kTypeKey<std::remove_cv_t<T>>;
  }
  struct Key {
    const void* type;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  // Looks an entry up without making a string.
  struct KeyView {
    const void* type;
    std::string_view name;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.name) ^ (reinterpret_cast<std::uintptr_t>(k.type) * 0x9e3779b97f4a7c15ull);
    }
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.type, k.name}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.type, k.name}; }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a);
      const KeyView y = View(b);
      return x.type == y.type && x.name == y.name;
    }
  };
  using Map = std::unordered_map<Key, std::shared_ptr<void>, KeyHash, KeyEqual>;
  using Entry = Map::value_type;

  // A few shared worlds (render, physics) are looked up by every component that comes and
  // goes: the last entry found for a type is tried before the map. Entries are never erased,
  // so their addresses stay valid.
  const Entry* Lookup(const KeyView& key) const {
    const std::uint64_t mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.type)) * 0x9E3779B97F4A7C15ull;
    const Entry*& recent = recent_[mixed >> 61];
    if (recent && recent->first.type == key.type && recent->first.name == key.name) return recent;
    const auto it = assets_.find(key);
    if (it == assets_.end()) return nullptr;
    recent = &*it;
    return recent;
  }

  Map assets_;
  mutable std::array<const Entry*, 8> recent_{};  // by the top 3 bits of the mixed type key
};

}  // namespace platform
