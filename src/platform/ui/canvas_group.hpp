#pragma once

// A group of controls with a common alpha: everything below the object is drawn with its
// alpha multiplied in. At alpha 0 (or with blocksRaycasts off) the group's controls take no
// pointer input; with interactable off its buttons, sliders and toggles do not react.

#include "platform/engine/behaviour.hpp"

namespace platform::ui {

class CanvasGroup : public Behaviour {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;

  /// The group's alpha, 0..1.
  float alpha() const { return alpha_; }
  /// Sets the alpha, kept within 0..1 (NaN reads as 0).
  void SetAlpha(float alpha);

 private:
  float alpha_ = 1.0f;
};

}  // namespace platform::ui
