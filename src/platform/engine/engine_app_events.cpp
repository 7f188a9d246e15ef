// The application's life events, handed on to listeners and systems.
#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace platform {

std::string_view AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::Background: return "background";
    case AppEvent::Foreground: return "foreground";
    case AppEvent::LowMemory: return "low memory";
    case AppEvent::Terminating: return "terminating";
  }
  return "unknown";
}

int Engine::AddAppEventListener(std::function<void(AppEvent)> listener) {
  const int key = ++last_app_listener_;
  app_listeners_.emplace_back(key, std::move(listener));
  return key;
}

void Engine::RemoveAppEventListener(int key) {
  std::erase_if(app_listeners_, [key](const auto& entry) { return entry.first == key; });
}

void Engine::SendAppEvent(AppEvent event) {
  Log::Info("Application event: {}", AppEventName(event));
  for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) system->OnAppEvent(event);
  // A listener may add or remove listeners (a panel it opens, a component it destroys): each one
  // in the list as it was is called only while it is still there.
  std::vector<int> keys;
  for (const auto& entry : app_listeners_) keys.push_back(entry.first);
  for (const int key : keys) {
    const auto it = std::find_if(app_listeners_.begin(), app_listeners_.end(), [key](const auto& e) { return e.first == key; });
    if (it == app_listeners_.end()) continue;
    const std::function<void(AppEvent)> listener = it->second;
    listener(event);
  }
}

}  // namespace platform
