/*
 * Tints up to two image references with one entry of a colour list and remembers which entry is in
 * use.
 */
#include "controls/color_img.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void ColorImg::Awake() {
  if (!image) image = GetComponent<platform::ui::Image>();
  // Same lookup as above, so with neither set both refs reach one Image.
  if (!rawImage) rawImage = GetComponent<platform::ui::Image>();
  if (updateIndexZero && !colors.empty()) {
    if (image) colors[0] = image->color;
    else if (rawImage) colors[0] = rawImage->color;
  }
}

void ColorImg::OnEnable() {
  if (updateOnEnable && gameObject().activeInHierarchy()) setColor(indexColor);
}

void ColorImg::setColor(int index) {
  if (!isActive) return;
  if (index < 0 || index >= static_cast<int>(colors.size())) return;
  for (platform::ui::Image* target : {image.get(), rawImage.get()}) {
    if (!target) continue;
    target->color = colors[static_cast<std::size_t>(index)];
    // Set inside the loop, so with no image to colour the index stays as it was.
    indexColor = index;
  }
}

void ColorImg::toogleColor() {
  if (colors.size() < 2) return;
  setColor(indexColor != 0 ? 0 : 1);
}

}  // namespace game
