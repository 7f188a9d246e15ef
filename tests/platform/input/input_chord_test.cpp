/*
 * Checks pad chords, where a held bumper gives another button a second meaning. SDL events are fed
 * straight into an Input, and named buttons are read back in the same frame. BeginFrame between
 * the steps clears the down edges, so each check sees only the presses made since then.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input.hpp"
#include "support/sdl_events.hpp"

namespace {

using platform::Input;
using testing_support::PadAxis;
using testing_support::PadButton;

TEST(InputChord, ABumperChordPressesItsButtonAndKeepsThePlainBindingOfThatButtonQuiet) {
  Input input;
  input.BeginFrame();
  // A stick at rest presses nothing; it only makes the pad known.
  input.HandleSdlEvent(PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, 0));  // pad 1
  // X alone: the main lamps, not the high beam.
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_X, true));
  EXPECT_TRUE(input.GetButtonDown("CabinLamps"));
  EXPECT_FALSE(input.GetButtonDown("HighBeam"));
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_X, false));
  input.BeginFrame();
  // Left bumper held, then X: the high beam only.
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
  EXPECT_FALSE(input.GetButtonDown("HighBeam")) << "the bumper alone presses nothing";
  input.BeginFrame();
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_X, true));
  EXPECT_TRUE(input.GetButtonDown("HighBeam"));
  EXPECT_FALSE(input.GetButtonDown("CabinLamps"));
  // With the bumper held the d-pad works the indicators, not the menu focus.
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  EXPECT_TRUE(input.GetButtonDown("IndicatorLeft"));
  EXPECT_FALSE(input.GetButton("FocusLeft"));
  input.BeginFrame();
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false));
  // The d-pad was never released, so the plain binding takes over a button that is already held.
  EXPECT_TRUE(input.GetButton("FocusLeft")) << "let go of the bumper, the d-pad moves the focus again";
  EXPECT_FALSE(input.GetButtonDown("IndicatorLeft"));
}

TEST(InputChord, AChordWithAnUnknownButtonIsLeftOut) {
  Input input;
  platform::InputBindings bindings;
  // One chord has an unknown button and the other an unknown modifier. Both known halves are then
  // pressed: if an unknown half were merely dropped, the bumper or X alone would set off "Odd".
  bindings.buttons["Odd"] = {{}, {"leftshoulder+nosuchbutton", "nosuch+x"}};
  input.SetBindings(bindings);
  input.BeginFrame();
  input.HandleSdlEvent(PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, 0));
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true));
  input.HandleSdlEvent(PadButton(8, SDL_CONTROLLER_BUTTON_X, true));
  EXPECT_FALSE(input.GetButton("Odd"));
}

}  // namespace
