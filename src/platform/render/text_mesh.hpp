#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace platform {

/// Where a 3D text sits relative to its object's position.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Text drawn in the world (signs, city boards), in the object's x-y plane, readable
/// from in front of it (looking along its forward axis).
class TextMesh : public Behaviour {
 public:
  std::string text;
  /// Height of a line in world units.
  float characterSize = 1.0f;
  Color color{1.0f};
  TextAnchor anchor = TextAnchor::MiddleCenter;

  /// Lists the text for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  int registry_slot_ = -1;
};

}  // namespace platform
