/*
 * Turns SDL events into per-frame state for keys, mouse, touches, gamepads, tilt and app events,
 * which the query methods then read. BeginFrame clears the last frame's edges and steps the
 * smoothed axes, so it has to run before the frame's events go through HandleSdlEvent, with
 * queries after both. The handlers pass through a few helpers, such as Key, PadButton and
 * TouchDown, that record a change only when the state really changes. SetBindings resolves the
 * bound names to SDL codes up front, so button and axis queries compare integers. Losing focus or
 * entering the background releases whatever is held.
 */
#include "platform/input/input.hpp"

#include "platform/files/assets_folder.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log/log.hpp"

namespace platform {
namespace {

// Touch ids run from 0 to 9; FreeTouchId hands out none beyond that.
constexpr int kMaxTouches = 10;

// NaN and infinities become 0 here, since std::clamp would let a NaN through.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

std::int32_t KeycodeOf(std::string_view name) {
  // SDL needs a null-terminated string, which a string_view does not promise.
  const std::string n(name);
  return SDL_GetKeyFromName(n.c_str());
}

std::vector<std::int32_t> KeycodesOf(const std::vector<std::string>& names) {
  std::vector<std::int32_t> codes;
  for (const std::string& n : names) {
    // Names SDL does not know are dropped, so a binding with a misspelt key still works through
    // its other keys.
    if (const std::int32_t code = KeycodeOf(n); code != SDLK_UNKNOWN) codes.push_back(code);
  }
  return codes;
}

int PadButtonOf(const std::string& name) { return SDL_GameControllerGetButtonFromString(name.c_str()); }

int PadAxisOf(const std::string& name) {
  if (name.empty()) return -1;
  const int code = SDL_GameControllerGetAxisFromString(name.c_str());
  // The result indexes a pad's axes array, so a code outside 0 to 7 becomes -1, which
  // StrongestStick reads as no axis.
  return code >= 0 && code < 8 ? code : -1;
}

// A stick's reading past its dead zone, rescaled so the edge of the zone is 0 and full travel 1.
float BeyondDeadZone(float value, float deadZone) {
  const float magnitude = std::fabs(value);
  // Written as a negated test so that a NaN also gives 0. For readings up to 1, a dead zone of 1
  // or more returns here too, before the division by zero or less below.
  if (!(magnitude > deadZone)) return 0.0f;
  // With a dead zone of 0.2, a reading of -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5.
  return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

}  // namespace

Input::Input() { SetBindings(InputBindings::Defaults()); }

// Rebuilds the code tables derived from the bindings, while held keys and pads stay as they are.
// Code that changes bindings must come through here, or queries go on using the old codes.
void Input::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  buttons_.clear();
  chorded_.clear();
  for (const auto& [name, button] : bindings_.buttons) {
    ButtonCodes& codes = buttons_[name];
    codes.keys = KeycodesOf(button.keys);
    for (const std::string& b : button.gamepad) {
      // "leftshoulder+x": x pressed while the left bumper is held.
      if (const std::size_t plus = b.find('+'); plus != std::string::npos) {
        const int modifier = PadButtonOf(b.substr(0, plus));
        const int pressed = PadButtonOf(b.substr(plus + 1));
        // Both halves must be known buttons; otherwise the chord is left out whole, rather than
        // leaving a plain button behind.
        if (modifier != SDL_CONTROLLER_BUTTON_INVALID && pressed != SDL_CONTROLLER_BUTTON_INVALID) {
          codes.padChords.emplace_back(modifier, pressed);
          // Kept across all bound buttons, so that a chord of one action can silence the plain
          // button of another (see ChordHeld).
          chorded_.emplace(modifier, pressed);
        }
      } else if (const int code = PadButtonOf(b); code != SDL_CONTROLLER_BUTTON_INVALID) {
        codes.padButtons.push_back(code);
      }
    }
  }
  axes_.clear();
  for (const auto& [name, axis] : bindings_.axes) {
    axes_[name] = {KeycodesOf(axis.negative), KeycodesOf(axis.positive), PadAxisOf(axis.gamepadAxis), axis.deadZone,
                   axis.sensitivity, axis.gravity};
  }
  tilt_ = {KeycodesOf(bindings_.tilt.left), KeycodesOf(bindings_.tilt.right), PadAxisOf(bindings_.tilt.gamepadAxis)};
  key_codes_.clear();  // the joystick names' extra pad buttons come from the bindings
  // Axes that still exist keep their smoothed value, so rebinding does not make them jump; values
  // of dropped axes go.
  std::erase_if(key_axes_, [&](const auto& entry) { return !axes_.count(entry.first); });
}

Input::~Input() {
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// The one shared instance. Its constructor sets the defaults, and the first call then replaces
// them with the result of loading the bindings file; later calls do not read the file again.
Input& Input::Current() {
  static Input input;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    input.SetBindings(InputBindings::LoadFile((AssetsFolder() / "input" / "bindings.json").string()));
  }
  return input;
}

// Clears what was pressed, touched or plugged in, but keeps the bindings, the window size, the
// frame number and an opened accelerometer. Pads are closed and forgotten; PadFor makes a new
// record when an event next names one.
void Input::Reset() {
  keys_held_.clear();
  keys_down_.clear();
  keys_up_.clear();
  pad_down_.clear();
  pad_up_.clear();
  touches_.clear();
  finger_ids_.clear();
  pointer_events_.clear();
  app_events_.clear();
  for (Held& m : mouse_) m = {};
  mouse_touch_ = false;
  mouse_scroll_ = Vec2(0.0f);
  key_axes_.clear();
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  pads_.clear();
  injected_accelerometer_ = false;
  // The reading of a device lying flat, the same that StepTilt gives for a tilt of 0.
  acceleration_ = Vec3(0.0f, 0.0f, -1.0f);
  tilt_x_ = 0.0f;
}

void Input::SetWindowSize(Vec2 pixels) {
  // At least one pixel each way; a size that is not finite leaves the old one in place.
  if (std::isfinite(pixels.x) && std::isfinite(pixels.y)) window_size_ = glm::max(pixels, Vec2(1.0f));
}

// Starts a new frame: held state carries over, while down and up edges, scroll and event lists
// start empty. Events handled before this call would lose their edges.
void Input::BeginFrame(float dt) {
  // A NaN or negative step counts as no time passed, so the axes cannot run backwards.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  ++frame_;
  keys_down_.clear();
  keys_up_.clear();
  pad_down_.clear();
  pad_up_.clear();
  for (Held& m : mouse_) m.down = m.up = false;
  mouse_scroll_ = Vec2(0.0f);
  pointer_events_.clear();
  app_events_.clear();
  // An ended touch stays listed until here, so queries in the frame it ended can still see its
  // last phase.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled; });
  for (Touch& t : touches_) {
    // TouchMove looks for this phase to recognise the first move of the frame.
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = Vec2(0.0f);
    t.sinceChange += dt;
    t.deltaTime = t.sinceChange;
  }

  // Key-driven axes move toward the held direction, and fall back when none is held.
  for (const auto& [name, axis] : axes_) {
    // A new axis starts at 0. The target comes from the keys held at this moment, so a key event
    // handled later in the frame moves the axis from the next call on.
    float& v = key_axes_[name];
    const float target = KeyAxis(axis);
    if (target != 0.0f) {
      if (target * v < 0.0f) v = 0.0f;  // reversing starts from the middle
      // With sensitivity 3 and a step of 0.1 s, an axis at 0.8 whose opposite key is held is set
      // to 0 and reaches -0.3 in the same frame.
      v = MoveTowards(v, target, axis.sensitivity * dt);
    } else {
      v = MoveTowards(v, 0.0f, axis.gravity * dt);
    }
  }
  if (!hasAccelerometer()) StepTilt(dt);
}

// Without an accelerometer the tilt keys tilt a device lying flat at their rate; a pad's stick
// tilts it as far as it is pushed.
void Input::StepTilt(float dt) {
  const TiltBinding& tilt = bindings_.tilt;
  // Holding both sides cancels out and lets the tilt return to level.
  const float keys = (AnyKeyHeld(tilt_.right) ? tilt.max : 0.0f) - (AnyKeyHeld(tilt_.left) ? tilt.max : 0.0f);
  const float stick = BeyondDeadZone(StrongestStick(tilt_.padAxis, tilt.deadZone), tilt.deadZone) * tilt.max;
  // Keys win over the stick. The stick sets the tilt at once, while keys, or nothing held, move it
  // at the tilt rate.
  if (keys == 0.0f && stick != 0.0f) tilt_x_ = stick;
  else tilt_x_ = MoveTowards(tilt_x_, keys, tilt.rate * dt);
  // Keeps the vector at length 1, as gravity on a still device would be: a tilt of 0.6 gives z =
  // -0.8. The clamps keep the root from a negative number when the tilt passes 1.
  acceleration_ = Vec3(tilt_x_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, tilt_x_ * tilt_x_))));
}

void Input::OpenAccelerometer() {
  // Set before anything can fail, so a failed start is not retried on every event.
  tried_sensors_ = true;
  // With a window up, start the game-controller and sensor parts of SDL as well, so pads
  // report (connected ones arrive as added devices) and a device's accelerometer can open.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != (SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Info("Gamepads and sensors are not available: {}", SDL_GetError());
  }
  // The start above may have been skipped or have failed, and sensors cannot be listed without
  // this part.
  if (!SDL_WasInit(SDL_INIT_SENSOR)) return;
  // Takes the first accelerometer that opens; one that fails to open does not end the search.
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) {
      Log::Info("Accelerometer found: {}", SDL_SensorGetName(accelerometer_) ? SDL_SensorGetName(accelerometer_) : "unnamed");
      return;
    }
  }
  Log::Info("No accelerometer; the tilt keys or a pad's left stick tilt the device");
}

// Sends an event to its handler and ignores the types not listed. The sensors are tried on the
// first event rather than in the constructor, as the video part of SDL may not be up that early.
void Input::HandleSdlEvent(const SDL_Event& e) {
  if (!tried_sensors_) OpenAccelerometer();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e); break;
    case SDL_MOUSEMOTION: OnMouseMotion(e); break;
    case SDL_MOUSEWHEEL: OnMouseWheel(e); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: OnFinger(e); break;
    case SDL_CONTROLLERDEVICEADDED: OnPadAdded(e); break;
    case SDL_CONTROLLERDEVICEREMOVED: OnPadRemoved(e); break;
    case SDL_CONTROLLERAXISMOTION: OnPadAxis(e); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_SENSORUPDATE: OnSensor(e); break;
    case SDL_WINDOWEVENT: OnWindow(e); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: OnApp(AppEvent::Background); break;
    case SDL_APP_DIDENTERFOREGROUND: OnApp(AppEvent::Foreground); break;
    case SDL_APP_LOWMEMORY: OnApp(AppEvent::LowMemory); break;
    case SDL_APP_TERMINATING: OnApp(AppEvent::Terminating); break;
    default: break;
  }
}

void Input::OnKey(const SDL_Event& e) {
  // The key code follows the keyboard layout, like the codes SDL_GetKeyFromName gives for the
  // bindings, so the two can be compared. Repeats of a held key are dropped.
  if (e.type == SDL_KEYUP) Key(e.key.keysym.sym, false);
  else if (!e.key.repeat) Key(e.key.keysym.sym, true);
}

void Input::OnMouseMotion(const SDL_Event& e) {
  if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // already seen as a touch
  mouse_position_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
  // While the left button holds touch 0, the motion drags that touch; otherwise it is a hover,
  // sent as a move of pointer 0 with no touch behind it.
  if (mouse_touch_) TouchMove(0, mouse_position_);
  else pointer_events_.push_back({PointerEvent::Kind::kMove, 0, mouse_position_});
}

void Input::OnMouseWheel(const SDL_Event& e) {
  if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
  // With a flipped wheel SDL reports the opposite sign, so this brings both kinds to one
  // direction. Several wheel events in a frame add up.
  const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  mouse_scroll_ += Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
}

void Input::OnMouseButton(const SDL_Event& e) {
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  mouse_position_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  const int index = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
  if (index < 0) return;
  Held& m = mouse_[index];
  // Edges depend on the state before the event, so a repeated press sets nothing. A press and
  // release within one frame leave both edges set.
  if (down && !m.held) m.down = true;
  if (!down && m.held) m.up = true;
  m.held = down;
  // Only the left button doubles as a touch.
  if (index != 0) return;
  // A finger may hold touch 0; a mouse touch that ended this frame makes way for a new press.
  const Touch* held = FindTouch(0);
  const bool free = !held || held->phase == TouchPhase::kEnded || held->phase == TouchPhase::kCanceled;
  // When a finger holds touch 0, the press still counts as a mouse button but starts no touch, so
  // two pointers do not share an id.
  if (down && !mouse_touch_ && free) {
    mouse_touch_ = true;
    TouchDown(0, mouse_position_);
  } else if (!down && mouse_touch_) {
    mouse_touch_ = false;
    TouchUp(0, mouse_position_, false);
  }
}

void Input::OnFinger(const SDL_Event& e) {
  // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide is 640
  // before FromWindow.
  const float nx = std::isfinite(e.tfinger.x) ? std::clamp(e.tfinger.x, 0.0f, 1.0f) : 0.0f;
  const float ny = std::isfinite(e.tfinger.y) ? std::clamp(e.tfinger.y, 0.0f, 1.0f) : 0.0f;
  const Vec2 p = FromWindow(nx * window_size_.x, ny * window_size_.y);
  const std::int64_t finger = static_cast<std::int64_t>(e.tfinger.fingerId);
  // SDL finger ids can be large numbers, so each tracked finger is mapped to a small touch id for
  // as long as it is down.
  auto it = finger_ids_.find(finger);
  if (e.type == SDL_FINGERDOWN) {
    if (it != finger_ids_.end()) return;
    const int id = FreeTouchId();
    // A finger without a free id gets no entry, so its later motion and release are ignored as
    // well.
    if (id < 0) return;
    finger_ids_[finger] = id;
    TouchDown(id, p);
  } else if (it != finger_ids_.end()) {
    if (e.type == SDL_FINGERMOTION) {
      TouchMove(it->second, p);
    } else {
      TouchUp(it->second, p, false);
      // Erased last, since the touch id is read through this iterator.
      finger_ids_.erase(it);
    }
  }
}

void Input::OnPadAdded(const SDL_Event& e) {
  // In an added event this number is a device index; the other controller events carry the
  // instance id, which is why the pad is filed under the latter.
  SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
  if (!controller) {
    Log::Info("Gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
    return;
  }
  const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = PadFor(instance);
  if (pad.controller && pad.controller != controller) SDL_GameControllerClose(pad.controller);
  pad.controller = controller;
  Log::Info("Gamepad connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed");
}

void Input::OnPadRemoved(const SDL_Event& e) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == e.cdevice.which; });
  if (it == pads_.end()) return;
  if (it->controller) SDL_GameControllerClose(it->controller);
  // Pads are numbered by position, so those after the removed one move down: pad 2 becomes pad 1.
  pads_.erase(it);
  Log::Info("Gamepad disconnected");
}

void Input::OnPadAxis(const SDL_Event& e) {
  // The lowest raw value, -32768, divides to slightly below -1, and the clamp brings it back.
  if (e.caxis.axis < 8) PadFor(e.caxis.which).axes[e.caxis.axis] = Clamp1(static_cast<float>(e.caxis.value) / 32767.0f);
}

void Input::OnSensor(const SDL_Event& e) {
  if (accelerometer_ && e.sensor.which != SDL_SensorGetInstanceID(accelerometer_)) return;
  // With no sensor opened here, a sensor event is taken as the device's reading; Reset clears the
  // flag again.
  if (!accelerometer_) injected_accelerometer_ = true;
  Vec3 a(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]);
  // From metres per second squared to multiples of gravity, so a device at rest reads about 1 in
  // length.
  a /= SDL_STANDARD_GRAVITY;
  for (int i = 0; i < 3; ++i) a[i] = std::isfinite(a[i]) ? std::clamp(a[i], -8.0f, 8.0f) : 0.0f;
  acceleration_ = a;
}

void Input::OnWindow(const SDL_Event& e) {
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
    // For these events the two data fields hold the new width and height.
    SetWindowSize(Vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
  } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
             e.window.event == SDL_WINDOWEVENT_HIDDEN) {
    OnApp(AppEvent::FocusLost);
  } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    OnApp(AppEvent::FocusGained);
  }
}

void Input::OnApp(AppEvent event) {
  // "Will" and "did" enter the background, or a minimise with its focus loss, count once a frame.
  if (app_events_.empty() || app_events_.back() != event) app_events_.push_back(event);
  // Runs for a dropped repeat too, which catches anything pressed between the two.
  if (event == AppEvent::FocusLost || event == AppEvent::Background) ReleaseAll();
}

// Goes through the same helpers as real events, so up edges and pointer events appear as if the
// player had let go. A real release arriving later finds nothing held and changes nothing.
void Input::ReleaseAll() {
  // The ups of what was held are lost with the focus: nothing may stay pressed while the player is away.
  for (const std::int32_t key : std::vector<std::int32_t>(keys_held_.begin(), keys_held_.end())) Key(key, false);
  for (Pad& pad : pads_) {
    // Loops over a copy because PadButton erases from the held set. The pad is already known, so
    // PadFor adds none to the list being walked.
    for (const int button : std::vector<int>(pad.held.begin(), pad.held.end())) PadButton(pad.instance, button, false);
  }
  for (Held& m : mouse_) {
    if (m.held) m.up = true;
    m.held = false;
  }
  for (const auto& [finger, id] : finger_ids_) {
    // Marked as canceled rather than ended, so the game can tell a lost touch from a lifted
    // finger.
    if (const Touch* t = FindTouch(id)) TouchUp(id, t->position, true);
  }
  finger_ids_.clear();
  if (mouse_touch_) {
    mouse_touch_ = false;
    TouchUp(0, mouse_position_, true);
  }
}

// An edge is recorded only when the held set changes. A tap within one frame leaves the key in
// both the down and up sets but not among the held.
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
    // The instance id is stored with the button, so a query can ask about one pad or about all of
    // them.
    if (pad.held.insert(button).second) pad_down_.insert({instance, button});
  } else if (pad.held.erase(button)) {
    pad_up_.insert({instance, button});
  }
}

// Finds the pad's record or adds one at the end, so button and axis events work even for a pad
// without an opened controller.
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
  // Counts from 1; 0 or a number past the last pad gives nullptr.
  return pad >= 1 && pad <= static_cast<int>(pads_.size()) ? &pads_[static_cast<std::size_t>(pad - 1)] : nullptr;
}

// The pointer holds only until TouchDown or BeginFrame, which remove and reorder touches.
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
    // Gives the lowest free id. A touch that ended this frame no longer blocks its id, but a mouse
    // drag keeps 0.
    if (!taken && !(id == 0 && mouse_touch_)) return id;
  }
  return -1;
}

// The caller must have made sure that no live touch uses the id. The up event of an ended one
// stays in the pointer events although its entry goes.
void Input::TouchDown(int id, Vec2 p) {
  // A touch that ended this frame may still be listed under the id: it makes way.
  std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == id; });
  Touch t;
  t.fingerId = id;
  t.position = p;
  t.phase = TouchPhase::kBegan;
  touches_.push_back(t);
  // Sorted by id, so the index taken by GetTouch does not depend on the order of the presses.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  pointer_events_.push_back({PointerEvent::Kind::kDown, id, p});
}

void Input::TouchMove(int id, Vec2 p) {
  Touch* t = FindTouch(id);
  if (!t) return;
  // Adds up over the frame: moves of 3 and 4 pixels give 7.
  t->deltaPosition += p - t->position;
  t->position = p;
  // The first move of a frame ends the wait since the last change; deltaTime keeps its length.
  if (t->phase == TouchPhase::kStationary) {
    // A touch that began this frame keeps its began phase when it moves, so the start is not
    // hidden.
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
  // A canceled touch sends the same kind of event as an ended one; the difference is in the
  // touch's phase.
  pointer_events_.push_back({PointerEvent::Kind::kUp, id, p});
}

Touch Input::GetTouch(int index) const {
  // An index out of range gives a default Touch instead of reading past the list.
  return index >= 0 && index < touchCount() ? touches_[static_cast<std::size_t>(index)] : Touch{};
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b].held; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b].down; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouse_[b].up; }

// Resolves a name once and remembers the result, unknown names included. SetBindings empties this
// cache, so the reference should not be kept across it.
const Input::KeyCodes& Input::CodesOf(std::string_view name) const {
  if (auto it = key_codes_.find(name); it != key_codes_.end()) return it->second;
  KeyCodes codes;
  codes.joystick = JoystickButton::Parse(name);
  if (codes.joystick) {
    // The bindings may name game-controller buttons of any pad that press it as well.
    if (auto alias = bindings_.joystickButtons.find(std::string(name)); alias != bindings_.joystickButtons.end()) {
      for (const std::string& extra : alias->second) {
        // These extra buttons count on any pad, even when the joystick name means a particular
        // one.
        if (const int code = PadButtonOf(extra); code != SDL_CONTROLLER_BUTTON_INVALID) codes.anyPadButtons.push_back(code);
      }
    }
  } else {
    codes.key = KeycodeOf(name);
  }
  return key_codes_.emplace(std::string(name), std::move(codes)).first->second;
}

// Pad 0 means any pad. The states are joined with "or", so if one pad releases a button another
// still holds, both held and up are true.
Input::Held Input::PadButtonState(int pad, int button) const {
  Held h;
  for (std::size_t i = 0; i < pads_.size(); ++i) {
    if (pad != 0 && static_cast<int>(i) + 1 != pad) continue;
    const Pad& p = pads_[i];
    h.held |= p.held.count(button) > 0;
    h.down |= pad_down_.count({p.instance, button}) > 0;
    h.up |= pad_up_.count({p.instance, button}) > 0;
  }
  return h;
}

Input::Held Input::KeyState(const KeyCodes& codes) const {
  Held h;
  if (codes.joystick) {
    h = PadButtonState(codes.joystick->pad, codes.joystick->button);
    for (const int extra : codes.anyPadButtons) h.Add(PadButtonState(0, extra));
    return h;
  }
  // Unknown keys all share this code, so without the test a misspelt name would answer to any key
  // SDL cannot identify.
  if (codes.key == SDLK_UNKNOWN) return h;
  return {keys_held_.count(codes.key) > 0, keys_down_.count(codes.key) > 0, keys_up_.count(codes.key) > 0};
}

bool Input::GetKey(std::string_view name) const { return KeyState(CodesOf(name)).held; }
bool Input::GetKeyDown(std::string_view name) const { return KeyState(CodesOf(name)).down; }
bool Input::GetKeyUp(std::string_view name) const { return KeyState(CodesOf(name)).up; }

Input::Held Input::ButtonState(std::string_view name) const {
  Held h;
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return h;
  for (const std::int32_t key : it->second.keys) h.Add({keys_held_.count(key) > 0, keys_down_.count(key) > 0, keys_up_.count(key) > 0});
  for (const int button : it->second.padButtons) {
    // While "leftshoulder" is held and "leftshoulder+x" is bound to anything, a plain "x" binding
    // stays silent.
    if (!ChordHeld(button)) h.Add(PadButtonState(0, button));
  }
  for (const auto& [modifier, button] : it->second.padChords) {
    // The modifier has to be held now, while the edges come from the second button: pressing x
    // before the shoulder gives held but no down edge.
    if (!PadButtonState(0, modifier).held) continue;
    h.Add(PadButtonState(0, button));
  }
  return h;
}

bool Input::ChordHeld(int button) const {
  for (const auto& [modifier, pressed] : chorded_) {
    // The modifier may be held on any pad, not just the one with the button.
    if (pressed == button && PadButtonState(0, modifier).held) return true;
  }
  return false;
}

bool Input::GetButton(std::string_view name) const { return ButtonState(name).held; }
bool Input::GetButtonDown(std::string_view name) const { return ButtonState(name).down; }
bool Input::GetButtonUp(std::string_view name) const { return ButtonState(name).up; }

bool Input::AnyKeyHeld(const std::vector<std::int32_t>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [&](std::int32_t k) { return keys_held_.count(k) > 0; });
}

float Input::KeyAxis(const AxisCodes& axis) const {
  // Opposite keys held together give 0.
  return (AnyKeyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyKeyHeld(axis.negative) ? 1.0f : 0.0f);
}

// The reading of that stick or trigger farthest from rest over every pad, past the dead zone (raw).
float Input::StrongestStick(int padAxis, float deadZone) const {
  float best = 0.0f;
  if (padAxis < 0) return best;
  for (const Pad& pad : pads_) {
    float v = pad.axes[padAxis];
    // Sticks report down as positive; the game reads up as positive.
    if (padAxis == SDL_CONTROLLER_AXIS_LEFTY || padAxis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    // Compares sizes but keeps the sign: -0.7 beats 0.5. On a tie the earlier pad stays.
    if (std::fabs(v) > deadZone && std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float Input::StickAxis(const AxisCodes& axis) const { return StrongestStick(axis.padAxis, axis.deadZone); }

float Input::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0.0f;
  const float stick = StickAxis(it->second);
  auto k = key_axes_.find(name);
  const float keys = k == key_axes_.end() ? 0.0f : k->second;
  // The larger of stick and smoothed keys wins: a stick at 0.5 against keys at -0.8 gives -0.8.
  return Clamp1(std::fabs(stick) > std::fabs(keys) ? stick : keys);
}

float Input::GetAxisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0.0f;
  const float keys = KeyAxis(it->second);
  // Held keys win outright here, without smoothing, however far the stick is pushed.
  return keys != 0.0f ? keys : Clamp1(StickAxis(it->second));
}

float Input::GetAxisKeys(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : KeyAxis(it->second);
}

float Input::GetAxisPads(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0.0f;
  // Rescaled, unlike in GetAxis: with a dead zone of 0.2, a stick at 0.6 gives 0.5 here and 0.6
  // there.
  return BeyondDeadZone(Clamp1(StickAxis(it->second)), it->second.deadZone);
}

float Input::GetGamepadAxis(int pad, std::string_view axis) const {
  const Pad* p = PadAt(pad);
  if (!p) return 0.0f;
  const std::string name(axis);
  const auto code = SDL_GameControllerGetAxisFromString(name.c_str());
  // OnPadAxis stores no axis from 8 up. The value is returned without a dead zone, so a stick at
  // rest may read slightly off 0.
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
  // Reads the held set directly, so chords do not silence the button here.
  return code != SDL_CONTROLLER_BUTTON_INVALID && p->held.count(code) > 0;
}

}  // namespace platform
