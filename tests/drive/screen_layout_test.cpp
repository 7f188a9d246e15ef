#include <gtest/gtest.h>

#include <string>

#include "drive_fixture.hpp"
#include "platform/ui/layout_audit.hpp"
#include "platform/ui/screen.hpp"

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

}  // namespace
