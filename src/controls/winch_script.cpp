/*
 * Runs a cable winch as a small state machine around the anchor: without one, Update looks for a
 * press to hook; with one, it listens for release, winding and paying out. Update only records the
 * held buttons as flags, and FixedUpdate turns them into forces and cable length, so the pull
 * follows the physics step and not the frame rate. The motor sound follows the same flags.
 */
#include "controls/winch_script.hpp"

#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/event_system.hpp"

namespace game {
namespace {

// The first touch that began this frame (the mouse's left button is touch 0), if any.
const platform::Touch* PressThisFrame(const platform::Input& input) {
  for (const platform::Touch& touch : input.touches()) {
    if (touch.phase == platform::TouchPhase::kBegan) return &touch;
  }
  return nullptr;
}

}  // namespace

void winchScript::Awake() { FindParts(); }

void winchScript::FindParts() {
  // Runs every frame from Update, so each reference still empty is tried again and one set
  // beforehand is kept.
  if (!lineRenderer) lineRenderer = GetComponent<platform::LineRenderer>();
  if (!currentCamera) {
    if (platform::GameObject* eye = engine().FindWithTag("MainCamera")) currentCamera = eye->GetComponent<platform::Camera>();
  }
  if (!playerRB) playerRB = gameObject().GetComponentInParent<platform::RigidBody>();
  if (!motor_) motor_ = GetComponent<platform::AudioSource>();
  if (platform::LineRenderer* line = lineRenderer.get(); line && !anchor) line->SetEnabled(false);
}

void winchScript::Update() {
  FindParts();
  const platform::Input& input = platform::Input::Current();
  if (!anchor) {
    PickAnchor();
  } else if (input.GetButtonDown("Jump")) {
    platform::Log::Info("break");
    Release();
  }
  // Read after the anchor may have changed above: a release stops the motor in this same frame,
  // and a press that hooks can start winding at once.
  const bool wind = anchor && input.GetButton("Fire1");
  // The flag still holds last frame's value here, so the log gets one line per hold.
  if (wind && !winding_) platform::Log::Info("raise");
  winding_ = wind;
  const bool pay_out = anchor && input.GetButton("Fire2");
  if (pay_out && !paying_out_) platform::Log::Info("{}", lastDistance);
  paying_out_ = pay_out;
  Motor(winding_ || paying_out_);
}

void winchScript::PickAnchor() {
  const platform::Input& input = platform::Input::Current();
  const platform::Touch* press = PressThisFrame(input);
  if (!press) return;
  // A press on the steering wheel, a pedal or a button is not a press on the world.
  if (auto* events = engine().FindObjectOfType<platform::ui::EventSystem>(); events && events->IsOverControl(press->position)) {
    return;
  }
  const platform::Camera* camera = currentCamera.get();
  if (!camera) return;
  const platform::Ray ray = camera->ScreenPointToRay(press->position, input.windowSize());
  platform::QueryFilter filter;
  filter.triggers = platform::QueryTriggers::Ignore;
  // Keeps the vehicle's own colliders from stopping the ray before it reaches an anchor.
  if (const platform::RigidBody* body = playerRB.get()) filter.ignoreRoot = &body->transform();
  const std::optional<platform::RaycastHit> hit =
      platform::PhysicsWorld::Of(engine()).Raycast(ray.origin, ray.direction, kReach, filter);
  if (!hit || !hit->collider || !hit->collider->gameObject().CompareTag(kAnchorTag)) return;
  Hook(&hit->collider->transform());
}

void winchScript::Hook(platform::Transform* target) {
  if (!target) {
    Release();
    return;
  }
  anchor = target;
  // The cable starts taut at the present distance, so hooking alone does not tug the vehicle.
  lastDistance = platform::math::Distance(transform().position(), target->position());
  if (platform::LineRenderer* line = lineRenderer.get()) {
    line->SetPositions({target->position(), transform().position()});
    line->SetEnabled(true);
  }
}

void winchScript::Release() {
  anchor = nullptr;
  // Cleared here as well, since Hook(nullptr) can release the cable outside Update.
  winding_ = paying_out_ = false;
  Motor(false);
  if (platform::LineRenderer* line = lineRenderer.get()) line->SetEnabled(false);
}

void winchScript::FixedUpdate() {
  const platform::Transform* target = anchor.get();
  if (!target) return;
  const platform::Vec3 winch = transform().position();
  const platform::Vec3 hook = target->position();
  if (platform::LineRenderer* line = lineRenderer.get()) line->SetPositions({hook, winch});
  const float distance = platform::math::Distance(winch, hook);
  // Guards the division below: the negated test catches a zero distance and NaN, isfinite catches
  // infinity.
  if (!(distance > 1e-4f) || !std::isfinite(distance)) return;
  const platform::Vec3 toward = (hook - winch) / distance;
  platform::RigidBody* body = playerRB.get();
  if (winding_) {
    if (body) body->AddForce(toward * static_cast<float>(winchForce));
    // The length follows the vehicle while winding, so the hold begins from where winding stops.
    lastDistance = distance;
  } else if (distance > lastDistance && body) {
    body->AddForce(toward * static_cast<float>(winchForce) * 2.0f);
  }
  // The default speed of 4 adds 0.05 per step.
  if (paying_out_) lastDistance += lowerSpeed / 80.0f;
}

void winchScript::Motor(bool on) {
  platform::AudioSource* source = motor_.get();
  if (!source) return;
  if (!on) {
    if (source->isPlaying()) source->Stop();
    return;
  }
  // Called every frame, so a playing sound is left alone and not restarted.
  if (source->isPlaying()) return;
  if (!winchClip) {
    if (!missing_clip_logged_) platform::Log::Warning("winchScript: no motor sound; the winch runs silent");
    missing_clip_logged_ = true;
    return;
  }
  source->clip = winchClip;
  source->loop = true;
  source->Play();
}

}  // namespace game
