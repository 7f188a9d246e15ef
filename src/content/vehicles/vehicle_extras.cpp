#include "content/vehicles/vehicle_extras.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "content/vehicles/vehicle_parts.hpp"
#include "controls/driver_controller_script.hpp"
#include "controls/ruta_wheel_deformer.hpp"
#include "controls/speedo_meter.hpp"
#include "content/cabin_sounds.hpp"
#include "controls/winch_script.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/wheel_collider.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec2;
using platform::Vec3;

constexpr float kDialDegToRad = 0.017453293f;

bool HasBusCabin(const VehicleLook& look) { return look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach; }

// Dials and needles are drawn unlit, so that they read in the shade of the cabin.
std::shared_ptr<platform::Material> DialMaterial(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Material>("Vehicle/Dial", [] {
    return std::make_shared<platform::Material>("Vehicle/Dial", std::string(platform::shaders::kUnlit));
  });
}

// Where a needle at `degrees` points, in the dial's plane (0 up, anticlockwise seen from the front).
Vec3 Pointing(float degrees, float radius, float z) {
  const float a = degrees * kDialDegToRad;
  return Vec3(-std::sin(a) * radius, std::cos(a) * radius, z);
}

float AngleAt(float fraction) { return kDialStartAngle + fraction * (kDialEndAngle - kDialStartAngle); }

// One dial: a dark face with ticks, numbers every `labelStep` (shown divided by `labelDivide`)
// and a needle about the face's centre. The face looks at the driver's eye.
GameObject* Dial(platform::Engine& engine, const std::string& name, GameObject& parent, const Vec3& centre, const Vec3& eye,
                 float radius, float scaleMax, float tickStep, float labelStep, float labelDivide, const char* unit,
                 const std::string& meshKey) {
  GameObject* dial = AddVehiclePart(engine, name, parent.transform(), centre);
  dial->transform().SetLocalRotation(platform::math::LookRotation(centre - eye));
  auto face = engine.assets().GetOrCreate<platform::Mesh>(meshKey, [&] {
    MeshBuilder b;
    b.AddQuad(Vec3(0.0f, 0.0f, 0.002f), Vec2(radius * 2.15f), Color(0.55f, 0.56f, 0.58f, 1));
    b.AddQuad(Vec3(0.0f, 0.0f, 0.001f), Vec2(radius * 2.0f), Color(0.04f, 0.045f, 0.05f, 1));
    const int ticks = static_cast<int>(std::lround(scaleMax / tickStep));
    for (int i = 0; i <= ticks; ++i) {
      const float value = tickStep * i;
      const bool major = std::fmod(value + 0.5f * tickStep, labelStep) < tickStep;
      const float length = radius * (major ? 0.22f : 0.12f);
      const float a = AngleAt(value / scaleMax);
      const Color colour = value > scaleMax * 0.85f ? Color(0.9f, 0.2f, 0.15f, 1) : Color(0.95f, 0.95f, 0.95f, 1);
      b.AddBox(Pointing(a, radius * 0.92f - length * 0.5f, 0.0f), Vec3(radius * (major ? 0.05f : 0.03f), length, 0.0005f), colour,
               platform::math::Euler(0.0f, 0.0f, a));
    }
    return b.Build(meshKey);
  });
  dial->AddComponent<platform::MeshRenderer>()->SetMesh(face);
  dial->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(DialMaterial(engine));
  dial->GetComponent<platform::MeshRenderer>()->castShadows = false;

  const int labels = static_cast<int>(std::lround(scaleMax / labelStep));
  for (int i = 0; i <= labels; ++i) {
    const float value = labelStep * i;
    GameObject* label = AddVehiclePart(engine, name + " " + std::to_string(i), dial->transform(),
                                       Pointing(AngleAt(value / scaleMax), radius * 0.55f, -0.001f));
    auto* text = label->AddComponent<platform::TextMesh>();
    text->text = std::to_string(static_cast<int>(std::lround(value / labelDivide)));
    text->characterSize = radius * 0.2f;
  }
  auto* caption = AddVehiclePart(engine, name + " Unit", dial->transform(), Vec3(0.0f, -radius * 0.45f, -0.001f))
                      ->AddComponent<platform::TextMesh>();
  caption->text = unit;
  caption->characterSize = radius * 0.16f;
  caption->color = Color(0.7f, 0.75f, 0.8f, 1);

  GameObject* needle = AddVehiclePart(
      engine, name == "DialSpeed" ? "JarumSpeed" : "JarumRPM", dial->transform(), Vec3(0.0f, 0.0f, -0.002f),
      engine.assets().GetOrCreate<platform::Mesh>(meshKey + "/Needle", [&] {
        return MeshBuilder()
            .AddBox(Vec3(0.0f, radius * 0.38f, 0.0f), Vec3(radius * 0.06f, radius * 0.95f, 0.001f), Color(1.0f, 0.45f, 0.05f, 1))
            .AddBox(Vec3(0.0f, 0.0f, -0.001f), Vec3(radius * 0.16f, radius * 0.16f, 0.001f), Color(0.2f, 0.2f, 0.22f, 1))
            .Build(meshKey + "/Needle");
      }),
      DialMaterial(engine));
  needle->GetComponent<platform::MeshRenderer>()->castShadows = false;
  needle->transform().SetLocalRotation(platform::math::Euler(0.0f, 0.0f, kDialStartAngle));
  return dial;
}

// The speed and rev dials under the instrument hood, in front of the driver, driven by a SpeedoMeter.
void Dashboard(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f,
               const platform::VehicleTuning& tuning) {
  platform::Transform* eye_point = root.transform().Find("CameraSopir");
  if (!eye_point) return;
  const Vec3 eye = eye_point->localPosition();
  // The face of the instrument hood, as the cabin draws it.
  // Just before the face of the instrument hood, as the cabin draws it, standing a little above it.
  const float hood_z = (HasBusCabin(look) ? f.front - 0.1f : f.front - 0.42f) - 0.68f;
  const float y = f.windscreenBottom + 0.12f;
  const float radius = 0.095f;
  const float max_rpm = DialMaxRpm(tuning.maxRpm);
  GameObject* dash = AddVehiclePart(engine, "Dashboard", root.transform(), Vec3(0.0f));
  GameObject* rpm = Dial(engine, "DialRPM", *dash, Vec3(eye.x - 0.17f, y, hood_z), eye, radius, max_rpm, 250.0f, 1000.0f,
                         1000.0f, "x1000 rpm", "Vehicle/" + look.name + "/DialRPM");
  GameObject* speed = Dial(engine, "DialSpeed", *dash, Vec3(eye.x + 0.17f, y, hood_z), eye, radius, kDialMaxSpeed, 10.0f,
                           20.0f, 1.0f, "km/h", "Vehicle/DialSpeed");
  auto* meter = dash->AddComponent<game::SpeedoMeter>();
  meter->player = &root;
  meter->needleRPM = &rpm->transform().Find("JarumRPM")->gameObject();
  meter->needleSpeed = &speed->transform().Find("JarumSpeed")->gameObject();
  meter->maxSpeed = kDialMaxSpeed;
  meter->maxRPM = max_rpm;
  meter->startAngle = meter->startAngleSpeed = kDialStartAngle;
  meter->endAngle = meter->endAngleSpeed = kDialEndAngle;
  meter->angle = meter->prevAngle = kDialStartAngle;
}

// Arm poses of the driver for full left, straight ahead and full right (Steer 0, 0.5, 1).
// `pitch` is the arms' rest angle down from level toward the rim, in degrees.
std::shared_ptr<const platform::AnimatorController> DriverSteering(float pitch) {
  auto pose = [pitch](const char* name, float turn) {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = name;
    clip->loop = true;
    clip->length = 1.0f;
    // Turning left, the left hand goes down the rim and the right one up; the head looks along.
    clip->Rotations("LenganKiri", {{0.0f, Vec3(pitch - turn * 16.0f, 0.0f, 0.0f)}});
    clip->Rotations("LenganKanan", {{0.0f, Vec3(pitch + turn * 16.0f, 0.0f, 0.0f)}});
    clip->Rotations("Kepala", {{0.0f, Vec3(0.0f, turn * 12.0f, 0.0f)}});
    return clip;
  };
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->name = "Sopir";
  platform::AnimatorLayer& layer = controller->AddLayer("Base");
  platform::AnimatorState state;
  state.name = "Setir";
  state.parameter = "Steer";
  state.blend = {{0.0f, pose("SetirKiri", -1.0f)}, {0.5f, pose("SetirLurus", 0.0f)}, {1.0f, pose("SetirKanan", 1.0f)}};
  layer.states.push_back(std::move(state));
  return controller;
}

// A simple driver in the seat: body, head just behind the eye point (so the driver's own view
// is clear), and two arms from the shoulders reaching to the wheel.
void DriverFigure(platform::Engine& engine, GameObject& root, const VehicleLook& look) {
  platform::Transform* eye_point = root.transform().Find("CameraSopir");
  platform::Transform* wheel = root.transform().Find("Setir");
  if (!eye_point || !wheel) return;
  const Vec3 eye = eye_point->localPosition();
  const Color shirt = HasBusCabin(look) ? Color(0.25f, 0.35f, 0.6f, 1) : Color(0.55f, 0.3f, 0.2f, 1);
  const Color skin(0.78f, 0.6f, 0.45f, 1);
  GameObject* driver = AddVehiclePart(engine, "Sopir", root.transform(), eye + Vec3(0.0f, -0.55f, -0.2f));
  AddVehiclePart(engine, "Badan", driver->transform(), Vec3(0.0f, 0.15f, 0.0f),
                 VehicleBoxMesh(engine, "Vehicle/Driver/Body/" + look.name, Vec3(0.42f, 0.6f, 0.24f), shirt));
  GameObject* head = AddVehiclePart(engine, "Kepala", driver->transform(), Vec3(0.0f, 0.55f, 0.02f));
  AddVehiclePart(engine, "Kepala Muka", head->transform(), Vec3(0.0f, 0.06f, 0.0f),
                 VehicleBoxMesh(engine, "Vehicle/Driver/Head", Vec3(0.18f, 0.22f, 0.2f), skin));
  // Shoulder height, and the reach from the shoulder to the rim.
  const Vec3 grip = wheel->localPosition() - driver->transform().localPosition();
  const float drop = 0.38f - grip.y;
  const float reach = std::max(0.3f, std::hypot(grip.z, drop));
  const float pitch = std::atan2(drop, std::max(grip.z, 0.05f)) / kDialDegToRad;
  auto arm_mesh = engine.assets().GetOrCreate<platform::Mesh>("Vehicle/Driver/Arm/" + look.name, [&] {
    return MeshBuilder()
        .AddBox(Vec3(0.0f, 0.0f, reach * 0.45f), Vec3(0.09f, 0.09f, reach * 0.9f), shirt)
        .AddBox(Vec3(0.0f, 0.0f, reach * 0.95f), Vec3(0.08f, 0.08f, 0.1f), skin)
        .Build("Vehicle/Driver/Arm/" + look.name);
  });
  for (const float side : {-1.0f, 1.0f}) {
    GameObject* arm = AddVehiclePart(engine, side < 0 ? "LenganKiri" : "LenganKanan", driver->transform(),
                                     Vec3(side * 0.19f, 0.38f, 0.0f));
    AddVehiclePart(engine, "Lengan", arm->transform(), Vec3(0.0f), arm_mesh);
  }
  auto* animator = driver->AddComponent<platform::Animator>();
  animator->SetController(DriverSteering(pitch));
  driver->AddComponent<game::DriverControllerScript>()->animator = animator;
}

// The winch on the front bumper, with its cable (hidden until hooked) and its motor sound.
void Winch(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& f) {
  GameObject* winch = AddVehiclePart(engine, "Winch", root.transform(), Vec3(0.0f, f.bottom + 0.25f, f.front + 0.08f),
                                     VehicleBoxMesh(engine, "Vehicle/Winch/" + look.name, Vec3(0.5f, 0.22f, 0.16f),
                                                    Color(0.12f, 0.12f, 0.13f, 1)));
  auto* cable = winch->AddComponent<platform::LineRenderer>();
  cable->SetWidth(0.05f);
  cable->SetColor(Color(0.85f, 0.8f, 0.2f, 1));
  auto* sound = winch->AddComponent<platform::AudioSource>();
  sound->spatialBlend = 1.0f;
  auto* script = winch->AddComponent<game::winchScript>();
  script->lineRenderer = cable;
  script->winchClip = CabinClip(engine, kWinchClip);
}

// A rut presser on each wheel, as wide as the tyre.
void RutPressers(GameObject& root) {
  for (platform::WheelCollider* wheel : root.GetComponentsInChildren<platform::WheelCollider>()) {
    auto* presser = wheel->gameObject().AddComponent<game::Ruta_Wheel_Deformer>();
    if (platform::Transform* model = wheel->wheelModel.get()) presser->WheelMesh = model->gameObject().GetComponentInChildren<platform::MeshRenderer>();
    presser->widthMultiplier = 0.05f;
  }
}

}  // namespace

float DialMaxRpm(float maxRpm) {
  if (!(maxRpm > 0.0f) || !std::isfinite(maxRpm)) return 1000.0f;
  return std::ceil(maxRpm / 1000.0f) * 1000.0f;
}

void AddVehicleExtras(platform::Engine& engine, GameObject& root, const VehicleLook& look, const VehicleFrame& frame,
                      const platform::VehicleTuning& tuning) {
  Dashboard(engine, root, look, frame, tuning);
  DriverFigure(engine, root, look);
  Winch(engine, root, look, frame);
  RutPressers(root);
}

}  // namespace content
