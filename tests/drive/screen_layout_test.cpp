#include <gtest/gtest.h>

#include <string>

#include "drive_fixture.hpp"
#include "garage/menu_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_audit.hpp"
#include "platform/ui/screen.hpp"
#include "support/sdl_events.hpp"

namespace {

using platform::Vec2;
namespace ui = platform::ui;

struct Shape {
  const char* name;
  Vec2 pixels;
  float inches;
};

// Landscape phones at 6.5 inches, a 4:3 tablet, and a desktop window taller than wide (on a
// desktop monitor, about 15 inches across the window).
const Shape kShapes[] = {
    {"4:3 phone", {2048, 1536}, 6.5f},   {"16:10", {2560, 1600}, 6.5f},   {"16:9", {1920, 1080}, 6.5f},
    {"19.5:9", {2340, 1080}, 6.5f},      {"20:9", {2400, 1080}, 6.5f},    {"21:9", {2560, 1080}, 6.5f},
    {"4:3 tablet", {2048, 1536}, 9.7f},  {"tall window", {1080, 2400}, 15.0f},
};

std::string Describe(const ui::LayoutAuditResult& r) {
  std::string text;
  for (const std::string& name : r.outside) text += " outside:" + name;
  for (const auto& [a, b] : r.overlapping) text += " overlap:" + a + "+" + b;
  text += " smallest:" + r.smallestTarget + "=" + std::to_string(r.smallestTargetMm.value_or(0.0f)) + "mm";
  return text;
}

class ScreenLayout : public drive_testing::DriveScene {
 protected:
  void TearDown() override {
    ui::Screen::SetSafeInsets({});
    ui::Screen::SetSize({1280.0f, 720.0f});
    DriveScene::TearDown();
  }
  /// Resizes the window as the window loop does, between frames.
  static void Resize(Vec2 pixels) {
    ui::Screen::SetSize(pixels);
    platform::Input::Current().SetWindowSize(pixels);
  }
  /// A click at the point `fromTopRight` canvas units left of and below the safe area's top-right
  /// corner, in the window's pixels as they are now.
  void ClickFromTopRight(Vec2 fromTopRight) {
    const Vec2 size = ui::Screen::Size();
    const float scale = engine.FindObjectOfType<ui::Canvas>()->ScaleFor(size);
    const int x = static_cast<int>(size.x - fromTopRight.x * scale);
    const int y = static_cast<int>(fromTopRight.y * scale);  // SDL counts rows from the top
    Frame({testing_support::MouseButton(true, x, y)});
    Frame({testing_support::MouseButton(false, x, y)});
  }
  void ExpectCleanAtEveryShape(const char* scene) {
    for (const Shape& shape : kShapes) {
      const ui::LayoutAuditResult r = ui::AuditLayout(engine, shape.pixels, shape.inches);
      EXPECT_GT(r.audited, 1) << scene;
      EXPECT_TRUE(r.outside.empty() && r.overlapping.empty()) << scene << " " << shape.name << Describe(r);
      ASSERT_TRUE(r.smallestTargetMm) << scene;
      EXPECT_GE(*r.smallestTargetMm, 7.0f) << scene << " " << shape.name << Describe(r);
    }
  }
};

TEST_F(ScreenLayout, MenuFitsEveryScreenShape) {
  engine.scenes().LoadAsync("Menu");
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu"); }));
  Step(2);
  ExpectCleanAtEveryShape("Menu");
}

TEST_F(ScreenLayout, DriveFitsEveryScreenShape) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  ExpectCleanAtEveryShape("Play");
}

// Each size is set between two frames, and the next frame's click lands on the control where that
// size puts it: the top bar's Hide button of a drive, the garage's Controls button.
const Vec2 kResizes[] = {{2048, 1536}, {2560, 1080}, {1080, 2400}, {1280, 720}};

TEST_F(ScreenLayout, ResizingLaysTheDriveOutAgainAtOnce) {
  Route("Satu", 1, "Dua", 2);
  LoadPlay();
  for (const Vec2 size : kResizes) {
    Resize(size);
    const bool shown = gm()->isKontrol;
    ClickFromTopRight({472.0f, 44.0f});  // Hide, the fourth button from the top bar's right end
    EXPECT_NE(gm()->isKontrol, shown) << size.x << "x" << size.y;
    ClickFromTopRight({472.0f, 44.0f});
    EXPECT_EQ(gm()->isKontrol, shown) << size.x << "x" << size.y;
  }
}

TEST_F(ScreenLayout, ResizingLaysTheMenuOutAgainAtOnce) {
  engine.scenes().LoadAsync("Menu");
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu"); }));
  Step(2);
  auto* menu = engine.FindObjectOfType<game::MenuManager>();
  ASSERT_NE(menu, nullptr);
  for (const Vec2 size : kResizes) {
    Resize(size);
    ClickFromTopRight({520.0f, 48.0f});  // Controls, the first of the garage's buttons at the top right
    EXPECT_TRUE(menu->PanelControl && menu->PanelControl->activeSelf()) << size.x << "x" << size.y;
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(menu->PanelControl->activeSelf());
  }
}

}  // namespace
