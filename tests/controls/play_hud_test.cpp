// What the drive's HUD shows beside the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "controls_fixture.hpp"
#include "drive/memori_manager.hpp"
#include "platform/ui/text.hpp"

namespace {

using DriveHud = controls_testing::PlayControls;

// Loads the drive in one control mode, runs two frames and reads the label that the MemoriManager
// component owns. The text has to be digits alone and equal to what SystemMemoryMegabytes()
// returns. The test then climbs to the label's parent and gathers the texts of its siblings to
// look for the captions.
TEST_F(DriveHud, TheMemoryNumberSitsInADiagnosticsCornerWithItsCaption) {
  LoadWithMode("Setir");
  Frames(2);
  auto* memory = engine.FindObjectOfType<game::MemoriManager>();
  ASSERT_NE(memory, nullptr);
  const std::string number = memory->memoriText->text;
  ASSERT_FALSE(number.empty());
  // all_of is true for an empty range, hence the emptiness check first. The lambda takes unsigned
  // char because isdigit is undefined for negative values.
  EXPECT_TRUE(std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
      << "the label keeps the plain number: " << number;
  EXPECT_EQ(number, std::to_string(game::MemoriManager::SystemMemoryMegabytes()));

  // Its neighbours in the corner say what the number is.
  platform::Transform* corner = memory->memoriText->transform().parent();
  ASSERT_NE(corner, nullptr);
  std::vector<std::string> captions;
  for (platform::Transform* child : corner->children()) {
    // Children without a Text give null and are skipped, as is the number label itself.
    if (auto* text = child->gameObject().GetComponent<platform::ui::Text>(); text && text != memory->memoriText.get()) {
      captions.push_back(text->text);
    }
  }
  EXPECT_NE(std::find(captions.begin(), captions.end(), "RAM"), captions.end());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "MB"), captions.end());
  EXPECT_NE(corner->gameObject().name(), "PanelTopMenu") << "not a bare number under the HUD buttons";
}

}  // namespace
