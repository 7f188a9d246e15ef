#include "platform/input/input.hpp"

#include "platform/files/assets_folder.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log/log.hpp"

namespace platform {
namespace {

constexpr int kMaxTouches = 10;

float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

std::int32_t KeycodeOf(std::string_view name) {
  const std::string n(name);
  return SDL_GetKeyFromName(n.c_str());
}

// "joystick 2 button 7" → (2, 7); "joystick button 7" → (0, 7); otherwise false.
bool ParseJoystickButton(std::string_view name, int& pad, int& button) {
  constexpr std::string_view prefix = "joystick ";
  if (name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  pad = 0;
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), pad);
    if (ec != std::errc{}) return false;
    name.remove_prefix(static_cast<std::size_t>(p - name.data()));
    if (name.empty() || name[0] != ' ') return false;
    name.remove_prefix(1);
  }
  constexpr std::string_view word = "button ";
  if (name.substr(0, word.size()) != word) return false;
  name.remove_prefix(word.size());
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), button);
  return ec == std::errc{} && p == name.data() + name.size() && button >= 0 && pad >= 0;
}

}  // namespace

Input::Input() : bindings_(InputBindings::Defaults()) {}

Input::~Input() {
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  if (accelerometer_) SDL_SensorClose(accelerometer_);
}

Input& Input::Current() {
  static Input input;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    input.SetBindings(InputBindings::LoadFile((AssetsFolder() / "input" / "bindings.json").string()));
  }
  return input;
}

void Input::Reset() {
  keys_held_.clear();
  keys_down_.clear();
  keys_up_.clear();
  pad_down_.clear();
  pad_up_.clear();
  touches_.clear();
  finger_ids_.clear();
  pointer_events_.clear();
  for (Held& m : mouse_) m = {};
  mouse_touch_ = false;
  mouse_scroll_ = Vec2(0.0f);
  key_axes_.clear();
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  pads_.clear();
  injected_accelerometer_ = false;
  acceleration_ = Vec3(0.0f, 0.0f, -1.0f);
  tilt_x_ = 0.0f;
}

void Input::SetWindowSize(Vec2 pixels) {
  if (std::isfinite(pixels.x) && std::isfinite(pixels.y)) window_size_ = glm::max(pixels, Vec2(1.0f));
}

void Input::BeginFrame(float dt) {
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  keys_down_.clear();
  keys_up_.clear();
  pad_down_.clear();
  pad_up_.clear();
  for (Held& m : mouse_) m.down = m.up = false;
  mouse_scroll_ = Vec2(0.0f);
  pointer_events_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = Vec2(0.0f);
    t.sinceChange += dt;
    t.deltaTime = t.sinceChange;
  }

  // Key-driven axes move toward the held direction, and fall back when none is held.
  for (const auto& [name, axis] : bindings_.axes) {
    float& v = key_axes_[name];
    const float target = KeyAxis(axis);
    if (target != 0.0f) {
      if (target * v < 0.0f) v = 0.0f;  // reversing starts from the middle
      v = MoveTowards(v, target, axis.sensitivity * dt);
    } else {
      v = MoveTowards(v, 0.0f, axis.gravity * dt);
    }
  }

  // Without an accelerometer the tilt keys tilt a device lying flat.
  if (!hasAccelerometer()) {
    const auto anyHeld = [&](const std::vector<std::string>& names) {
      return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return GetKey(n); });
    };
    const float target = (anyHeld(bindings_.tilt.right) ? bindings_.tilt.max : 0.0f) - (anyHeld(bindings_.tilt.left) ? bindings_.tilt.max : 0.0f);
    tilt_x_ = MoveTowards(tilt_x_, target, bindings_.tilt.rate * dt);
    acceleration_ = Vec3(tilt_x_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, tilt_x_ * tilt_x_))));
  }
}

void Input::OpenAccelerometer() {
  tried_sensors_ = true;
  // With a window up, start the game-controller and sensor parts of SDL as well, so pads
  // report (connected ones arrive as added devices) and a device's accelerometer can open.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != (SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Info("Gamepads and sensors are not available: {}", SDL_GetError());
  }
  if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) {
      Log::Info("Accelerometer found: {}", SDL_SensorGetName(accelerometer_) ? SDL_SensorGetName(accelerometer_) : "unnamed");
      return;
    }
  }
  Log::Info("No accelerometer; the tilt keys tilt the device");
}

void Input::HandleSdlEvent(const SDL_Event& e) {
  if (!tried_sensors_) OpenAccelerometer();
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) Key(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      Key(e.key.keysym.sym, false);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already seen as a touch
      mouse_position_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (mouse_touch_) TouchMove(0, mouse_position_);
      else pointer_events_.push_back({PointerEvent::Kind::kMove, 0, mouse_position_});
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      mouse_scroll_ += Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_position_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const int index = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (index < 0) break;
      Held& m = mouse_[index];
      if (down && !m.held) m.down = true;
      if (!down && m.held) m.up = true;
      m.held = down;
      if (index == 0) {
        // A finger may hold touch 0; a mouse touch that ended this frame makes way for a new press.
        const Touch* held = FindTouch(0);
        const bool free = !held || held->phase == TouchPhase::kEnded || held->phase == TouchPhase::kCanceled;
        if (down && !mouse_touch_ && free) {
          mouse_touch_ = true;
          TouchDown(0, mouse_position_);
        } else if (!down && mouse_touch_) {
          mouse_touch_ = false;
          TouchUp(0, mouse_position_, false);
        }
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const float nx = std::isfinite(e.tfinger.x) ? std::clamp(e.tfinger.x, 0.0f, 1.0f) : 0.0f;
      const float ny = std::isfinite(e.tfinger.y) ? std::clamp(e.tfinger.y, 0.0f, 1.0f) : 0.0f;
      const Vec2 p = FromWindow(nx * window_size_.x, ny * window_size_.y);
      const std::int64_t finger = static_cast<std::int64_t>(e.tfinger.fingerId);
      auto it = finger_ids_.find(finger);
      if (e.type == SDL_FINGERDOWN) {
        if (it != finger_ids_.end()) break;
        const int id = FreeTouchId();
        if (id < 0) break;
        finger_ids_[finger] = id;
        TouchDown(id, p);
      } else if (it != finger_ids_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          TouchMove(it->second, p);
        } else {
          TouchUp(it->second, p, false);
          finger_ids_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
      if (!controller) {
        Log::Info("Gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
        break;
      }
      const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      Pad& pad = PadFor(instance);
      if (pad.controller && pad.controller != controller) SDL_GameControllerClose(pad.controller);
      pad.controller = controller;
      Log::Info("Gamepad connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed");
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == e.cdevice.which; });
      if (it == pads_.end()) break;
      if (it->controller) SDL_GameControllerClose(it->controller);
      pads_.erase(it);
      Log::Info("Gamepad disconnected");
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < 8) PadFor(e.caxis.which).axes[e.caxis.axis] = Clamp1(static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_SENSORUPDATE: {
      if (accelerometer_ && e.sensor.which != SDL_SensorGetInstanceID(accelerometer_)) break;
      if (!accelerometer_) injected_accelerometer_ = true;
      Vec3 a(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
      a /= SDL_STANDARD_GRAVITY;
      for (int i = 0; i < 3; ++i) a[i] = std::isfinite(a[i]) ? std::clamp(a[i], -8.0f, 8.0f) : 0.0f;
      acceleration_ = a;
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        SetWindowSize(Vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
      }
      break;
    default:
      break;
  }
}

void Input::Key(std::int32_t keycode, bool down) {
  if (down) {
    if (keys_held_.insert(keycode).second) keys_down_.insert(keycode);
  } else if (keys_held_.erase(keycode)) {
    keys_up_.insert(keycode);
  }
}

void Input::PadButton(std::int32_t instance, int button, bool down) {
  Pad& pad = PadFor(instance);
  if (down) {
    if (pad.held.insert(button).second) pad_down_.insert({instance, button});
  } else if (pad.held.erase(button)) {
    pad_up_.insert({instance, button});
  }
}

Input::Pad& Input::PadFor(std::int32_t instance) {
  for (Pad& pad : pads_) {
    if (pad.instance == instance) return pad;
  }
  Pad& pad = pads_.emplace_back();
  pad.instance = instance;
  pad.addedOrder = ++pad_counter_;
  return pad;
}

const Input::Pad* Input::PadAt(int pad) const {
  return pad >= 1 && pad <= static_cast<int>(pads_.size()) ? &pads_[static_cast<std::size_t>(pad - 1)] : nullptr;
}

Touch* Input::FindTouch(int id) {
  for (Touch& t : touches_) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

int Input::FreeTouchId() const {
  for (int id = 0; id < kMaxTouches; ++id) {
    const bool taken = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
      return t.fingerId == id && t.phase != TouchPhase::kEnded && t.phase != TouchPhase::kCanceled;
    });
    if (!taken && !(id == 0 && mouse_touch_)) return id;
  }
  return -1;
}

void Input::TouchDown(int id, Vec2 p) {
  // A touch that ended this frame may still be listed under the id: it makes way.
  std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == id; });
  Touch t;
  t.fingerId = id;
  t.position = p;
  t.phase = TouchPhase::kBegan;
  touches_.push_back(t);
  std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  pointer_events_.push_back({PointerEvent::Kind::kDown, id, p});
}

void Input::TouchMove(int id, Vec2 p) {
  Touch* t = FindTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  // The first move of a frame ends the wait since the last change; deltaTime keeps its length.
  if (t->phase == TouchPhase::kStationary) {
    t->phase = TouchPhase::kMoved;
    t->sinceChange = 0.0f;
  }
  pointer_events_.push_back({PointerEvent::Kind::kMove, id, p});
}

void Input::TouchUp(int id, Vec2 p, bool canceled) {
  Touch* t = FindTouch(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = canceled ? TouchPhase::kCanceled : TouchPhase::kEnded;
  pointer_events_.push_back({PointerEvent::Kind::kUp, id, p});
}

Touch Input::GetTouch(int index) const {
  return index >= 0 && index < touchCount() ? touches_[static_cast<std::size_t>(index)] : Touch{};
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b].held; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b].down; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouse_[b].up; }

Input::Held Input::KeyState(std::string_view name) const {
  int pad = 0, button = 0;
  if (ParseJoystickButton(name, pad, button)) {
    Held h;
    for (std::size_t i = 0; i < pads_.size(); ++i) {
      if (pad != 0 && static_cast<int>(i) + 1 != pad) continue;
      const Pad& p = pads_[i];
      h.held |= p.held.count(button) > 0;
      h.down |= pad_down_.count({p.instance, button}) > 0;
      h.up |= pad_up_.count({p.instance, button}) > 0;
    }
    // The bindings may name game-controller buttons of any pad that press it as well.
    if (auto alias = bindings_.joystickButtons.find(std::string(name)); alias != bindings_.joystickButtons.end()) {
      for (const std::string& extra : alias->second) {
        const auto code = SDL_GameControllerGetButtonFromString(extra.c_str());
        if (code == SDL_CONTROLLER_BUTTON_INVALID) continue;
        for (const Pad& p : pads_) {
          h.held |= p.held.count(code) > 0;
          h.down |= pad_down_.count({p.instance, code}) > 0;
          h.up |= pad_up_.count({p.instance, code}) > 0;
        }
      }
    }
    return h;
  }
  const std::int32_t code = KeycodeOf(name);
  if (code == SDLK_UNKNOWN) return {};
  return {keys_held_.count(code) > 0, keys_down_.count(code) > 0, keys_up_.count(code) > 0};
}

bool Input::GetKey(std::string_view name) const { return KeyState(name).held; }
bool Input::GetKeyDown(std::string_view name) const { return KeyState(name).down; }
bool Input::GetKeyUp(std::string_view name) const { return KeyState(name).up; }

namespace {
template <typename F>
bool AnyBound(const InputBindings& bindings, std::string_view name, F&& test) {
  auto it = bindings.buttons.find(std::string(name));
  if (it == bindings.buttons.end()) return false;
  for (const std::string& key : it->second.keys) {
    if (test(key)) return true;
  }
  for (const std::string& button : it->second.gamepad) {
    const auto code = SDL_GameControllerGetButtonFromString(button.c_str());
    if (code != SDL_CONTROLLER_BUTTON_INVALID && test("joystick button " + std::to_string(static_cast<int>(code)))) return true;
  }
  return false;
}
}  // namespace

bool Input::GetButton(std::string_view name) const {
  return AnyBound(bindings_, name, [&](const std::string& k) { return GetKey(k); });
}
bool Input::GetButtonDown(std::string_view name) const {
  return AnyBound(bindings_, name, [&](const std::string& k) { return GetKeyDown(k); });
}
bool Input::GetButtonUp(std::string_view name) const {
  return AnyBound(bindings_, name, [&](const std::string& k) { return GetKeyUp(k); });
}

float Input::KeyAxis(const AxisBinding& axis) const {
  const auto any = [&](const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return GetKey(n); });
  };
  return (any(axis.positive) ? 1.0f : 0.0f) - (any(axis.negative) ? 1.0f : 0.0f);
}

float Input::StickAxis(const AxisBinding& axis) const {
  float best = 0.0f;
  if (axis.gamepadAxis.empty()) return best;
  for (int pad = 1; pad <= gamepadCount(); ++pad) {
    const float v = GetGamepadAxis(pad, axis.gamepadAxis);
    if (std::fabs(v) > axis.deadZone && std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float Input::GetAxis(std::string_view name) const {
  auto it = bindings_.axes.find(std::string(name));
  if (it == bindings_.axes.end()) return 0.0f;
  const float stick = StickAxis(it->second);
  auto k = key_axes_.find(it->first);
  const float keys = k == key_axes_.end() ? 0.0f : k->second;
  return Clamp1(std::fabs(stick) > std::fabs(keys) ? stick : keys);
}

float Input::GetAxisRaw(std::string_view name) const {
  auto it = bindings_.axes.find(std::string(name));
  if (it == bindings_.axes.end()) return 0.0f;
  const float keys = KeyAxis(it->second);
  return keys != 0.0f ? keys : Clamp1(StickAxis(it->second));
}

float Input::GetGamepadAxis(int pad, std::string_view axis) const {
  const Pad* p = PadAt(pad);
  if (!p) return 0.0f;
  const std::string name(axis);
  const auto code = SDL_GameControllerGetAxisFromString(name.c_str());
  if (code == SDL_CONTROLLER_AXIS_INVALID || code >= 8) return 0.0f;
  const float v = p->axes[code];
  // Sticks report down as positive; the game reads up as positive.
  const bool flip = code == SDL_CONTROLLER_AXIS_LEFTY || code == SDL_CONTROLLER_AXIS_RIGHTY;
  return flip ? -v : v;
}

bool Input::GetGamepadButton(int pad, std::string_view button) const {
  const Pad* p = PadAt(pad);
  if (!p) return false;
  const std::string name(button);
  const auto code = SDL_GameControllerGetButtonFromString(name.c_str());
  return code != SDL_CONTROLLER_BUTTON_INVALID && p->held.count(code) > 0;
}

}  // namespace platform
