#pragma once

// An on/off switch: a click flips it (within a group, see ToggleGroup). Its `graphic` (the
// check mark) is shown while it is on.

#include <functional>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  /// Shown while on, hidden while off (its object's active flag).
  Ref<GameObject> graphic;

  /// Whether it is on.
  bool isOn() const { return is_on_; }
  /// Switches it; the group switches the others off; listeners hear of a change.
  void SetIsOn(bool on);
  /// Switches it (the group follows) without calling the listeners.
  void SetIsOnWithoutNotify(bool on);
  /// Its group, or nullptr.
  ToggleGroup* group() const;
  /// Puts it in a group (or none).
  void SetGroup(ToggleGroup* group);

  /// Adds a listener called with the new state whenever it changes.
  void AddListener(std::function<void(bool)> onValueChanged) { on_changed_.push_back(std::move(onValueChanged)); }
  /// Clicks it as a player would.
  bool Click();

  void Awake() override;
  void OnDestroy() override;

 protected:
  bool HandlesOwn(PointerEventKind kind) const override { return kind == PointerEventKind::kPointerClick; }
  void OnSelectableEvent(PointerEventKind kind, PointerEventData& data) override;

 private:
  void Show();

  bool is_on_ = false;
  Ref<ToggleGroup> group_;
  std::vector<std::function<void(bool)>> on_changed_;
};

}  // namespace platform::ui
