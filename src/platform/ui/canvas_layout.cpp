/*
 * Turns a canvas's object tree into a flat list of nodes that drawing and pointer picking then
 * read. Compute fixes the scale and size, lays out the root and starts a recursive walk. Each
 * visit lays out its control before the children, which need its rectangle and transform, and
 * hands alpha, reachability and clip down to them. Build goes through the nodes forward so that
 * later ones cover earlier ones, while Raycast goes backward to meet the topmost first. Nodes hold
 * raw pointers, so a layout is usable only while its objects live.
 */
#include "platform/ui/canvas_layout.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/draw_list_builder.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/safe_area.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/scroll_list.hpp"

namespace platform::ui {
namespace {

// Takes the smallest upright rectangle around the four transformed corners, so a rotated control
// gets bounds larger than itself.
Rect Bounds(const RectTransform& rt) {
  const Rect r = rt.rect();
  const Affine2& m = rt.toCanvas();
  const Vec2 corners[4] = {m.Apply(r.min), m.Apply(r.max), m.Apply(Vec2(r.min.x, r.max.y)), m.Apply(Vec2(r.max.x, r.min.y))};
  Rect b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.min = glm::min(b.min, c);
    b.max = glm::max(b.max, c);
  }
  return b;
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  r.max = glm::max(r.max, r.min);
  return r;
}

}  // namespace

bool ShownAs::Shown(const GameObject& object) const {
  const auto it = objects.find(&object);
  return it != objects.end() ? it->second : object.activeSelf();
}

bool ShownAs::ForcedShown(const GameObject& object) const {
  const auto it = objects.find(&object);
  return it != objects.end() && it->second;
}

bool CanvasLayout::Active(const GameObject& object) const { return as_ ? as_->Shown(object) : object.activeInHierarchy(); }

CanvasLayout CanvasLayout::Compute(Canvas& canvas, Vec2 screenSize, const ShownAs* as) {
  CanvasLayout layout;
  layout.canvas_ = &canvas;
  layout.as_ = as;
  layout.screen_ = screenSize;
  layout.scale_ = canvas.ScaleFor(screenSize);
  layout.size_ = screenSize / layout.scale_;
  GameObject& root = canvas.gameObject();
  if (!as) {
    if (!canvas.isActiveAndEnabled()) return layout;
  } else {
    if (!canvas.enabled()) return layout;
    // Shown looks at one object only, so the canvas's ancestors have to be checked one by one;
    // activeInHierarchy isn't used here because it would ignore the listed states.
    for (const Transform* t = &root.transform(); t; t = t->parent()) {
      if (!as->Shown(t->gameObject())) return layout;
    }
  }
  RectTransform* rt = root.GetComponent<RectTransform>();
  if (!rt) rt = root.AddComponent<RectTransform>();
  const Rect canvasRect{Vec2(0.0f), layout.size_};
  // The canvas covers the window; its own transform does not move it.
  rt->Stretch();
  rt->Layout(canvasRect, Affine2{});
  layout.nodes_.reserve(256);
  layout.graphics_.reserve(256);
  layout.Visit(root, canvasRect, Affine2{}, 1.0f, true, std::nullopt);
  return layout;
}

void CanvasLayout::Visit(GameObject& object, const Rect& parentRect, const Affine2& parentToCanvas, float alpha,
                         bool reachable, const std::optional<Rect>& clip) {
  // (The root's own state was checked by Compute.)
  if (&object != &canvas_->gameObject() && !Active(object)) return;
  // One pass over the components finds everything layout and drawing need.
  RectTransform* rt = nullptr;
  const CanvasGroup* group = nullptr;
  const ScrollList* list = nullptr;
  bool safe = false;
  UiNode node;
  // Graphics are appended to one shared list, so a node's range starts at the list's current end
  // and must be closed before any child is visited.
  node.firstGraphic = static_cast<std::uint32_t>(graphics_.size());
  for (const auto& c : object.components()) {
    if (c->destroyed()) continue;
    Component* component = c.get();
    // The casts in the conditions do the assigning, which is why some branches are empty. The
    // first component of each kind wins, while every enabled graphic is kept.
    if (auto* g = dynamic_cast<Graphic*>(component)) {
      if (g->enabled()) {
        graphics_.push_back(g);
        node.catchesPointer |= g->raycastTarget;
      }
    } else if (!rt && (rt = dynamic_cast<RectTransform*>(component))) {
    } else if (!group && (group = dynamic_cast<const CanvasGroup*>(component))) {
    } else if (!list && (list = dynamic_cast<const ScrollList*>(component))) {
    } else if (dynamic_cast<const SafeArea*>(component)) {
      safe = true;
    }
  }
  if (!rt) {  // not a control: nothing below it is laid out
    // Drops the graphics gathered from this object, since no node will refer to them.
    graphics_.resize(node.firstGraphic);
    return;
  }
  node.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - node.firstGraphic;
  if (safe) {
    // The screen's safe rectangle in canvas units, as offsets from the parent's rectangle.
    const Rect pixels = Screen::SafeRect(screen_);
    const Rect area{pixels.min / scale_, pixels.max / scale_};
    rt->anchorMin = Vec2(0.0f);
    rt->anchorMax = Vec2(1.0f);
    rt->pivot = Vec2(0.5f);
    // The anchors stretch over the parent, so size and position are differences from it. With a
    // parent of 0..1280 and a safe area of 50..1280, the width changes by -50 and the centre moves
    // by 665 - 640 = 25. This has to come before the Layout call that reads these values.
    rt->sizeDelta = area.size() - parentRect.size();
    rt->anchoredPosition = area.center() - parentRect.center();
  }
  if (&object != &canvas_->gameObject()) rt->Layout(parentRect, parentToCanvas);
  if (as_ && as_->ForcedShown(object)) group = nullptr;  // shown as if opened: at full alpha
  if (group && group->enabled()) {
    alpha *= group->alpha();
    if (!group->blocksRaycasts || group->alpha() <= 0.0f) reachable = false;
  }
  if (alpha <= 0.0f) reachable = false;
  node.object = &object;
  node.rect = rt;
  node.alpha = alpha;
  node.reachable = reachable;
  node.clip = clip;
  nodes_.push_back(node);
  std::optional<Rect> childClip = clip;
  // The clip applies to the list's children, not to the list's own graphics, and nested lists
  // narrow it further.
  if (list && list->enabled()) childClip = clip ? Intersect(*clip, Bounds(*rt)) : Bounds(*rt);
  for (Transform* child : object.transform().children()) {
    Visit(child->gameObject(), rt->rect(), rt->toCanvas(), alpha, reachable, childClip);
  }
}

GameObject* CanvasLayout::Raycast(Vec2 screenPoint) const {
  const Vec2 p = screenPoint / scale_;
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& node = *it;
    if (!node.reachable) continue;
    if (!node.catchesPointer) continue;
    if (node.clip && !node.clip->Contains(p)) continue;
    if (node.rect->ContainsCanvasPoint(p)) return node.object;
  }
  return nullptr;
}

void CanvasLayout::Build(DrawList& list) const {
  DrawListBuilder out(list, size_, scale_, screen_);
  for (const UiNode& node : nodes_) {
    if (node.alpha <= 0.0f) continue;
    // Set for every drawn node, even when empty, so that a clip from an earlier node doesn't carry
    // over.
    out.SetClip(node.clip);
    for (std::uint32_t i = 0; i < node.graphicCount; ++i) graphics_[node.firstGraphic + i]->Build(out, *node.rect, node.alpha, scale_);
  }
}

}  // namespace platform::ui
