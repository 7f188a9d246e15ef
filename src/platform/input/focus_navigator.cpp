#include "platform/input/focus_navigator.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace platform::ui {
namespace {

// Drawn and reachable: active, and no enclosing group at alpha 0 or letting the pointer through.
bool Visible(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && (g->alpha() <= 0.0f || !g->blocksRaycasts)) {
      return false;
    }
  }
  return true;
}

// The sorting order of the root canvas above an object (the lowest when under none).
int CanvasOrder(const GameObject& object) {
  int order = std::numeric_limits<int>::min();
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) order = c->sortingOrder;
  }
  return order;
}

Vec2 CentreOf(const Button& button) {
  const auto* rect = button.GetComponent<RectTransform>();
  return rect ? rect->canvasCenter() : Vec2(0.0f);
}

// The usable buttons of a scope, in draw order, leaving out those of scopes nested in it.
std::vector<Button*> ButtonsOf(FocusScope& scope) {
  std::vector<Button*> found;
  for (Button* button : scope.gameObject().GetComponentsInChildren<Button>()) {
    if (!button->IsInteractable() || !Visible(button->gameObject())) continue;
    if (button->gameObject().GetComponentInParent<FocusScope>() != &scope) continue;
    found.push_back(button);
  }
  return found;
}

bool Contains(const std::vector<Button*>& buttons, const Button* button) {
  for (const Button* b : buttons) {
    if (b == button) return true;
  }
  return false;
}

GameObject* Bar(Engine& engine, GameObject* ring, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, const Color& color) {
  GameObject* bar = engine.CreateGameObject("Bar", &ring->transform());
  auto* rect = bar->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = (anchorMin + anchorMax) * 0.5f;
  rect->sizeDelta = size;
  auto* image = bar->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return bar;
}

}  // namespace

void FocusNavigator::Awake() { runWhilePaused = true; }

void FocusNavigator::OnDestroy() {
  if (GameObject* ring = ring_.get()) engine().Destroy(ring);
}

FocusScope* FocusNavigator::TopScope() const {
  // A shown modal answers alone, over every canvas; one without keys of its own lets none through.
  if (const Modal* modal = Modal::Top()) {
    FocusScope* scope = modal->scope();
    return scope && scope->isActiveAndEnabled() ? scope : nullptr;
  }
  FocusScope* top = nullptr;
  int top_order = std::numeric_limits<int>::min();
  for (FocusScope* scope : FocusScope::Enabled()) {
    if (!scope->isActiveAndEnabled() || !Visible(scope->gameObject())) continue;
    const int order = CanvasOrder(scope->gameObject());
    if (!top || order > top_order || (order == top_order && scope->enabledOrder() > top->enabledOrder())) {
      top = scope;
      top_order = order;
    }
  }
  return top;
}

Vec2 FocusNavigator::HeldDirection() const {
  const Input& input = Input::Current();
  // A quick tap can go down and up within one frame: it still counts as pressed in that frame.
  const auto pressed = [&input](const std::string& button) { return input.GetButton(button) || input.GetButtonDown(button); };
  Vec2 d(0.0f);
  if (pressed(leftButton) || input.GetAxisRaw(horizontalAxis) < -0.5f) d.x -= 1.0f;
  if (pressed(rightButton) || input.GetAxisRaw(horizontalAxis) > 0.5f) d.x += 1.0f;
  if (pressed(downButton) || input.GetAxisRaw(verticalAxis) < -0.5f) d.y -= 1.0f;
  if (pressed(upButton) || input.GetAxisRaw(verticalAxis) > 0.5f) d.y += 1.0f;
  // A diagonal counts as its first axis pressed: keep the previous one when both are held.
  if (d.x != 0.0f && d.y != 0.0f) return held_.x != 0.0f ? Vec2(d.x, 0.0f) : Vec2(0.0f, d.y);
  return d;
}

FocusScope* FocusNavigator::Track() {
  FocusScope* scope = TopScope();
  KeepFocus(scope);
  scope_ = scope;
  return scope;
}

void FocusNavigator::KeepFocus(FocusScope* scope) {
  if (scope != scope_.get()) focus_ = nullptr;  // a new scope on top starts at its first focus
  if (!scope || !scope->navigable) {
    focus_ = nullptr;
    return;
  }
  const std::vector<Button*> buttons = ButtonsOf(*scope);
  if (Contains(buttons, focus_.get())) return;
  for (const Ref<Button>& first : scope->firstFocus) {
    if (Contains(buttons, first.get())) {
      focus_ = first.get();
      return;
    }
  }
  focus_ = buttons.empty() ? nullptr : buttons.front();
}

void FocusNavigator::Move(Vec2 direction) {
  FocusScope* scope = Track();
  Button* from = focus_.get();
  if (!scope || !from) return;
  UiScene::Layout(engine(), Screen::Size());
  const Vec2 origin = CentreOf(*from);
  // The nearest button within 45 degrees of the direction, a little in favour of those in
  // line; failing that, the nearest one anywhere on that side.
  const std::vector<Button*> buttons = ButtonsOf(*scope);
  Button* best = nullptr;
  for (const bool cone : {true, false}) {
    float best_score = std::numeric_limits<float>::max();
    for (Button* button : buttons) {
      if (button == from) continue;
      const Vec2 d = CentreOf(*button) - origin;
      const float along = d.x * direction.x + d.y * direction.y;
      const float across = std::abs(d.x * direction.y - d.y * direction.x);
      if (along <= 1.0f || (cone && across > along)) continue;
      const float score = std::sqrt(along * along + across * across) + across;
      if (score < best_score) {
        best_score = score;
        best = button;
      }
    }
    if (best) break;
  }
  if (best) focus_ = best;
}

void FocusNavigator::Update() {
  FocusScope* scope = Track();
  const Input& input = Input::Current();
  const Vec2 held = HeldDirection();
  const bool turned = held != held_ && (held.x != 0.0f || held.y != 0.0f);
  held_ = held;
  // A key answers once a frame, whoever takes it first (see Modal::TakeKeys).
  if (scope && input.GetButtonDown(cancelButton)) {
    if (scope->onCancel && Modal::TakeKeys(input.frame())) scope->onCancel();
  } else if (scope && scope->navigable) {
    if (turned) Move(held);
    if (input.GetButtonDown(submitButton)) {
      if (Button* button = focus_.get(); button && Modal::TakeKeys(input.frame())) button->Click();
    }
  }
  // What the key did may have changed the screen: the ring follows at once.
  Track();
  ShowRing();
}

void FocusNavigator::ShowRing() {
  GameObject* ring = ring_.get();
  Button* button = focus_.get();
  if (!ring) {
    if (!button) return;
    ring = engine().CreateGameObject("FocusRing", &transform());
    ring->AddComponent<RectTransform>()->Stretch();
    const float w = ringWidth;
    Bar(engine(), ring, Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, w), ringColor);
    Bar(engine(), ring, Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, w), ringColor);
    Bar(engine(), ring, Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(w, 0.0f), ringColor);
    Bar(engine(), ring, Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(w, 0.0f), ringColor);
    ring_ = ring;
  }
  if (!button) {
    ring->transform().SetParent(&transform(), false);
    ring->SetActive(false);
    return;
  }
  if (ring->transform().parent() != &button->transform()) ring->transform().SetParent(&button->transform(), false);
  ring->transform().SetAsLastSibling();
  ring->GetComponent<RectTransform>()->sizeDelta = Vec2(2.0f * (ringGap + ringWidth));
  ring->SetActive(true);
}

}  // namespace platform::ui
