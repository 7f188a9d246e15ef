#pragma once

// What the player does with keys, mouse, touch screen, gamepads and the device's tilt, as one
// state object that game code reads each frame. Positions are window pixels, origin
// bottom-left, y up. The frame loop, each frame:
//   Input::Current().BeginFrame(dt);
//   while (SDL_PollEvent(&e)) Input::Current().HandleSdlEvent(e);
//   UiPointerFeed::Feed(engine, Input::Current());
//   engine.Frame(dt);
// and on opening and resizing the window: Input::Current().SetWindowSize(size) and
// ui::Screen::SetSize(size). Tests call HandleSdlEvent() with events they make.
//
// - The mouse with its left button held is touch 0; real touches take the lowest free ids.
// - Keys by SDL name ("c", "space", "left"), and gamepad buttons as "joystick N button K"
//   (N = 1-based pad, K = SDL game controller button number) or "joystick button K" (any pad).
// - Named axes and buttons come from the bindings; stick axes are clamped to -1..1 (NaN = 0)
//   and stick y reads up as positive.
// - Acceleration in g: from the device's accelerometer when it has one, otherwise the tilt keys
//   (or a pad's stick, as far as it is pushed) tilt a simulated device lying flat (0, 0, -1).
// - Binding and key names resolve to SDL codes once, when the bindings are set or a name is
//   first asked for, not on every query.
// - Gamepads come and go (hot plug); one unplugged mid-game just stops counting.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/app_event.hpp"
#include "platform/input/input_bindings.hpp"
#include "platform/input/touch.hpp"
#include "platform/math/vector.hpp"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace platform {

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The process-wide input, with the bindings of input/bindings.json in the assets folder
  /// ($BUS_ASSETS, else ./assets, else the source tree's assets).
  static Input& Current();

  /// Starts a frame of `deltaSeconds`: this-frame edges clear, ended touches go, axes move.
  void BeginFrame(float deltaSeconds = 1.0f / 60.0f);
  /// Takes one SDL event (keys, mouse, touch, game controllers, sensors, window size).
  void HandleSdlEvent(const SDL_Event& event);
  /// Forgets everything held (keys, touches, pads); bindings and window size stay.
  void Reset();
  /// The number of frames begun so far in the process (never reset): tells one frame's key
  /// presses from the next.
  std::uint64_t frame() const { return frame_; }

  /// Replaces the named buttons, axes and tilt keys.
  void SetBindings(InputBindings bindings);
  /// The bindings in use.
  const InputBindings& bindings() const { return bindings_; }
  /// Window size in pixels, to flip y and to place real touches (set by the window, or by size events).
  void SetWindowSize(Vec2 pixels);
  /// The window size in pixels.
  Vec2 windowSize() const { return window_size_; }

  /// Whether a key (or "joystick N button K") is held.
  bool GetKey(std::string_view name) const;
  /// Whether it went down this frame.
  bool GetKeyDown(std::string_view name) const;
  /// Whether it came up this frame.
  bool GetKeyUp(std::string_view name) const;
  /// A named button of the bindings: held / down this frame / up this frame.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// A named axis of the bindings, -1..1 (0 for an unknown name).
  float GetAxis(std::string_view name) const;
  /// The same without key smoothing: -1, 0 or 1 from keys, or the stick.
  float GetAxisRaw(std::string_view name) const;
  /// The keys of a named axis alone: 1 or -1 while one way is held, 0 for none or both.
  float GetAxisKeys(std::string_view name) const;
  /// The pads of a named axis alone: the reading farthest from rest over every pad, past the
  /// axis's dead zone and rescaled so that the zone's edge reads 0 and full travel 1.
  float GetAxisPads(std::string_view name) const;

  /// Touches of this frame, in id order.
  const std::vector<Touch>& touches() const { return touches_; }
  /// Number of touches this frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at that index (not id); a default touch if out of range.
  Touch GetTouch(int index) const;
  /// Where the mouse is.
  Vec2 mousePosition() const { return mouse_position_; }
  /// Mouse wheel turn this frame: y > 0 away from the player (notches, may be fractional).
  Vec2 mouseScrollDelta() const { return mouse_scroll_; }
  /// Mouse button 0 left, 1 right, 2 middle: held / down / up this frame.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Pointer downs, moves and ups of this frame in order (fed to the UI).
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_events_; }
  /// Life events of the application this frame, in order: window focus lost (or minimised or
  /// hidden) and gained, the background and back, low memory, the end. Losing the focus or
  /// going to the background lets go of every key, button and touch held, as if lifted.
  const std::vector<AppEvent>& appEvents() const { return app_events_; }

  /// Acceleration of the device in g (x right, y up the screen, z out of it).
  Vec3 acceleration() const { return acceleration_; }
  /// Whether a real accelerometer feeds acceleration().
  bool hasAccelerometer() const { return accelerometer_ != nullptr || injected_accelerometer_; }

  /// Gamepads plugged in now.
  int gamepadCount() const { return static_cast<int>(pads_.size()); }
  /// A stick or trigger of pad `pad` (1-based) by SDL name ("leftx", "righttrigger"), -1..1.
  float GetGamepadAxis(int pad, std::string_view axis) const;
  /// A pad button by SDL name ("a", "start") held now.
  bool GetGamepadButton(int pad, std::string_view button) const;

 private:
  struct Pad {
    std::int32_t instance = -1;
    _SDL_GameController* controller = nullptr;
    float axes[8] = {};
    std::set<int> held;
    std::uint64_t addedOrder = 0;
  };
  struct Held {
    bool held = false;
    bool down = false;
    bool up = false;
    void Add(const Held& other) {
      held |= other.held;
      down |= other.down;
      up |= other.up;
    }
  };
  // A key or joystick button name resolved to codes: an SDL keycode, or pad buttons.
  struct KeyCodes {
    std::int32_t key = 0;                 // SDLK_UNKNOWN when the name is no key
    std::optional<JoystickButton> joystick;
    std::vector<int> anyPadButtons;       // game-controller buttons of any pad that press it as well
  };
  // Whether a modifier that `button` makes a chord with is held (the button is the chord's then).
  bool ChordHeld(int button) const;
  // A named button or axis of the bindings, resolved.
  struct ButtonCodes {
    std::vector<std::int32_t> keys;
    std::vector<int> padButtons;  // of any pad
    std::vector<std::pair<int, int>> padChords;  // (held modifier, pressed button) of any pad
  };
  struct AxisCodes {
    std::vector<std::int32_t> negative, positive;
    int padAxis = -1;
    float deadZone = 0.0f, sensitivity = 0.0f, gravity = 0.0f;
  };
  struct TiltCodes {
    std::vector<std::int32_t> left, right;
    int padAxis = -1;
  };

  // The steps of HandleSdlEvent, one per kind of event.
  void OnKey(const SDL_Event& e);
  void OnMouseMotion(const SDL_Event& e);
  void OnMouseWheel(const SDL_Event& e);
  void OnMouseButton(const SDL_Event& e);
  void OnFinger(const SDL_Event& e);
  void OnPadAdded(const SDL_Event& e);
  void OnPadRemoved(const SDL_Event& e);
  void OnPadAxis(const SDL_Event& e);
  void OnSensor(const SDL_Event& e);
  void OnWindow(const SDL_Event& e);
  void OnApp(AppEvent event);
  void ReleaseAll();

  void Key(std::int32_t keycode, bool down);
  void PadButton(std::int32_t instance, int button, bool down);
  void TouchDown(int id, Vec2 position);
  void TouchMove(int id, Vec2 position);
  void TouchUp(int id, Vec2 position, bool canceled);
  Touch* FindTouch(int id);
  int FreeTouchId() const;
  Pad& PadFor(std::int32_t instance);
  const Pad* PadAt(int pad) const;
  const KeyCodes& CodesOf(std::string_view name) const;
  Held KeyState(const KeyCodes& codes) const;
  Held PadButtonState(int pad, int button) const;
  Held ButtonState(std::string_view name) const;
  bool AnyKeyHeld(const std::vector<std::int32_t>& keys) const;
  float KeyAxis(const AxisCodes& axis) const;
  float StickAxis(const AxisCodes& axis) const;
  float StrongestStick(int padAxis, float deadZone) const;
  void StepTilt(float deltaSeconds);
  void OpenAccelerometer();
  Vec2 FromWindow(float x, float y) const { return Vec2(x, window_size_.y - y); }

  InputBindings bindings_;
  std::map<std::string, ButtonCodes, std::less<>> buttons_;
  // Pad buttons that some chord uses with a modifier: alone they do nothing while it is held.
  std::set<std::pair<int, int>> chorded_;
  std::map<std::string, AxisCodes, std::less<>> axes_;
  TiltCodes tilt_;
  mutable std::map<std::string, KeyCodes, std::less<>> key_codes_;  // every name asked for, resolved once
  Vec2 window_size_{1280.0f, 720.0f};
  std::uint64_t frame_ = 0;
  std::set<std::int32_t> keys_held_, keys_down_, keys_up_;
  std::set<std::pair<std::int32_t, int>> pad_down_, pad_up_;  // (pad instance, button) edges this frame
  std::vector<Touch> touches_;
  std::map<std::int64_t, int> finger_ids_;  // SDL finger → touch id
  std::vector<PointerEvent> pointer_events_;
  std::vector<AppEvent> app_events_;
  Vec2 mouse_position_{0.0f};
  Vec2 mouse_scroll_{0.0f};
  Held mouse_[3];
  bool mouse_touch_ = false;
  std::map<std::string, float, std::less<>> key_axes_;  // smoothed key value of each named axis
  std::vector<Pad> pads_;
  std::uint64_t pad_counter_ = 0;
  _SDL_Sensor* accelerometer_ = nullptr;
  bool injected_accelerometer_ = false;
  bool tried_sensors_ = false;
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
  float tilt_x_ = 0.0f;
};

}  // namespace platform
