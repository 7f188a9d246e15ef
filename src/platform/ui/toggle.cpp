/*
 * Holds an on/off state, shows it through the `graphic` object and keeps the toggles of a group
 * exclusive. A click passes through Click to SetIsOn, which stores the state, updates the graphic,
 * lets the group switch the others off and then calls the listeners. The group in turn calls
 * SetIsOn(false) on the others, so their listeners hear of it before those of the toggle turned
 * on.
 */
#include "platform/ui/toggle.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/toggle_group.hpp"

namespace platform::ui {

void Toggle::Awake() {
  Selectable::Awake();
  Show();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins over the one already on.
    if (is_on_) group->TurnedOn(this);
  }
}

void Toggle::Show() {
  if (GameObject* g = graphic.get()) g->SetActive(is_on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  Show();
  // Switching off never reaches the group, so TurnedOn calling SetIsOn(false) cannot recurse back
  // into it.
  if (on) {
    if (ToggleGroup* g = group_.get()) g->TurnedOn(this);
  }
}

void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  SetIsOnWithoutNotify(on);
  const auto listeners = on_changed_;
  for (const auto& listener : listeners) listener(is_on_);
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  ToggleGroup* g = group_.get();
  if (is_on_ && g && !g->allowSwitchOff) return true;  // the one that is on stays on
  SetIsOn(!is_on_);
  return true;
}

void Toggle::OnSelectableEvent(PointerEventKind kind, PointerEventData& data) {
  if (kind != PointerEventKind::kPointerClick) return;
  data.Use();
  Click();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.get(); t && t->isOn()) on.push_back(t);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  // Listeners run inside this loop and may change the group's membership, so it walks a copy.
  const auto toggles = toggles_;
  for (const auto& ref : toggles) {
    if (Toggle* t = ref.get()) t->SetIsOn(false);
  }
}

void ToggleGroup::Register(Toggle* toggle) {
  for (const auto& ref : toggles_) {
    if (ref.get() == toggle) return;
  }
  toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Also sweeps out entries whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return !ref || ref.get() == toggle; });
}

void ToggleGroup::TurnedOn(Toggle* toggle) {
  const auto toggles = toggles_;
  for (const auto& ref : toggles) {
    if (Toggle* t = ref.get(); t && t != toggle && t->isOn()) t->SetIsOn(false);
  }
}

}  // namespace platform::ui
