#pragma once

// Menus without a mouse: one per scene. Each frame it finds the focus scope on top (that of the
// shown modal on top, if any, else the highest canvas's), keeps a
// focus on one of that scope's usable buttons, drawn as a ring round it, moves it to the nearest
// button in the direction of the arrow keys, d-pad or left stick, presses it on Submit and calls
// the scope's cancel on Cancel. It runs while the game is paused (a pause panel's buttons).

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"

namespace platform::ui {

class FocusNavigator : public Behaviour {
 public:
  /// Named buttons of the input bindings.
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  std::string upButton = "FocusUp";
  std::string downButton = "FocusDown";
  std::string leftButton = "FocusLeft";
  std::string rightButton = "FocusRight";
  /// Named axes that move the focus too (the left stick), past half way.
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  Color ringColor{1.0f, 0.85f, 0.2f, 1.0f};
  /// Ring width and its distance outside the button, canvas units.
  float ringWidth = 4.0f;
  float ringGap = 4.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The scope on top now, or nullptr.
  FocusScope* TopScope() const;
  /// The focused button, or nullptr.
  Button* focused() const { return focus_.get(); }
  /// Moves the focus to the nearest usable button of the top scope in `direction` (y up).
  void Move(Vec2 direction);

 private:
  Vec2 HeldDirection() const;
  /// Finds the scope on top and keeps the focus on one of its buttons.
  FocusScope* Track();
  void KeepFocus(FocusScope* scope);
  void ShowRing();

  Ref<FocusScope> scope_;
  Ref<Button> focus_;
  Ref<GameObject> ring_;
  Vec2 held_{0.0f};
};

}  // namespace platform::ui
