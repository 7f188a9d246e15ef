#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace platform {

/// Shared, reference-counted assets (materials, textures, clips, meshes) by name.
/// Every copy of a template holds the same asset, so a change to it shows everywhere.
class AssetCache {
 public:
  /// Stores an asset under a name, replacing any earlier one of the same type.
  template <typename T>
  void Add(std::string name, std::shared_ptr<T> asset) {
    assets_[Key{std::type_index(typeid(T)), std::move(name)}] = std::move(asset);
  }

  /// The asset of that type and name, or nullptr.
  template <typename T>
  std::shared_ptr<T> Find(std::string_view name) const {
    const auto it = assets_.find(Key{std::type_index(typeid(T)), std::string(name)});
    return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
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
  struct Key {
    std::type_index type;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>{}(k.name) ^ (k.type.hash_code() * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Key, std::shared_ptr<void>, KeyHash> assets_;
};

}  // namespace platform
