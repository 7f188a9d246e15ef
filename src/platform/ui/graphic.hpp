#pragma once

// Something a control draws: a colour, whether it catches the pointer, and the tint a
// button, slider or toggle lays over it (pressed, disabled) without touching `color`.

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/draw_list.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

class DrawListBuilder;

class Graphic : public Behaviour {
 public:
  Color color{1.0f};
  /// Whether the pointer hits this graphic (and so the control it belongs to).
  bool raycastTarget = true;

  /// The tint multiplied with `color` when drawing; set by selectables.
  const Color& tint() const { return tint_; }
  /// Sets that tint.
  void SetTint(const Color& tint) { tint_ = tint; }

  /// Adds this graphic's triangles; `alpha` is the product of the enclosing groups' alphas.
  virtual void Build(DrawListBuilder& out, const RectTransform& rect, float alpha, float canvasScale) = 0;

 protected:
  /// colour * tint, with alpha multiplied in.
  Color FinalColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
  }

 private:
  Color tint_{1.0f};
};

}  // namespace platform::ui
