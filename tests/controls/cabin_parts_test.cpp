/*
 * Tests three small cabin components by calling their public methods and reading back the state
 * they change: a blinker that shows and hides an object, a colour picker for an image, and a wiper
 * switch. The blinker depends on time and is driven by engine steps, sixty to the second. The
 * other two are assembled on an inactive object, because they read their fields on waking.
 */
#include <gtest/gtest.h>

#include "controls/blinker.hpp"
#include "controls/color_img.hpp"
#include "controls/wiper.hpp"
#include "platform/animation/animator.hpp"
#include "platform/ui/image.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;

class CabinParts : public testing_support::HeadlessEngine {};

TEST_F(CabinParts, BlinkerTogglesAtOnceThenEveryIntervalAndStopsShown) {
  GameObject* label = engine.CreateGameObject("Label");
  auto* blinker = engine.CreateGameObject("Blinker")->AddComponent<game::Blinker>();
  blinker->flashing_Label = label;
  blinker->waktu = 0.5f;
  Step();
  blinker->activeBlinker();
  EXPECT_FALSE(label->activeSelf()) << "the first toggle at once";
  // An interval of 0.5 is 30 steps, so 29 fall just short of the next toggle and the 2 after them
  // cross it; checking on either side avoids relying on the exact step.
  Step(29);
  EXPECT_FALSE(label->activeSelf());
  Step(2);
  EXPECT_TRUE(label->activeSelf());
  Step(30);
  EXPECT_FALSE(label->activeSelf());
  blinker->disableBlinker();
  EXPECT_TRUE(label->activeSelf());
  // Three intervals long, so a toggle still running would have hidden the label at some point and
  // ended on a changed state.
  Step(90);
  EXPECT_TRUE(label->activeSelf());
}

TEST_F(CabinParts, ColorImgTakesListedColoursOnlyWhileActive) {
  GameObject* object = engine.CreateGameObject("Icon");
  object->SetActive(false);  // its fields are set before it wakes
  auto* image = object->AddComponent<platform::ui::Image>();
  image->color = platform::Color(0.2f, 0.2f, 0.2f, 1.0f);
  auto* colours = object->AddComponent<game::ColorImg>();
  colours->colors = {platform::Color(0.0f), platform::Color(1.0f, 1.0f, 0.0f, 1.0f)};
  colours->updateIndexZero = true;
  object->SetActive(true);
  EXPECT_EQ(colours->colors[0], platform::Color(0.2f, 0.2f, 0.2f, 1.0f)) << "colour 0 is the image's own";
  struct Case {
    int index;
    int after;
  };
  // The cases share one object and depend on their order: 1 is taken, 2 and -1 are outside the two
  // colours and leave the index at 1, then 0 brings the first colour back.
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{-1, 1}, Case{0, 0}}) {
    colours->setColor(c.index);
    EXPECT_EQ(colours->indexColor, c.after) << c.index;
    EXPECT_EQ(image->color, colours->colors[static_cast<std::size_t>(c.after)]) << c.index;
  }
  colours->toogleColor();
  EXPECT_EQ(colours->indexColor, 1);
  colours->isActive = false;
  colours->toogleColor();
  EXPECT_EQ(colours->indexColor, 1) << "an inactive one keeps its colour";
}

TEST_F(CabinParts, TheWiperSwitchStartsAndStopsBothArmsAndTheirSound) {
  GameObject* holder = engine.CreateGameObject("Wipers");
  holder->SetActive(false);
  auto* wipers = holder->AddComponent<game::wiper>();
  GameObject* arms[2] = {engine.CreateGameObject("Wiper1"), engine.CreateGameObject("Wiper2")};
  // The animators and the sound start off, so finding them on after the first press shows that the
  // switch did it.
  for (GameObject* arm : arms) arm->AddComponent<platform::Animator>()->SetEnabled(false);
  wipers->Wiper1 = arms[0];
  wipers->Wiper2 = arms[1];
  wipers->Suara = engine.CreateGameObject("Suara");
  wipers->Suara->SetActive(false);
  holder->SetActive(true);
  // The same method is called in both rounds: the first press turns everything on, the second
  // turns it off again.
  for (const bool on : {true, false}) {
    wipers->TombolWiper();
    EXPECT_EQ(wipers->isWiper, on);
    EXPECT_EQ(wipers->sapi1->enabled(), on);
    EXPECT_EQ(wipers->sapi2->enabled(), on);
    EXPECT_EQ(wipers->Suara->activeSelf(), on);
  }
}

}  // namespace
