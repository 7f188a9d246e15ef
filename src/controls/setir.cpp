/*
 * Turns finger movement, or a target set by other controls, into one shared wheel angle and
 * rotates the image to match. Pointer handlers only record who holds the wheel and where; Update
 * does the turning once per frame. A holding finger comes first, then a target from TurnToward or
 * HoldAt, and with neither the wheel springs back to 0. Touch angles are measured from a stored
 * centre in window pixels, which must be taken again when the window size changes.
 */
#include "controls/setir.hpp"

#include <algorithm>
#include <cmath>

#include "controls/car_input.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_layout.hpp"
#include "platform/ui/screen.hpp"

namespace game {

namespace ui = platform::ui;

float Setir::GetInput() {
  // Thousandths, rounded half to even; multiplied before dividing so 250 / 500 is exactly 0.5.
  const double a = static_cast<double>(wheelAngle) * 1000.0 / static_cast<double>(maxAngle);
  // A maxAngle of 0 gives infinity or NaN here, which reads as no steering.
  if (!std::isfinite(a)) return 0.0f;
  double r = std::floor(a);
  const double rest = a - r;
  // An exact half goes to the even neighbour: 0.5 becomes 0, 1.5 becomes 2, and -0.5 (floor -1,
  // odd) becomes 0.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<float>(r / 1000.0);
}

int Setir::GetAngle() { return static_cast<int>(std::floor(wheelAngle)); }

float Setir::TouchAngle(platform::Vec2 point, platform::Vec2 center) {
  const platform::Vec2 v = point - center;
  const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
  // A point on the centre has no direction, and dividing by its length would fail.
  if (length < 1e-15) return 0.0f;
  // Rounding could push the ratio just past 1, where acos gives NaN.
  const double cosine = std::clamp(static_cast<double>(v.y) / length, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 57.29578);
}

void Setir::TurnToward(float target) {
  turned_ = true;
  turn_target_ = std::isfinite(target) ? std::clamp(target, -1.0f, 1.0f) : 0.0f;
}

void Setir::HoldAt(float value) {
  TurnToward(value);
  // While a finger holds the wheel only the target is stored; it takes effect in Update after
  // release if LetGo hasn't been called.
  if (!isHold) wheelAngle = turn_target_ * maxAngle;
}

void Setir::LetGo() { turned_ = false; }

void Setir::Awake() {
  if (!setir) setir = GetComponent<ui::Image>();
  ui::Image* image = setir.get();
  if (!image) {
    platform::Log::Warning("Steering wheel '{}' has no wheel image; it stays still", name());
    return;
  }
  platform::GameObject& object = image->gameObject();
  wheelRect = object.GetComponent<ui::RectTransform>();
  canvasGroup = object.GetComponent<ui::CanvasGroup>();
  if (!canvasGroup) canvasGroup = object.AddComponent<ui::CanvasGroup>();
  RecordCenter();
  SetAlpha(defaultAlpha);
  eventTrigger = object.GetComponent<ui::EventTrigger>();
  if (!eventTrigger) eventTrigger = object.AddComponent<ui::EventTrigger>();
  const platform::Ref<Setir> self(this);
  eventTrigger->AddListener(ui::PointerEventKind::kPointerDown, [self](ui::PointerEventData& d) {
    if (Setir* wheel = self.get()) wheel->OnPointerDown(d);
  });
  eventTrigger->AddListener(ui::PointerEventKind::kDrag, [self](ui::PointerEventData& d) {
    if (Setir* wheel = self.get()) wheel->OnDrag(d);
  });
  eventTrigger->AddListener(ui::PointerEventKind::kEndDrag, [self](ui::PointerEventData& d) {
    if (Setir* wheel = self.get()) wheel->OnEndDrag(d);
  });
  // A tap that never dragged lets go too; otherwise the wheel would stay held, frozen at its angle.
  eventTrigger->AddListener(ui::PointerEventKind::kPointerUp, [self](ui::PointerEventData& d) {
    if (Setir* wheel = self.get()) wheel->OnEndDrag(d);
  });
}

// The centre in window pixels. Taken at creation; taken again only when the window changed
// size or the wheel had not been laid out yet, so a resized window keeps the wheel usable.
void Setir::RecordCenter() {
  ui::RectTransform* rect = wheelRect.get();
  if (!rect) return;
  ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>();
  if (!canvas) return;
  const platform::Vec2 screen = ui::Screen::Size();
  // The layout is computed first, because the centre read next comes from it.
  ui::CanvasLayout::Compute(*canvas, screen);
  wheelCenter = rect->canvasCenter() * canvas->ScaleFor(screen);
  // A rectangle with no width isn't laid out yet; storing size 0 makes the next comparison with
  // the screen size fail, so the centre is taken again.
  center_screen_ = rect->rect().size().x > 0.0f ? screen : platform::Vec2(0.0f);
}

void Setir::Start() {
  if (center_screen_ != ui::Screen::Size()) RecordCenter();
}

void Setir::SetAlpha(float alpha) {
  if (ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(alpha);
}

void Setir::OnPointerDown(ui::PointerEventData& data) {
  data.Use();
  // One finger turns the wheel: another one landing on it while it is held changes nothing.
  if (isHold) return;
  if (center_screen_ != ui::Screen::Size()) RecordCenter();
  isHold = true;
  holder_ = data.pointerId;
  touchPos = data.position;
  // The grab point becomes the reference angle, so the wheel doesn't jump when touched away from
  // its top.
  wheelTempAngle = TouchAngle(touchPos, wheelCenter);
}

void Setir::OnDrag(ui::PointerEventData& data) {
  data.Use();
  if (isHold && data.pointerId == holder_) touchPos = data.position;
}

void Setir::OnEndDrag(ui::PointerEventData& data) {
  // Only the holding pointer can release; another finger lifting leaves the wheel held.
  if (data.pointerId == holder_) isHold = false;
}

void Setir::Update() {
  if (!isHold) {
    if (turned_) {
      // Turned by keys, buttons or a stick: toward the target at keyTurnSpeed.
      SetAlpha(activeAlpha);
      const float step = keyTurnSpeed * std::max(0.0f, engine().time().deltaTime);
      wheelAngle = CarInput::MoveTowards(wheelAngle, turn_target_ * maxAngle, step);
    } else {
      SetAlpha(defaultAlpha);
      if (wheelAngle != 0.0f) {
        // The last step lands on 0 instead of swinging past it: at speed 10, an angle of 25 goes
        // to 15, 5, then 0.
        if (std::abs(wheelFreeSpeed) > std::abs(wheelAngle)) {
          wheelAngle = 0.0f;
          return;
        }
        wheelAngle += wheelAngle > 0.0f ? -wheelFreeSpeed : wheelFreeSpeed;
      }
    }
  } else if (Interactable) {
    SetAlpha(activeAlpha);
    wheelNewAngle = TouchAngle(touchPos, wheelCenter);
    const platform::Vec2 d = touchPos - wheelCenter;
    if (std::sqrt(d.x * d.x + d.y * d.y) > centerDeadZoneRadius) {
      const float change = wheelNewAngle - wheelTempAngle;
      // TouchAngle has no sign: turning clockwise, it grows right of the centre and shrinks left
      // of it. So 30 to 40 on the right adds 10, and 40 to 30 on the left also adds 10.
      wheelAngle += touchPos.x > wheelCenter.x ? change : -change;
    }
    wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
    // Updated inside the dead zone as well, so a finger leaving it doesn't add all the movement
    // made there at once.
    wheelTempAngle = wheelNewAngle;
  }
  if (ui::RectTransform* rect = wheelRect.get()) {
    rect->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, -wheelAngle));
  }
}

}  // namespace game
