#pragma once

#include <SDL.h>

#include "cameras/camera_controller.hpp"
#include "cameras/camera_rotate.hpp"
#include "controls/vehicle_view.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "support/headless_engine.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace camera_testing {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

/// A driving camera rig and a target vehicle on a headless engine, with the process-wide input
/// cleared around each test and helpers that press keys and drag the pointer.
class CameraRig : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    platform::Input::Current().Reset();
    platform::Input::Current().BeginFrame(kFrame);
  }
  void TearDown() override { platform::Input::Current().Reset(); }

  /// The target: tagged "Player", with a VehicleView whose eye point and mirror set are children.
  GameObject* MakeTarget(const Vec3& at = Vec3(0.0f)) {
    GameObject* target = engine.CreateGameObject("Vehicle");
    target->SetTag("Player");
    target->transform().SetPosition(at);
    eye = engine.CreateGameObject("CameraSopir", &target->transform());
    eye->transform().SetLocalPosition(Vec3(0.6f, 2.0f, 3.0f));
    mirrors = engine.CreateGameObject("SpionSet", &target->transform());
    auto* view = target->AddComponent<game::VehicleView>();
    view->Generate();
    view->viewDistance = 12.0f;
    view->viewHeight = 4.0f;
    mirrors->SetActive(false);  // as the view hides them when it wakes with the model
    return target;
  }

  /// The rig: controller, look-around pivot, main camera; and the look buttons' group.
  game::CameraController* MakeRig() {
    rig = engine.CreateGameObject("CameraRig");
    GameObject* pivot = engine.CreateGameObject("CameraPivot", &rig->transform());
    look = pivot->AddComponent<game::CameraRotate>();
    GameObject* eye_object = engine.CreateGameObject("Main Camera", &pivot->transform());
    camera = eye_object->AddComponent<platform::Camera>();
    camera->fieldOfView = 55.0f;
    looks = engine.CreateGameObject("CameraLooks");
    looks->SetActive(false);
    controller = rig->AddComponent<game::CameraController>();
    controller->CameraLooks = looks;
    return controller;
  }

  /// One frame in which the named key (SDL keycode) goes down.
  void PressKey(SDL_Keycode key) {
    platform::Input& input = platform::Input::Current();
    input.BeginFrame(kFrame);
    input.HandleSdlEvent(KeyEvent(key, true));
    Step();
    input.BeginFrame(kFrame);
    input.HandleSdlEvent(KeyEvent(key, false));
  }

  /// One frame of input events (fed to the UI as the frame loop does), then the frame.
  template <typename... Events>
  void Frame(const Events&... events) {
    testing_support::FeedWindowEvents(engine, kFrame, std::initializer_list<SDL_Event>{events...});
    Step();
  }

  static SDL_Event KeyEvent(SDL_Keycode key, bool down) { return testing_support::KeyEvent(key, down); }
  /// Mouse button (touch 0) at a window point, y down from the top as SDL gives it.
  static SDL_Event Mouse(bool down, int x, int y) { return testing_support::MouseButton(down, x, y); }
  static SDL_Event MouseTo(int x, int y) { return testing_support::MouseMotion(x, y); }
  /// A finger event at a point in 0..1 of the window.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    return testing_support::Finger(type, finger, x, y);
  }
  static SDL_Event PadAxis(SDL_JoystickID pad) { return testing_support::PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0); }
  static SDL_Event PadButton(SDL_JoystickID pad, int button, bool down) {
    return testing_support::PadButton(pad, button, down);
  }

  GameObject* rig = nullptr;
  GameObject* looks = nullptr;
  GameObject* eye = nullptr;
  GameObject* mirrors = nullptr;
  game::CameraRotate* look = nullptr;
  platform::Camera* camera = nullptr;
  game::CameraController* controller = nullptr;
};

}  // namespace camera_testing
