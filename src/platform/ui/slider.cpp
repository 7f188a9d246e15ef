/*
 * Turns a number or a pointer position into a value inside the range, and anchors the fill and
 * handle to match. SetFromPointer and SetRange go through SetValue, which leaves correction,
 * storage and anchors to SetValueWithoutNotify and then calls the listeners. Because listeners run
 * last, they see the new value and the moved visuals.
 */
#include "platform/ui/slider.hpp"

#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.hpp"

namespace platform::ui {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

float Slider::Fix(float v) const {
  // Clamping compares, and comparisons with NaN are false, so NaN would pass through unless
  // replaced first.
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  SetValue(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Fix(value);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compares the corrected value: at 1 in a range of 0..1, setting 5 calls no one.
  if (value_ == before) return;
  // Iterates over a copy, so a listener may add another.
  const auto listeners = on_changed_;
  for (const auto& listener : listeners) listener(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

bool Slider::HandlesOwn(PointerEventKind kind) const {
  return kind == PointerEventKind::kPointerDown || kind == PointerEventKind::kDrag || kind == PointerEventKind::kBeginDrag ||
         kind == PointerEventKind::kEndDrag;
}

void Slider::SetFromPointer(const PointerEventData& data) {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->rect();
  const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
  const Vec2 local = rt->toCanvas().Invert(data.position / scale);
  if (r.size().x <= 0.0f || std::isnan(local.x)) return;
  // With a left edge of -50 and a width of 200, local x 25 gives 0.375, or 3.75 in a range of
  // 0..10.
  const float t = std::clamp((local.x - r.min.x) / r.size().x, 0.0f, 1.0f);
  SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnSelectableEvent(PointerEventKind kind, PointerEventData& data) {
  if (kind == PointerEventKind::kPointerDown || kind == PointerEventKind::kDrag) SetFromPointer(data);
  // A press stays unused here, so parents can still receive it; drag events stop at the slider.
  if (kind != PointerEventKind::kPointerDown) data.Use();
}

}  // namespace platform::ui
