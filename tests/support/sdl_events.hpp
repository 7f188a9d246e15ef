#pragma once

// SDL events as a person makes them, for tests that feed the input the way the window does.
// Window points are pixels with y down, as SDL gives them.

#include <SDL.h>

namespace testing_support {

inline SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

/// The left mouse button going down or up at a window point.
inline SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

/// SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP or SDL_MOUSEMOTION at a window point.
inline SDL_Event Mouse(Uint32 type, int x, int y) {
  return type == SDL_MOUSEMOTION ? MouseMotion(x, y) : MouseButton(type == SDL_MOUSEBUTTONDOWN, x, y);
}

/// Wheel notches away from the user (positive) or toward them.
inline SDL_Event MouseWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  return e;
}

/// A finger event at a point in 0..1 of the window.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

inline SDL_Event PadButton(SDL_JoystickID pad, int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

/// An accelerometer reading in g (SDL gives m/s²); a device lying flat reads (0, 0, -1).
inline SDL_Event Accelerometer(float x, float y = 0.0f, float z = -1.0f) {
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.data[0] = x * SDL_STANDARD_GRAVITY;
  e.sensor.data[1] = y * SDL_STANDARD_GRAVITY;
  e.sensor.data[2] = z * SDL_STANDARD_GRAVITY;
  return e;
}

}  // namespace testing_support
