/*
 * Holds a colour as hue, saturation and brightness and lets the pointer choose the last two inside
 * the control's rectangle. Pointer events and the setters meet in Changed, which updates the hue
 * image and marker before it tells the listeners. The setters return early when nothing changes,
 * so listeners hear only of real changes.
 */
#include "platform/ui/color_picker.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace platform::ui {

// Picks one of six hue sectors, then adds the same grey amount to each channel. Hue 0.25,
// saturation 0.5 and brightness 0.8 give h = 1.5, c = 0.4, x = 0.2 and m = 0.4, so the colour is
// (0.6, 0.8, 0.4).
Color ColorPicker::FromHsv(float hue, float saturation, float brightness) {
  const float h = (hue - std::floor(hue)) * 6.0f;
  const float s = std::clamp(saturation, 0.0f, 1.0f), v = std::clamp(brightness, 0.0f, 1.0f);
  const float c = v * s;
  const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
  Vec3 rgb(0.0f);
  switch (static_cast<int>(h) % 6) {
    case 0: rgb = {c, x, 0}; break;
    case 1: rgb = {x, c, 0}; break;
    case 2: rgb = {0, c, x}; break;
    case 3: rgb = {0, x, c}; break;
    case 4: rgb = {x, 0, c}; break;
    default: rgb = {c, 0, x}; break;
  }
  const float m = v - c;
  return Color(rgb.x + m, rgb.y + m, rgb.z + m, 1.0f);
}

Color ColorPicker::color() const { return FromHsv(hue_, saturation_, brightness_); }

void ColorPicker::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void ColorPicker::SetHue(float hue) {
  if (std::isnan(hue)) return;
  // Hue is circular, so 1.25 becomes 0.25 and 1.0 becomes 0.
  const float wrapped = hue - std::floor(hue);
  if (wrapped == hue_) return;
  hue_ = wrapped;
  Changed();
}

void ColorPicker::SetSaturationBrightness(float saturation, float brightness) {
  if (std::isnan(saturation) || std::isnan(brightness)) return;
  const float s = std::clamp(saturation, 0.0f, 1.0f), v = std::clamp(brightness, 0.0f, 1.0f);
  if (s == saturation_ && v == brightness_) return;
  saturation_ = s;
  brightness_ = v;
  Changed();
}

void ColorPicker::Changed() {
  UpdateVisuals();
  const Color picked = color();
  // Calling through a copy lets a listener add or remove listeners without upsetting the loop.
  const auto listeners = on_changed_;
  for (const auto& listener : listeners) listener(picked);
}

void ColorPicker::UpdateVisuals() {
  if (Image* image = hueImage.get()) image->color = FromHsv(hue_, 1.0f, 1.0f);
  if (RectTransform* m = marker.get()) {
    // Both anchors sit at one point, given as fractions of the marker's parent: saturation across,
    // brightness up.
    m->anchorMin = m->anchorMax = Vec2(saturation_, brightness_);
  }
}

bool ColorPicker::HandlesOwn(PointerEventKind kind) const {
  return kind == PointerEventKind::kPointerDown || kind == PointerEventKind::kDrag || kind == PointerEventKind::kBeginDrag ||
         kind == PointerEventKind::kEndDrag;
}

void ColorPicker::OnSelectableEvent(PointerEventKind kind, PointerEventData& data) {
  if (kind == PointerEventKind::kPointerDown || kind == PointerEventKind::kDrag) {
    if (const auto* rt = GetComponent<RectTransform>()) {
      const Rect r = rt->rect();
      const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
      // The inverse transform keeps picking correct on a moved or rotated control. A point three
      // quarters across and one quarter up gives saturation 0.75 and brightness 0.25; a drag past
      // the edge is clamped by the setter.
      const Vec2 local = rt->toCanvas().Invert(data.position / scale);
      if (r.size().x > 0.0f && r.size().y > 0.0f && !std::isnan(local.x) && !std::isnan(local.y)) {
        // Canvas units run up the screen, as brightness does.
        SetSaturationBrightness((local.x - r.min.x) / r.size().x, (local.y - r.min.y) / r.size().y);
      }
    }
  }
  if (kind != PointerEventKind::kPointerDown) data.Use();
}

}  // namespace platform::ui
