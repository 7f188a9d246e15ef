#pragma once

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content {

/// The stock liveries of the livery tab, a page of thumbnails at a time: each thumbnail shows
/// the left side of its livery and previews it when pressed.
class LiveryPages : public platform::Behaviour {
 public:
  /// The thumbnails of one page, in reading order.
  std::vector<platform::Ref<platform::ui::Image>> thumbnails;
  platform::Ref<platform::ui::Text> pageText;
  int first = 1;
  int last = 93;

  /// The livery a thumbnail shows now, or -1 past the last.
  int LiveryAt(std::size_t thumbnail) const;
  void NextPage();
  void PreviousPage();
  void ShowPage(int page);
  int page() const { return page_; }
  int pageCount() const;

  void Start() override { ShowPage(page_); }

 private:
  int page_ = 0;
};

}  // namespace content
