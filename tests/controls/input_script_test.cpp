// The input script: its lines, and a script played in the drive scene through the keyboard's
// path, alone and over the autopilot.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "controls/game_input.hpp"
#include "controls/input_script.hpp"
#include "controls_fixture.hpp"
#include "drive/autopilot.hpp"
#include "drive/game_manager.hpp"
#include "platform/log/log.hpp"

namespace {

using controls_testing::PlayControls;
using game::GameInput;
using game::InputScript;
using game::ScriptError;
using game::ScriptStep;
using Action = ScriptStep::Action;

TEST(InputScriptLines, GoodLinesReadAsTheirSteps) {
  const auto read = game::ParseInputScript(
      "# a drive\n"
      "\n"
      "0 gear D\n"
      "0.5 gas 1   # full gas\n"
      "  2\tsteer -0.25\r\n"
      "2 brake 0.5\n"
      "3 handbrake 1\n"
      "4 press TombolSembunyi\n"
      "4.5 press Panel Pause/TombolResume\n"
      "6 end\n"
      "# nothing after the end but comments\n");
  ASSERT_TRUE(std::holds_alternative<InputScript>(read)) << std::get<ScriptError>(read).what;
  const InputScript& script = std::get<InputScript>(read);
  struct Want {
    double seconds;
    Action action;
    float value;
    std::string name;
    int line;
  };
  // Fields an action does not use stay at 0 or empty, as the name does for gas and the value for
  // gear. A button name may contain spaces and a path.
  const std::vector<Want> want{{0.0, Action::Gear, 0.0f, "D", 3},          {0.5, Action::Gas, 1.0f, "", 4},
                               {2.0, Action::Steer, -0.25f, "", 5},        {2.0, Action::Brake, 0.5f, "", 6},
                               {3.0, Action::Handbrake, 1.0f, "", 7},      {4.0, Action::Press, 0.0f, "TombolSembunyi", 8},
                               {4.5, Action::Press, 0.0f, "Panel Pause/TombolResume", 9}, {6.0, Action::End, 0.0f, "", 10}};
  ASSERT_EQ(script.steps.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    EXPECT_EQ(step.seconds, want[i].seconds) << i;
    EXPECT_EQ(step.action, want[i].action) << i;
    EXPECT_EQ(step.value, want[i].value) << i;
    EXPECT_EQ(step.name, want[i].name) << i;
    EXPECT_EQ(step.line, want[i].line) << i;
  }
  EXPECT_EQ(script.endSeconds, 6.0);
  EXPECT_EQ(std::get<InputScript>(game::ParseInputScript("")).steps.size(), 0u) << "an empty script does nothing";
}

TEST(InputScriptLines, ABadLineIsRefusedWithItsNumber) {
  struct Case {
    const char* text;
    int line;
    // A part of the message, not the whole, so the wording around it may change.
    const char* says;
  };
  // Times are plain decimals, so 1e3 and nan are refused although a number parser could take them.
  // In the case that goes back from 3 to 2, the error carries the later line and its text names
  // the earlier one.
  for (const Case& c : {
           Case{"1 gas 1\nsoon gas 1\n", 2, "'soon' is no time"},
           Case{"-1 gas 1\n", 1, "out of range"},
           Case{"2000000 gas 1\n", 1, "out of range"},
           Case{"1e3 gas 1\n", 1, "is no time"},
           Case{"nan gas 1\n", 1, "is no time"},
           Case{"1\n", 1, "has no action"},
           Case{"# go\n1 accelerate 1\n", 2, "'accelerate' is no action"},
           Case{"1 gas\n", 1, "gas wants a value from 0 to 1"},
           Case{"1 gas 1.5\n", 1, "gas wants a value from 0 to 1; got '1.5'"},
           Case{"1 brake -0.1\n", 1, "brake wants a value from 0 to 1"},
           Case{"1 steer -1.01\n", 1, "steer wants a value from -1 to 1"},
           Case{"1 steer left\n", 1, "steer wants a value from -1 to 1; got 'left'"},
           Case{"1 gas 1 2\n", 1, "one value; '2' is left over"},
           Case{"1 gear X\n", 1, "gear wants P, R, N or D; got 'X'"},
           Case{"1 gear d\n", 1, "gear wants P, R, N or D"},
           Case{"1 handbrake 0.5\n", 1, "handbrake wants 0 or 1"},
           Case{"1 press\n", 1, "press wants the name of a button"},
           Case{"1 end now\n", 1, "end takes no value"},
           Case{"3 gas 1\n\n2 gas 0\n", 3, "goes back before the 3 of line 1"},
           Case{"1 end\n\n2 gas 1\n", 3, "nothing may follow 'end' (on line 1)"},
       }) {
    const auto read = game::ParseInputScript(c.text);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(read)) << c.text;
    const ScriptError& error = std::get<ScriptError>(read);
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.what.find(c.says), std::string::npos) << c.text << " says: " << error.what;
  }
  EXPECT_EQ(std::get<ScriptError>(game::LoadInputScript("/no/such/script.txt")).line, 0) << "no file: no line";
}

TEST(InputScriptLines, AStepPlaysInTheFrameItsTimeIsReached) {
  EXPECT_EQ(game::InputScriptPlayer::FrameOf(0.0), 1);
  EXPECT_EQ(game::InputScriptPlayer::FrameOf(1.0), 60);
  EXPECT_EQ(game::InputScriptPlayer::FrameOf(0.5), 30);
  EXPECT_EQ(game::InputScriptPlayer::FrameOf(0.51), 31);
}

class ScriptedDrive : public PlayControls {
 protected:
  void TearDown() override {
    // The sink writes into this fixture, so it has to go before the fixture does. The scripted
    // inputs are static and would otherwise still be held in the next test.
    if (sink_ >= 0) platform::Log::RemoveSink(sink_);
    game::DesktopDriving::scripted = {};
    PlayControls::TearDown();
  }
  /// Plays `text` from the next frame on.
  game::InputScriptPlayer& Play(const std::string& text) {
    const auto read = game::ParseInputScript(text);
    EXPECT_TRUE(std::holds_alternative<InputScript>(read));
    auto* player = engine.CreateGameObject("InputScript")->AddComponent<game::InputScriptPlayer>();
    // Throws if the text did not parse, because the expectation above reports the failure without
    // ending the function.
    player->script = std::get<InputScript>(read);
    return *player;
  }
  void Listen() {
    sink_ = platform::Log::AddSink([this](const platform::LogEntry& entry) { logged_.push_back(entry.text); });
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : logged_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logged_;
  // -1 means that Listen was not called and there is no sink to remove.
  int sink_ = -1;
};

TEST_F(ScriptedDrive, TheScriptWorksTheControlsAsTheKeysDo) {
  LoadWithMode("Tombol");
  // Before the script starts, so that messages from its first frame on are kept.
  Listen();
  game::InputScriptPlayer& player = Play(
      "0 gear R\n"
      "0 gas 1\n"
      "0.5 gas 0\n"
      "0.5 gear D\n"
      "0.5 steer 1\n"
      "1.3 steer 0\n"
      "1.3 handbrake 1\n"
      "1.5 press TombolSembunyi\n"
      "1.5 press NoSuchButton\n"
      "2 end\n");
  (void)player;
  Frame();
  EXPECT_EQ(gears().selectedGear, game::Transmisi::Gear::R);
  // Made after the controls, the script plays after them in each frame: they take what it holds a frame later.
  Frame();
  EXPECT_EQ(GameInput::accelAmount, -1.0f) << "the gas follows the gear, as W does";
  // Frame 31: the steps at 0.5 s play in frame 30 and reach the amounts one frame later. The
  // steering has then made a single ramp step, 1/48 squared.
  Frames(29);
  EXPECT_EQ(GameInput::accelAmount, 0.0f);
  EXPECT_EQ(gears().selectedGear, game::Transmisi::Gear::D);
  EXPECT_NEAR(GameInput::steerAmount, 1.0f / (48.0f * 48.0f), 1e-5f) << "the steering goes through the keys' ramp";
  // Frame 78, the 48th step of the ramp. The script lets go in this same frame, at 1.3 s, which
  // the steering shows in the next one.
  Frames(47);
  EXPECT_NEAR(GameInput::steerAmount, 1.0f, 1e-3f) << "full lock in 0.8 s";
  Frame();
  EXPECT_LT(GameInput::steerAmount, 1.0f) << "back toward the centre";
  EXPECT_EQ(GameInput::handbrakeAmount, 1.0f);
  // Frame 91, just past the two presses at 1.5 s, which play in frame 90. The missing button is
  // logged and the script carries on.
  Frames(12);
  EXPECT_TRUE(Logged("Input script line 8: pressed 'TombolSembunyi'"));
  EXPECT_TRUE(Logged("Input script line 9: no active, interactable button 'NoSuchButton' to press"));
  EXPECT_FALSE(engine.quitRequested());
  // Frame 121, just past the end step in frame 120. The steering was let go about 40 frames
  // earlier, more than the 24 it needs to centre.
  Frames(30);
  EXPECT_TRUE(engine.quitRequested()) << "end ends the run";
  EXPECT_EQ(GameInput::steerAmount, 0.0f);
}

// The autopilot writes its amounts every frame; what the script holds wins, and once the
// script lets go the autopilot carries on.
TEST_F(ScriptedDrive, AHeldScriptInputOverridesTheAutopilotOnItsChannelOnly) {
  LoadWithMode("Tombol");
  auto* pilot = engine.CreateGameObject("Autopilot")->AddComponent<game::Autopilot>();
  pilot->centreLine = content::RoadCentreAt;
  Frames(240);  // under way
  // Steering is the one channel the script holds, for 120 frames. Its 0 means let go, not hold
  // straight, so the autopilot gets the channel back.
  Play("0 steer -0.3\n2 steer 0\n");
  Frames(90);
  EXPECT_NEAR(GameInput::steerAmount, -0.3f, 1e-4f) << "the script's steering, not the autopilot's";
  EXPECT_GT(GameInput::accelAmount + GameInput::brakeAmount, 0.0f) << "the autopilot still works the pedals";
  // Runs to frame 150 of the script, 30 past the release.
  Frames(60);
  // Let go: back to the centre in 0.4 s at most, then the autopilot's own steering again.
  Frames(30);
  std::vector<float> after;
  for (int i = 0; i < 120; ++i) {
    Frame();
    after.push_back(GameInput::steerAmount);
  }
  // Both searches return the first element when the values are equal, so different positions prove
  // that the steering moved during these two seconds.
  EXPECT_NE(std::min_element(after.begin(), after.end()), std::max_element(after.begin(), after.end()));
  // Positive is right: after two seconds of steering left, the way back to the lane is to the
  // right.
  EXPECT_GT(*std::max_element(after.begin(), after.end()), 0.0f) << "it steers back toward its lane";
}

}  // namespace
