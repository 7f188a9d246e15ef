#pragma once

// One canvas laid out for a window size: every visible control in draw order with its group
// alpha, whether the pointer can reach it and its clip rectangle. Used for drawing and for
// finding the control under the pointer.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/draw_list.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Canvas;
class Graphic;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  float alpha = 1.0f;        // product of the enclosing groups' alphas
  bool reachable = true;     // no enclosing group at alpha 0 or with blocksRaycasts off
  std::optional<Rect> clip;  // canvas rectangle it is clipped to (scroll lists)
  bool catchesPointer = false;  // an enabled graphic with raycastTarget
  std::uint32_t firstGraphic = 0;  // range in CanvasLayout::graphics()
  std::uint32_t graphicCount = 0;
};

/// Objects laid out as if shown or hidden (the layout audit), whatever their own active flag:
/// a listed object takes its listed state, and a listed object shown draws at full alpha and
/// takes the pointer whatever its canvas group says. Nothing is activated, so no behaviour wakes.
struct ShownAs {
  std::unordered_map<const GameObject*, bool> objects;
  /// The state `object` is laid out in: its listed state, or its own active flag.
  bool Shown(const GameObject& object) const;
  /// Whether `object` is listed as shown.
  bool ForcedShown(const GameObject& object) const;
};

class CanvasLayout {
 public:
  /// Lays out the canvas's tree for a window of screenSize pixels (writes every RectTransform);
  /// with `as`, with those objects shown or hidden.
  static CanvasLayout Compute(Canvas& canvas, Vec2 screenSize, const ShownAs* as = nullptr);

  /// The canvas laid out.
  Canvas* canvas() const { return canvas_; }
  /// Window pixels per canvas unit.
  float scale() const { return scale_; }
  /// Canvas size in canvas units.
  Vec2 size() const { return size_; }
  /// Every visible control, in draw order.
  const std::vector<UiNode>& nodes() const { return nodes_; }
  /// The enabled graphics of every node, in node order.
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  /// The topmost control under a window point (pixels, y up) whose graphic catches the pointer, or nullptr.
  GameObject* Raycast(Vec2 screenPoint) const;
  /// Appends this canvas's triangles to a draw list.
  void Build(DrawList& list) const;

 private:
  void Visit(GameObject& object, const Rect& parentRect, const Affine2& parentToCanvas, float alpha, bool reachable,
             const std::optional<Rect>& clip);

  bool Active(const GameObject& object) const;

  Canvas* canvas_ = nullptr;
  const ShownAs* as_ = nullptr;
  float scale_ = 1.0f;
  Vec2 size_{0.0f};
  Vec2 screen_{0.0f};
  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
};

}  // namespace platform::ui
