/*
 * Checks the help text built from control bindings, taken both from the shipped JSON file under
 * the assets folder and from literal JSON. The shipped text is searched for fragments, so further
 * bindings can be added without breaking the tests, while a literal with two buttons is compared
 * whole to pin headings, order and columns. Input that cannot be read as bindings must give an
 * empty result.
 */
#include <gtest/gtest.h>

#include "controls/controls_help.hpp"
#include "platform/files/assets_folder.hpp"
#include "platform/log/log.hpp"

namespace {

TEST(ControlsHelp, ListsTheShippedKeyboardMouseAndGamepadBindings) {
  const auto text = game::ControlsHelpFile(platform::AssetsFolder() / "input" / "bindings.json");
  ASSERT_TRUE(text);
  // The two leading spaces tie a fragment to the control column, so a key mentioned inside a help
  // text does not count.
  for (const char* line : {"Keyboard\n", "Mouse\n", "Gamepad\n", "  W / Up ", "  S / Down ", "  A / Left  |  D / Right ",
                           "  Space ", "  P / 1 ", "  right trigger ", "  left trigger ", "  left stick ",
                           "  right stick click / back/view (any pad), right bumper (pad 1), left stick click (pad 2) ",
                           "  Left button "}) {
    EXPECT_NE(text->find(line), std::string::npos) << line;
  }
  EXPECT_LT(text->find("Keyboard"), text->find("Mouse"));
  EXPECT_LT(text->find("Mouse"), text->find("Gamepad"));
  EXPECT_EQ(text->find("Submit"), std::string::npos) << "only bindings with a help text are listed";
}

TEST(ControlsHelp, ListsEveryPadControlTheDriveListensTo) {
  const auto text = game::ControlsHelpFile(platform::AssetsFolder() / "input" / "bindings.json");
  ASSERT_TRUE(text);
  // Cut at the heading, so a match in the keyboard or mouse part cannot count.
  const std::string pad = text->substr(text->find("Gamepad\n"));
  // The camera's own joystick buttons (pad 1's button 10, pad 2's button 7) and the stick that tilts.
  for (const char* control : {"right bumper (pad 1)", "left stick click (pad 2)"}) {
    EXPECT_NE(pad.find(control), std::string::npos) << control;
  }
  const std::size_t tilt = pad.find("in tilt mode");
  ASSERT_NE(tilt, std::string::npos) << "a pad tilts the device in tilt mode";
  // The nearest "  left stick " before the phrase must start right after the nearest line break,
  // which puts both on one line.
  EXPECT_EQ(pad.rfind("  left stick ", tilt), pad.rfind('\n', tilt) + 1) << "by its left stick";
}

TEST(ControlsHelp, ShowsEachBindingWithItsHelpInFileOrder) {
  // Horn has a key and a pad button, so it is listed twice; Mouse has no entry and still keeps its
  // heading.
  const auto text = game::ControlsHelpText(R"({
    "buttons": { "Horn": { "keys": ["h"], "gamepad": ["x"], "help": "horn" },
                 "Brake": { "keys": ["left ctrl"], "help": "brake" } } })");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Keyboard\n"
                   "  H                              horn\n"
                   "  Left ctrl                      brake\n"
                   "Mouse\n"
                   "Gamepad\n"
                   "  X                              horn\n");
}

TEST(ControlsHelp, BrokenOrMissingBindingsGiveNothingWithOneLine) {
  EXPECT_FALSE(game::ControlsHelpText("{ not json"));
  // Valid JSON, but an array at the top instead of an object.
  EXPECT_FALSE(game::ControlsHelpText("[1, 2]"));
  platform::LogCapture log;
  EXPECT_FALSE(game::ControlsHelpFile("/no/such/bindings.json"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "The control bindings in /no/such/bindings.json cannot be read"), 1u);
}

}  // namespace
