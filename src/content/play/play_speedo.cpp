/*
 * Assembles a speed dial from plain UI boxes and labels, then hands its needle and text fields to
 * a SpeedoMeter. Strips and numbers are placed through one angle function, and the meter receives
 * the same end angles and top speed, so a change to those constants moves both together. A small
 * behaviour on the canvas watches the camera mode and shows or hides the whole gauge.
 */
#include "content/play/play_speedo.hpp"

#include <cmath>
#include <string>

#include "content/ui_builder.hpp"
#include "content/vehicles/vehicle_extras.hpp"
#include "controls/speedo_meter.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
namespace ui = platform::ui;

// Pi / 180; the angles are kept in degrees for Euler and converted just for sine and cosine.
constexpr float kGaugeDegToRad = 0.017453293f;
// The dial's radius and its centre in the gauge panel, in canvas units.
constexpr float kDialRadius = 62.0f;
const Vec2 kDialCentre(80.0f, 78.0f);

// The gauge shows in every view but the driver's (which reads the cabin's dials).
class SpeedoGaugeView : public platform::Behaviour {
 public:
  platform::Ref<game::CameraController> camera;
  platform::Ref<GameObject> gauge;

  // If either reference is empty the gauge stays as it is. SetActive is called just when the
  // wanted state differs from the present one.
  void LateUpdate() override {
    const game::CameraController* c = camera.get();
    GameObject* g = gauge.get();
    if (!c || !g) return;
    const bool show = c->mode != game::CameraController::Mode::Driver;
    if (g->activeSelf() != show) g->SetActive(show);
  }
};

// Linear between the two end angles: 0 gives the start, 0.5 the middle and 1 the end. The fraction
// is not clamped.
float GaugeAngle(float fraction) { return kDialStartAngle + fraction * (kDialEndAngle - kDialStartAngle); }

// A turned bar of the dial whose foot sits `from` units out from the centre toward `degrees`.
GameObject* Spoke(platform::Engine& engine, const char* name, GameObject* parent, float degrees, float from, Vec2 size,
                  const Color& color) {
  const float a = degrees * kGaugeDegToRad;
  // Zero degrees points up and positive angles turn to the left, matching the bar's rotation about
  // z. With 90 degrees and `from` 50 the offset is (-50, 0), so the foot lands at (30, 78).
  const Vec2 foot = kDialCentre + Vec2(-std::sin(a), std::cos(a)) * from;
  GameObject* bar = Control(engine, name, parent, Vec2(0.0f), foot, size);
  // With the pivot at the middle of the bottom edge, the foot stays at the computed point and the
  // bar extends outward from it.
  bar->GetComponent<ui::RectTransform>()->pivot = Vec2(0.5f, 0.0f);
  bar->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, degrees));
  // The bars are decoration and must not catch touches.
  Box(bar, color)->raycastTarget = false;
  return bar;
}

}  // namespace

void BuildPlaySpeedo(platform::Engine& engine, game::GameManager& gm, game::CameraController& camera) {
  GameObject* top = gm.PanelTopMenu.get();
  // The gauge becomes a sibling of the top bar, so it needs that bar's parent. Without a bar or a
  // parent, the function logs an error and builds nothing.
  platform::Transform* canvas = top ? top->transform().parent() : nullptr;
  if (!canvas) {
    platform::Log::Error("The drive's HUD has no top bar; the speed gauge is left out");
    return;
  }
  GameObject* gauge = Control(engine, "Speedo", &canvas->gameObject(), Vec2(0.0f, 1.0f), Vec2(104.0f, -253.0f),
                              Vec2(200.0f, 150.0f));
  // Places the gauge directly after the top bar among the canvas children, and so ahead of the
  // siblings that followed the bar.
  gauge->transform().SetSiblingIndex(top->transform().GetSiblingIndex() + 1);
  Box(gauge, Color(0.05f, 0.07f, 0.10f, 0.6f))->raycastTarget = false;

  const float max_speed = kDialMaxSpeed;
  // A strip every 10 km/h, a longer and thicker one every 20, a number every 40. The top speed
  // gets its own strip only if it is a multiple of 10.
  for (int v = 0; v <= static_cast<int>(max_speed); v += 10) {
    const bool major = v % 20 == 0;
    // The last 15 percent of the scale is red. With a top speed of 120 the limit would be 102, so
    // the strips at 110 and 120 would turn red.
    const Color colour = v > max_speed * 0.85f ? Color(0.95f, 0.3f, 0.2f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.9f);
    const float length = major ? 12.0f : 7.0f;
    // Subtracting the length makes all strips end on the dial's radius: long ones run from 50 to
    // 62, short ones from 55 to 62.
    Spoke(engine, "Strip", gauge, GaugeAngle(v / max_speed), kDialRadius - length, Vec2(major ? 3.0f : 2.0f, length), colour);
    if (major && v % 40 == 0) {
      const float a = GaugeAngle(v / max_speed) * kGaugeDegToRad;
      // Centres the number 36 units out, inside the inner ends of the strips.
      const Vec2 at = kDialCentre + Vec2(-std::sin(a), std::cos(a)) * (kDialRadius - 26.0f);
      auto* number = LabelAt(engine, "Angka", gauge, Vec2(0.0f), at, Vec2(34.0f, 16.0f), std::to_string(v).c_str(), 13);
      number->alignment = ui::TextAnchor::kMiddleCenter;
      number->color = Color(1.0f, 1.0f, 1.0f, 0.85f);
    }
  }
  GameObject* needle = Spoke(engine, "JarumSpeed", gauge, kDialStartAngle, -8.0f, Vec2(4.0f, kDialRadius - 4.0f),
                             Color(1.0f, 0.5f, 0.08f, 1.0f));
  GameObject* hub = Control(engine, "Poros", gauge, Vec2(0.0f), kDialCentre, Vec2(12.0f, 12.0f));
  Box(hub, Color(0.25f, 0.25f, 0.28f, 1.0f))->raycastTarget = false;

  auto* speed = LabelAt(engine, "TextSpeed", gauge, Vec2(0.0f), kDialCentre + Vec2(0.0f, -34.0f), Vec2(70.0f, 26.0f), "0", 22);
  speed->alignment = ui::TextAnchor::kMiddleCenter;
  auto* unit = LabelAt(engine, "TextSpeedUnit", gauge, Vec2(0.0f), kDialCentre + Vec2(0.0f, -54.0f), Vec2(60.0f, 14.0f), "km/h", 11);
  unit->alignment = ui::TextAnchor::kMiddleCenter;
  unit->color = Color(1.0f, 1.0f, 1.0f, 0.7f);
  LabelAt(engine, "CaptionGear", gauge, Vec2(0.0f), Vec2(172.0f, 128.0f), Vec2(40.0f, 14.0f), "gear", 11)->alignment =
      ui::TextAnchor::kMiddleCenter;
  auto* gear = LabelAt(engine, "TextGear", gauge, Vec2(0.0f), Vec2(172.0f, 104.0f), Vec2(40.0f, 30.0f), "0", 26);
  gear->alignment = ui::TextAnchor::kMiddleCenter;
  LabelAt(engine, "CaptionRPM", gauge, Vec2(0.0f), Vec2(172.0f, 62.0f), Vec2(44.0f, 14.0f), "rpm", 11)->alignment =
      ui::TextAnchor::kMiddleCenter;
  auto* rpm = LabelAt(engine, "TextRPM", gauge, Vec2(0.0f), Vec2(172.0f, 44.0f), Vec2(50.0f, 20.0f), "0", 15);
  rpm->alignment = ui::TextAnchor::kMiddleCenter;

  auto* meter = gauge->AddComponent<game::SpeedoMeter>();
  meter->needleSpeed = needle;
  meter->SpeedText = speed;
  meter->GearText = gear;
  meter->RPMText = rpm;
  meter->maxSpeed = max_speed;
  meter->startAngleSpeed = kDialStartAngle;
  meter->endAngleSpeed = kDialEndAngle;

  // On the canvas, not on the gauge: a hidden gauge would never show itself again.
  auto* view = canvas->gameObject().AddComponent<SpeedoGaugeView>();
  view->camera = &camera;
  view->gauge = gauge;
  // Sets the right state at once, so the gauge need not wait for the view's first LateUpdate.
  gauge->SetActive(camera.mode != game::CameraController::Mode::Driver);
}

}  // namespace content
