/*
 * Follows a mouse click from SDL events to a UI button. Input collects the press and release,
 * UiPointerFeed passes them to the engine, and the next Step lets the event system act on them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/headless_engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/ui_pointer_feed.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace {

class UiPointerFeedTest : public testing_support::HeadlessEngine {};

TEST_F(UiPointerFeedTest, AMouseClickWithinOneFrameClicksTheButtonUnderIt) {
  // Must match the size given to Input below, so that the canvas and the pointer use the same
  // coordinates.
  platform::ui::Screen::SetSize({1280, 720});
  auto* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::ui::Canvas>();
  auto* events = engine.CreateGameObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
  auto* object = engine.CreateGameObject("TombolKlakson", &canvas->transform());
  object->AddComponent<platform::ui::RectTransform>()->Place({0, 0}, {100, 100}, {100, 100});
  object->AddComponent<platform::ui::Image>();
  int clicks = 0;
  object->AddComponent<platform::ui::Button>()->AddListener([&] { ++clicks; });
  Step();

  platform::Input input;
  input.SetWindowSize({1280, 720});
  input.BeginFrame();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  // SDL counts from the top, so this is y = 100 from the bottom, on the button.
  e.button.y = 720 - 100;
  input.HandleSdlEvent(e);
  // Only the type changes, so the release has the same place and button, with no BeginFrame in
  // between.
  e.type = SDL_MOUSEBUTTONUP;
  input.HandleSdlEvent(e);
  platform::UiPointerFeed::Feed(engine, input);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events->IsPointerOverControl(0));
}

}  // namespace
