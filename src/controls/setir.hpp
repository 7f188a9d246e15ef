#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_audit.hpp"
#include "platform/ui/rect_transform.hpp"

namespace game {

/// The on-screen steering wheel: a round image the player grabs and turns with one finger.
/// The wheel angle is process-wide (every widget shows and edits the same one), wound up to
/// `maxAngle` degrees either way; released, it springs back by `wheelFreeSpeed` degrees per
/// frame. Keys, the small arrow buttons and a gamepad stick can turn it too (see TurnToward).
class Setir : public platform::Behaviour, public platform::ui::TouchTarget {
 public:
  /// The wheel angle that means full lock, in degrees.
  static inline float maxAngle = 500.0f;
  /// The current wheel angle in degrees; positive is clockwise (steer right).
  static inline float wheelAngle = 0.0f;

  /// The wheel image that takes the touches and turns; empty: the image on this object.
  platform::Ref<platform::ui::Image> setir;
  float wheelFreeSpeed = 10.0f;
  float centerDeadZoneRadius = 5.0f;
  float defaultAlpha = 0.5f;
  float activeAlpha = 1.0f;
  bool Interactable = true;
  /// Degrees per second the wheel turns toward a target given by TurnToward.
  float keyTurnSpeed = 800.0f;

  platform::Ref<platform::ui::RectTransform> wheelRect;
  platform::Ref<platform::ui::CanvasGroup> canvasGroup;
  platform::Ref<platform::ui::EventTrigger> eventTrigger;
  float wheelTempAngle = 0.0f;
  float wheelNewAngle = 0.0f;
  bool isHold = false;
  platform::Vec2 wheelCenter{0.0f};
  platform::Vec2 touchPos{0.0f};

  /// The steering value: wheelAngle / maxAngle rounded to three decimals (ties to even).
  static float GetInput();
  /// wheelAngle rounded down to a whole degree.
  static int GetAngle();
  /// Whether a finger holds the wheel.
  bool isPressed() const { return isHold; }

  /// The unsigned angle in degrees (0..180) between straight up and `point` seen from `center`.
  static float TouchAngle(platform::Vec2 point, platform::Vec2 center);

  /// Turns the released wheel toward `target` × maxAngle (-1..1) at keyTurnSpeed, with no
  /// spring-back, until LetGo(); a finger on the wheel still wins.
  void TurnToward(float target);
  /// Holds the released wheel at `value` × maxAngle (-1..1) now, with no spring-back, until
  /// LetGo(): the keys' steering ramp sets the angle itself. A finger on the wheel still wins.
  void HoldAt(float value);
  /// Ends TurnToward and HoldAt: the wheel springs back as usual.
  void LetGo();
  /// Whether keys, buttons or a stick are turning the wheel now.
  bool isTurnedByControls() const { return turned_; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RecordCenter();
  void OnPointerDown(platform::ui::PointerEventData& data);
  void OnDrag(platform::ui::PointerEventData& data);
  void OnEndDrag(platform::ui::PointerEventData& data);
  void SetAlpha(float alpha);

  bool turned_ = false;
  float turn_target_ = 0.0f;
  int holder_ = -1;  // the pointer that holds the wheel while isHold
  platform::Vec2 center_screen_{0.0f};  // the window size wheelCenter was taken for
};

}  // namespace game
