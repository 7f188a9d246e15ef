#include "platform/ui/canvas_layout.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/draw_list_builder.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/scroll_list.hpp"

namespace platform::ui {
namespace {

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

CanvasLayout CanvasLayout::Compute(Canvas& canvas, Vec2 screenSize) {
  CanvasLayout layout;
  layout.canvas_ = &canvas;
  layout.screen_ = screenSize;
  layout.scale_ = canvas.ScaleFor(screenSize);
  layout.size_ = screenSize / layout.scale_;
  if (!canvas.isActiveAndEnabled()) return layout;
  GameObject& root = canvas.gameObject();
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
  if (!object.activeInHierarchy()) return;
  // One pass over the components finds everything layout and drawing need.
  RectTransform* rt = nullptr;
  const CanvasGroup* group = nullptr;
  const ScrollList* list = nullptr;
  UiNode node;
  node.firstGraphic = static_cast<std::uint32_t>(graphics_.size());
  for (const auto& c : object.components()) {
    if (c->destroyed()) continue;
    Component* component = c.get();
    if (auto* g = dynamic_cast<Graphic*>(component)) {
      if (g->enabled()) {
        graphics_.push_back(g);
        node.catchesPointer |= g->raycastTarget;
      }
    } else if (!rt && (rt = dynamic_cast<RectTransform*>(component))) {
    } else if (!group && (group = dynamic_cast<const CanvasGroup*>(component))) {
    } else if (!list) {
      list = dynamic_cast<const ScrollList*>(component);
    }
  }
  if (!rt) {  // not a control: nothing below it is laid out
    graphics_.resize(node.firstGraphic);
    return;
  }
  node.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - node.firstGraphic;
  if (&object != &canvas_->gameObject()) rt->Layout(parentRect, parentToCanvas);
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
    out.SetClip(node.clip);
    for (std::uint32_t i = 0; i < node.graphicCount; ++i) graphics_[node.firstGraphic + i]->Build(out, *node.rect, node.alpha, scale_);
  }
}

}  // namespace platform::ui
