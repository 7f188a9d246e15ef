#pragma once

// A popup that takes the screen to itself: its object is a full-screen dim backdrop that takes
// every pointer event, with an opaque panel on it. Shown modals form a stack; only the one on
// top is drawn and answers (the pointer, the focus navigator's keys and the keys that press a
// panel's main button), the ones under it wait hidden until it closes. A warning closes by
// itself after `closeAfter` seconds of real time (frame time in headless runs).

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/ui/pause_hold.hpp"

namespace platform::ui {

class FocusScope;

class Modal : public Behaviour {
 public:
  /// Seconds on top after which the modal closes by itself; 0 keeps it until answered.
  float closeAfter = 0.0f;
  /// Whether the game holds still while it is shown (a drive's warnings and questions).
  bool pausesGame = false;

  /// Hides the modal (the one under it, if any, comes back on top).
  void Close();
  /// Whether it is shown on top now.
  bool onTop() const { return Top() == this; }
  /// Its keys: the focus scope on its object, or nullptr.
  FocusScope* scope() const;

  /// The modal on top, or nullptr when none is shown.
  static Modal* Top();
  /// Whether `object` may answer input now: no modal is shown, or it lies in the one on top.
  static bool Lets(const GameObject& object);
  /// One answer to the keys per input frame (`keyFrame`, the input's frame number): the first
  /// caller gets true, later ones false, so a Return that closed a warning does not also press
  /// the panel under it, nor press one button twice through two of its keys.
  static bool TakeKeys(std::uint64_t keyFrame);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static void Restack();

  float shown_for_ = 0.0f;
  PauseHold pause_;
};

}  // namespace platform::ui
