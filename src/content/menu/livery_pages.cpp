/*
 * Pages through the stock liveries from `first` to `last`, one per thumbnail. ShowPage settles the
 * page number, asks LiveryAt which livery each thumbnail gets, and hides those left over on the
 * last page.
 */
#include "content/menu/livery_pages.hpp"

#include <algorithm>
#include <string>

#include "content/liveries/livery_art.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

int LiveryPages::pageCount() const {
  const int per_page = std::max<int>(static_cast<int>(thumbnails.size()), 1);
  // Rounds up: liveries 0 to 93 on 12 thumbnails give (93 + 12) / 12 = 8 pages.
  return (last - first + per_page) / per_page;
}

int LiveryPages::LiveryAt(std::size_t thumbnail) const {
  const int number = first + page_ * static_cast<int>(thumbnails.size()) + static_cast<int>(thumbnail);
  return number <= last ? number : -1;
}

void LiveryPages::ShowPage(int page) {
  page_ = std::clamp(page, 0, std::max(pageCount() - 1, 0));
  for (std::size_t i = 0; i < thumbnails.size(); ++i) {
    platform::ui::Image* image = thumbnails[i].get();
    if (!image) continue;
    const int number = LiveryAt(i);
    image->gameObject().SetActive(number >= 0);
    if (number < 0) continue;
    image->sprite = StockLiveryPath(number);
    image->spriteUv = platform::Vec4(0.0f, 0.0f, 0.5f, 0.5f);  // the left side
  }
  if (platform::ui::Text* text = pageText.get()) {
    text->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
  }
}

// ShowPage clamps, so both buttons stop at the ends instead of wrapping.
void LiveryPages::NextPage() { ShowPage(page_ + 1); }
void LiveryPages::PreviousPage() { ShowPage(page_ - 1); }

}  // namespace content
