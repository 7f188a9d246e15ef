// Whole games run in this test's own process, one after the other, as the bussim executable runs
// one: a second run must not inherit anything from the first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "app/game_session.hpp"

namespace {

namespace fs = std::filesystem;

class GameSession : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bussim-session-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs bussim's game with these flags and gives its report.
  nlohmann::json Run(std::vector<std::string> args, int expectedStatus = 0) {
    args.insert(args.begin(), "bussim");
    args.insert(args.end(), {"--log-level", "warning", "--report", (folder_ / "report.json").string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    app::CommandLine command_line = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(command_line.options.has_value());
    if (!command_line.options) return nullptr;
    EXPECT_EQ(app::RunGame(std::move(*command_line.options)), expectedStatus);
    std::ifstream in(folder_ / "report.json");
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path folder_;
};

TEST_F(GameSession, TheSameDriveTwiceInOneProcessEndsInTheSameState) {
  std::vector<nlohmann::json> reports;
  for (const char* profile : {"first.db", "second.db"}) {
    reports.push_back(Run({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--profile", (folder_ / profile).string()}));
  }
  ASSERT_EQ(reports[0]["arrived"], true);
  EXPECT_EQ(reports[0]["state_hash"], reports[1]["state_hash"]);
  EXPECT_EQ(reports[0]["arrival_frame"], reports[1]["arrival_frame"]);
  EXPECT_EQ(reports[0]["prompt_frames"], reports[1]["prompt_frames"]);
  EXPECT_EQ(reports[0]["final_position"], reports[1]["final_position"]);
}

// A drive with a tile change, recorded and replayed in one process: the replay starts from the
// recorded profile, not from what the recorded run left on disk.
TEST_F(GameSession, AReplayEndsInTheRecordedStateAndLeavesTheProfileAlone) {
  const fs::path record = folder_ / "drive.record";
  const nlohmann::json recorded = Run({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--frames", "5200",
                                       "--profile", (folder_ / "profile.db").string(), "--record", record.string()},
                                      3);
  ASSERT_EQ(recorded["tiles"], nlohmann::json::array({1, 2})) << "the drive changed tile";
  const auto stamp = fs::last_write_time(folder_ / "profile.db");
  const nlohmann::json replayed = Run({"--headless", "--replay", record.string()}, 3);
  EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
  EXPECT_EQ(replayed["frames"], 5200);
  EXPECT_EQ(replayed["currency"], recorded["currency"]);
  EXPECT_EQ(fs::last_write_time(folder_ / "profile.db"), stamp) << "a replay writes no profile";
}

}  // namespace
