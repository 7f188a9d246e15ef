#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// A diagnostics label: the device's total memory in megabytes, written at creation.
class MemoriManager : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> memoriText;

  void Awake() override;
  /// Total system memory in megabytes (0 when the system does not say).
  static long long SystemMemoryMegabytes();
};

}  // namespace game
