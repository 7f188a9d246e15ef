/*
 * Drives one process-wide stack of modals from the enabling and disabling of their objects.
 * OnEnable pushes and OnDisable erases; both finish in Restack, which sets each modal's
 * CanvasGroup from the new order. Close only deactivates the object and leaves the rest to
 * OnDisable.
 */
#include "platform/ui/modal.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/focus_scope.hpp"

namespace platform::ui {
namespace {

// The shown modals, the one on top last.
std::vector<Modal*>& Stack() {
  static std::vector<Modal*> stack;
  return stack;
}

// The input frame whose keys were answered last.
std::uint64_t keys_taken_in = 0;
// Keeps frame number 0 from matching the initial keys_taken_in, which would refuse the very first
// caller.
bool keys_taken = false;

}  // namespace

FocusScope* Modal::scope() const { return GetComponent<FocusScope>(); }

Modal* Modal::Top() { return Stack().empty() ? nullptr : Stack().back(); }

bool Modal::Lets(const GameObject& object) {
  const Modal* top = Top();
  return !top || object.transform().IsChildOf(top->transform());
}

bool Modal::TakeKeys(std::uint64_t keyFrame) {
  if (keys_taken && keys_taken_in == keyFrame) return false;
  keys_taken = true;
  keys_taken_in = keyFrame;
  return true;
}

void Modal::Awake() {
  runWhilePaused = true;
  if (!GetComponent<CanvasGroup>()) gameObject().AddComponent<CanvasGroup>();
}

void Modal::OnEnable() {
  // Erasing first keeps a modal from being listed twice and puts one that is enabled again on top.
  std::erase(Stack(), this);
  Stack().push_back(this);
  shown_for_ = 0.0f;
  if (pausesGame) pause_.Take(engine());
  Restack();
}

void Modal::OnDisable() {
  std::erase(Stack(), this);
  pause_.Release();
  if (auto* group = GetComponent<CanvasGroup>()) {
    // Restack no longer reaches this modal once it is off the stack, so one that was hidden under
    // another would keep alpha 0.
    group->SetAlpha(1.0f);
    group->blocksRaycasts = true;
  }
  Restack();
}

void Modal::Update() {
  // Time under another modal does not count, and shown_for_ resumes where it stopped: with
  // closeAfter 3, two seconds on top before being covered leave one more afterwards.
  if (closeAfter <= 0.0f || !onTop()) return;
  shown_for_ += engine().time().unscaledDeltaTime;
  if (shown_for_ >= closeAfter) Close();
}

void Modal::Close() { gameObject().SetActive(false); }

void Modal::Restack() {
  Modal* top = Top();
  for (Modal* modal : Stack()) {
    auto* group = modal->GetComponent<CanvasGroup>();
    if (!group) continue;
    const bool shown = modal == top;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->blocksRaycasts = shown;
  }
  // Drawn over its siblings too (several modals on one canvas).
  if (top) top->transform().SetAsLastSibling();
}

}  // namespace platform::ui
