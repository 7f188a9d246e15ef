#pragma once

// A horizontal slider, left to right: the pointer going down or dragging on it sets the value
// from where it is across the slider's rectangle. The fill rectangle stretches to the value and
// the handle sits at it.

#include <functional>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class Slider : public Selectable {
 public:
  /// Stretched from the slider's left edge to the value (its anchorMax.x follows the value).
  Ref<RectTransform> fillRect;
  /// Placed at the value (both anchors' x follow the value).
  Ref<RectTransform> handleRect;
  bool wholeNumbers = false;

  /// Lower end of the range.
  float minValue() const { return min_; }
  /// Upper end of the range.
  float maxValue() const { return max_; }
  /// Sets the range; a reversed range is swapped, NaN ignored; the value is clamped into it.
  void SetRange(float minValue, float maxValue);
  /// The value, within the range.
  float value() const { return value_; }
  /// Sets the value (clamped, rounded when wholeNumbers); listeners hear of a change.
  void SetValue(float value);
  /// Sets the value without calling the listeners.
  void SetValueWithoutNotify(float value);
  /// The value as a fraction 0..1 of the range.
  float normalizedValue() const;

  /// Adds a listener called with the new value whenever it changes.
  void AddListener(std::function<void(float)> onValueChanged) { on_changed_.push_back(std::move(onValueChanged)); }

  void Awake() override;

 protected:
  bool HandlesOwn(PointerEventKind kind) const override;
  void OnSelectableEvent(PointerEventKind kind, PointerEventData& data) override;

 private:
  float Fix(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& data);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> on_changed_;
};

}  // namespace platform::ui
