#pragma once

// A colour square: the pointer going down or dragging on it picks the saturation (left to right)
// and the brightness (bottom to top) of a colour whose hue is set apart (by a hue slider, say).
// What it shows is the work of its graphics: a base image coloured with the pure hue, under
// white-to-clear and clear-to-black gradients, and a marker placed at the pick.

#include <functional>
#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class ColorPicker : public Selectable {
 public:
  /// Coloured with the pure hue.
  Ref<Image> hueImage;
  /// Placed at the pick (both anchors follow it).
  Ref<RectTransform> marker;

  /// Hue, saturation and brightness, each 0..1.
  float hue() const { return hue_; }
  float saturation() const { return saturation_; }
  float brightness() const { return brightness_; }
  /// The colour picked now (opaque).
  Color color() const;

  /// Sets the hue (wrapped into 0..1); listeners hear of a change.
  void SetHue(float hue);
  /// Sets saturation and brightness (clamped into 0..1); listeners hear of a change.
  void SetSaturationBrightness(float saturation, float brightness);

  /// Adds a listener called with the colour whenever it changes.
  void AddListener(std::function<void(const Color&)> onValueChanged) { on_changed_.push_back(std::move(onValueChanged)); }
  std::size_t listenerCount() const { return on_changed_.size(); }

  void Awake() override;

  /// The colour of hue, saturation and brightness (each 0..1).
  static Color FromHsv(float hue, float saturation, float brightness);

 protected:
  bool HandlesOwn(PointerEventKind kind) const override;
  void OnSelectableEvent(PointerEventKind kind, PointerEventData& data) override;

 private:
  void Changed();
  void UpdateVisuals();

  float hue_ = 0.0f;
  float saturation_ = 0.0f;
  float brightness_ = 0.75f;
  std::vector<std::function<void(const Color&)>> on_changed_;
};

}  // namespace platform::ui
