#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class Engine;
class GameObject;

/// A template (prefab): a named builder that assembles a fresh object tree each time
/// a copy is made. Copies share assets, never components.
struct Template {
  std::string name;
  std::function<GameObject*(Engine&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Templates by name, for content that refers to them by name.
class TemplateRegistry {
 public:
  /// Registers (or replaces) a template under its name.
  void Register(Template entry) { templates_[entry.name] = std::move(entry); }
  /// The template of that name, or nullptr.
  const Template* Find(std::string_view name) const {
    const auto it = templates_.find(std::string(name));
    return it == templates_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<std::string, Template> templates_;
};

}  // namespace platform
