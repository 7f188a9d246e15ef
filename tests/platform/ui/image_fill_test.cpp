/*
 * Checks how an Image's fill settings limit what is drawn. The drawing tests put one image on the
 * canvas, set its fill, build the draw lists and measure the vertices that come out. Canvas y
 * grows upward but draw list y grows downward, so heights are turned over against 720.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.hpp"
#include "platform/ui/ui_scene.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using platform::ui::FillMethod;
using platform::ui::FillOrigin;
using platform::ui::Image;

class ImageFill : public ui_testing::UiFixture {
 protected:
  // Area covered by the image's triangles, canvas units.
  float DrawnArea() {
    const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
    float area = 0.0f;
    const auto& v = lists.at(0).vertices;
    // Three vertices make one triangle. The bound is written as i + 2 because size() - 2 would
    // wrap round on an empty list.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const platform::Vec2 a = v[i + 1].position - v[i].position;
      const platform::Vec2 b = v[i + 2].position - v[i].position;
      // Half the cross product is the triangle's area; the absolute value makes winding
      // irrelevant.
      area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
  }
};

TEST_F(ImageFill, FillAmountIsKeptWithinZeroAndOne) {
  auto* image = AddControl("loadingBar", {640, 100}, {400, 20})->GetComponent<Image>();
  // NaN has to become 0, since a kept NaN would equal nothing and fail the comparison.
  const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
  for (const auto& [set, expected] : cases) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->fillAmount(), expected);
  }
}

TEST_F(ImageFill, DrawnAreaFollowsTheFillForEachMethod) {
  auto* image = AddControl("Fuel", {300, 300}, {200, 100})->GetComponent<Image>();
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    float area;
  };
  // The eighth turn gives 2500, half of a 100×50 quadrant, so the sweep reaches the corner there
  // instead of following a true 45 degree line.
  const Case cases[] = {
      {FillMethod::kNone, FillOrigin::kLeft, 0.3f, 20000.0f},       // no fill: whole image
      {FillMethod::kHorizontal, FillOrigin::kLeft, 0.25f, 5000.0f},
      {FillMethod::kHorizontal, FillOrigin::kRight, 0.5f, 10000.0f},
      {FillMethod::kHorizontal, FillOrigin::kLeft, 0.0f, 0.0f},
      {FillMethod::kVertical, FillOrigin::kBottom, 0.75f, 15000.0f},
      {FillMethod::kRadial360, FillOrigin::kBottom, 0.25f, 5000.0f},  // a quarter turn covers a quarter
      {FillMethod::kRadial360, FillOrigin::kTop, 0.5f, 10000.0f},
      {FillMethod::kRadial360, FillOrigin::kLeft, 0.125f, 2500.0f},
      {FillMethod::kRadial360, FillOrigin::kBottom, 1.0f, 20000.0f},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    EXPECT_NEAR(DrawnArea(), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST_F(ImageFill, HorizontalFillCutsTheSpriteUvToo) {
  auto* image = AddControl("Bar", {300, 300}, {200, 100})->GetComponent<Image>();
  image->sprite = "UI/Bar";
  image->fillMethod = FillMethod::kHorizontal;
  image->SetFillAmount(0.5f);
  const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
  ASSERT_EQ(lists.at(0).commands.size(), 1u);
  EXPECT_EQ(lists[0].commands[0].sprite, "UI/Bar");
  float maxU = 0.0f, maxX = 0.0f;
  for (const auto& v : lists[0].vertices) {
    maxU = std::max(maxU, v.uv.x);
    maxX = std::max(maxX, v.position.x);
  }
  // The bar spans x 200 to 400, so half of it ends at 300 and at u 0.5. This relies on the default
  // origin being the left side.
  EXPECT_FLOAT_EQ(maxU, 0.5f);
  EXPECT_FLOAT_EQ(maxX, 300.0f);
}

TEST_F(ImageFill, RadialFillStartsAtItsOriginAndSweepsClockwise) {
  auto* image = AddControl("Jam", {100, 100}, {100, 100})->GetComponent<Image>();
  image->fillMethod = FillMethod::kRadial360;
  image->fillOrigin = FillOrigin::kTop;
  image->SetFillAmount(0.25f);
  // Clockwise from the top on screen: the top-right quarter (canvas y down in the draw list).
  const auto lists = platform::ui::UiScene::BuildDrawLists(engine);
  // The centre is at canvas y 100, which is 620 in the draw list; smaller values lie above it.
  for (const auto& v : lists.at(0).vertices) {
    EXPECT_GE(v.position.x, 100.0f - 1e-3f);
    EXPECT_LE(v.position.y, 720.0f - 100.0f + 1e-3f);
  }
}

}  // namespace
