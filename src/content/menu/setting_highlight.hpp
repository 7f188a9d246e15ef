#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/image.hpp"

namespace content {

/// Marks the button of the stored choice of one setting: each frame the button whose value
/// equals the profile string under `key` (`fallback` when absent or empty) gets `chosen`,
/// the others `normal`.
class SettingHighlight : public platform::Behaviour {
 public:
  std::string key;
  std::string fallback;
  platform::Color normal{1.0f};
  platform::Color chosen{1.0f};
  /// The value each button stores, with the button's background.
  std::vector<std::pair<std::string, platform::Ref<platform::ui::Image>>> options;

  void Update() override;
};

}  // namespace content
