// Runs the real bussim executable headless and checks what it leaves behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/prefs/small_disk.hpp"
#include "platform/prefs/sqlite_check.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string output;
};

// A bussim started in the background (output to `folder`/output.txt), for tests that signal it.
pid_t StartBussim(const std::vector<std::string>& args, const fs::path& folder) {
  const fs::path log = folder / "output.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> all{BUSSIM_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, BUSSIM_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// Runs bussim with `args`; stdout and stderr go to one captured text.
RunResult Bussim(const std::vector<std::string>& args, const fs::path& folder) {
  RunResult run;
  if (const pid_t pid = StartBussim(args, folder); pid > 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  std::ifstream in(folder / "output.txt");
  run.output.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

/// Sets (or, with nullopt, removes) an environment variable for the runs of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

/// How many times `text` occurs in `output`.
std::size_t Occurrences(const std::string& output, std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
  return n;
}

class BussimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bussim-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  nlohmann::json Report() const {
    std::ifstream in(folder_ / "report.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  RunResult Headless(int frames) { return Headless(frames, folder_ / "profile.db"); }
  RunResult Headless(int frames, const fs::path& profile) {
    return Bussim({"--headless", "--frames", std::to_string(frames), "--profile", profile.string(), "--report",
                   (folder_ / "report.json").string()},
                  folder_);
  }

  fs::path folder_;
};

TEST_F(BussimRun, AFreshProfileEndsInTheMenuWithTheStartingBalance) {
  const RunResult run = Headless(120);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["frames"], 120);
  EXPECT_EQ(report["currency"], 5000);
  EXPECT_EQ(report["scenes"], nlohmann::json::array({"Menu"}));
  EXPECT_EQ(report["log_errors"], 0);
  EXPECT_GE(report["max_frame_ms"].get<double>(), report["mean_frame_ms"].get<double>());
}

TEST_F(BussimRun, TenSecondsOnAFreshProfileStayInTheMenuWithTheStartingBalance) {
  const RunResult run = Headless(600);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["frames"], 600);
  EXPECT_EQ(report["scenes"], nlohmann::json::array({"Menu"}));
  EXPECT_EQ(report["currency"], 5000);
  EXPECT_EQ(report["log_errors"], 0);
}

TEST_F(BussimRun, EachMenuScreenOpensWithoutAnError) {
  for (const char* screen : {"Garage", "Control", "Graphic", "Traffic", "Custom", "Map", "Destination", "Shop"}) {
    const RunResult run = Bussim({"--headless", "--frames", "20", "--menu-screen", screen, "--profile",
                                  (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                                 folder_);
    ASSERT_EQ(run.status, 0) << screen << ": " << run.output;
    EXPECT_EQ(Report()["log_errors"], 0) << screen;
    EXPECT_EQ(Report()["scenes"], nlohmann::json::array({"Menu"})) << screen;
  }
}

TEST_F(BussimRun, AProfileOfRandomBytesIsMovedAsideAndReplaced) {
  {
    std::ofstream junk(folder_ / "profile.db", std::ios::binary);
    std::mt19937 random(7);
    for (int i = 0; i < 8192; ++i) junk.put(static_cast<char>(random()));
  }
  const RunResult run = Headless(120);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Report()["log_errors"], 1);
  EXPECT_EQ(Report()["frames"], 120);
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    aside += entry.path().filename().string().starts_with("profile.db.corrupt-");
  }
  EXPECT_EQ(aside, 1);

  EXPECT_EQ(prefs_testing::IntegrityCheck(folder_ / "profile.db"), "ok");
}

TEST_F(BussimRun, TheBalanceSurvivesARelaunch) {
  ASSERT_EQ(Headless(10).status, 0);
  ASSERT_EQ(Headless(10).status, 0);
  EXPECT_EQ(Report()["currency"], 5000);
}

TEST_F(BussimRun, TheAutopilotDrivesARouteToThePayAndBackToTheMenu) {
  struct Route {
    const char* origin;
    const char* destination;
    int wage;
    std::vector<int> tiles;
  };
  for (const Route& route : {Route{"Satu", "Dua", 500, {1, 2}}, Route{"Dua", "Lima", 1500, {2, 3, 4, 5}}}) {
    fs::remove(folder_ / "profile.db");
    const RunResult run = Bussim({"--headless", "--drive", route.origin, route.destination, "--autopilot", "--profile",
                                  (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                                 folder_);
    ASSERT_EQ(run.status, 0) << run.output;
    const auto report = Report();
    EXPECT_EQ(report["arrived"], true) << route.origin;
    EXPECT_EQ(report["wage"], route.wage);
    EXPECT_EQ(report["currency_end"].get<int>() - report["currency_start"].get<int>(),
              route.wage - report["fuel"]["spent"].get<int>())
        << "paid once, less the fuel bought";
    EXPECT_EQ(report["tiles"].get<std::vector<int>>(), route.tiles);
    EXPECT_EQ(report["scenes"], nlohmann::json::array({"Menu"}));
    // No dawdling: three tiles of road, with stops, signals and a crossing on the way, in under 15 minutes.
    EXPECT_LT(report["sim_seconds"].get<double>(), 900.0);
  }
}

// The train of tile 4 closes its crossing as the bus comes in from the west.
TEST_F(BussimRun, TheAutopilotWaitsAtAClosedLevelCrossingFromSatuToEmpat) {
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Empat", "--autopilot", "--profile", (folder_ / "profile.db").string(),
                                "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  EXPECT_GE(report["crossings"]["closed_stops"].get<int>(), 1);
  EXPECT_EQ(report["crossings"]["train_contacts"], 0);
  EXPECT_EQ(report["traffic"]["player_contacts"], 0);
}

// Told to, the autopilot takes tile 1's ferry on its way east (without the flag the bridge).
TEST_F(BussimRun, WithFerryTheAutopilotCrossesTheWaterOnTheFerryAndArrives) {
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--ferry", "--profile",
                                (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  EXPECT_EQ(report["stops"]["ferry_crossings"], 1);
  EXPECT_EQ(report["rescues"].size(), 0u);
  EXPECT_EQ(report["log_errors"], 0);
}

// The longest route burns most of a tank: the autopilot fills up at a station on the way, and
// the fill-up comes out of the balance beside the wage.
TEST_F(BussimRun, TheLongestDriveFillsUpOnTheWayAndPaysForTheFuel) {
  const RunResult run = Bussim({"--headless", "--drive", "Delapan", "Satu", "--autopilot", "--profile",
                                (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  const auto& fuel = report["fuel"];
  EXPECT_GE(fuel["refuels"].get<int>(), 1);
  EXPECT_GT(fuel["spent"].get<int>(), 0);
  EXPECT_GT(fuel["used"].get<double>(), 100.0);
  EXPECT_EQ(report["currency_end"].get<int>(),
            report["currency_start"].get<int>() + report["wage"].get<int>() - fuel["spent"].get<int>());
  EXPECT_EQ(report["log_errors"], 0);
}

TEST_F(BussimRun, ABrokenAssetFileIsReportedOnceAcrossSceneLoads) {
  // A copy of the assets with a broken bus preset and city list, read again by the menu, the
  // drive and the menu it ends in.
  const fs::path source = std::getenv("BUS_ASSETS") ? fs::path(std::getenv("BUS_ASSETS")) : fs::path("assets");
  const fs::path assets = folder_ / "assets";
  fs::copy(source, assets, fs::copy_options::recursive);
  std::ofstream(assets / "vehicles" / "bus.json") << "{ broken";
  std::ofstream(assets / "cities.json") << R"({"cities": ["Sukamaju"]})";
  const ScopedEnv broken("BUS_ASSETS", assets.string());
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--profile",
                                (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(Report()["scenes"], nlohmann::json::array({"Menu"})) << "back in the menu: " << run.output;
  EXPECT_EQ(Occurrences(run.output, "Vehicle preset 'bus' is not valid"), 1u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "needs \"cities\": eight names"), 1u) << run.output;
}

TEST_F(BussimRun, AWindowWithoutASoundCardSaysSoInOneWarning) {
  if (fs::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  // A window on the offscreen driver, and OpenAL left to probe its drivers as on a player's machine.
  const ScopedEnv display("DISPLAY", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0");
  const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  const ScopedEnv drivers("ALSOFT_DRIVERS", std::nullopt);
  const RunResult run = Bussim({"--frames", "5", "--profile", (folder_ / "profile.db").string()}, folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "ALSA lib"), 0u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "AL lib:"), 0u) << run.output;
  EXPECT_EQ(Occurrences(run.output, "[warning] No sound device could be opened; sound is off"), 1u) << run.output;
}

TEST_F(BussimRun, AnAutopilotDriveThatDoesNotArriveExitsWithStatusThreeAndSaysWhy) {
  // Sixty frames are not enough to get anywhere.
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--frames", "60", "--log-level",
                                "warning", "--profile", (folder_ / "profile.db").string(), "--report",
                                (folder_ / "report.json").string()},
                               folder_);
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_EQ(run.output,
            "bussim: the autopilot did not arrive: the run ended after 60 frames in tile 1, 2000 m short of the arrival marker\n");
  EXPECT_EQ(Report()["arrived"], false) << "the report is still written";
  EXPECT_EQ(Report()["frames"], 60);
}

// A script drives through the keyboard's path: the gas follows the gear, a button is pressed by
// its name, and "end" ends the run where the script says.
TEST_F(BussimRun, AScriptDrivesChangesGearPressesAButtonAndEnds) {
  struct Case {
    const char* script;
    const char* gear;
    float low, high;  // the forward speed at the end lies between, m/s (negative: backward)
  };
  for (const Case& c : {Case{"0.5 gear D\n1 gas 1\n# away\n6 press TombolSembunyi\n8 end\n", "D", 5.0f, 40.0f},
                        Case{"0.5 gear R\n1 gas 1\n# back\n6 press TombolSembunyi\n8 end\n", "R", -40.0f, -2.0f}}) {
    fs::remove(folder_ / "profile.db");
    std::ofstream(folder_ / "drive.txt") << c.script;
    // An empty road: backing up the lane would otherwise meet the traffic that waits behind.
    const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--traffic", "Off", "--script", (folder_ / "drive.txt").string(),
                                  "--profile", (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                                 folder_);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Input script line 4: pressed 'TombolSembunyi'"), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "[warning]"), 0u) << run.output;
    const auto report = Report();
    EXPECT_EQ(report["frames"], 480) << "the run ends at 8 s";
    const auto& vehicle = report["player_vehicle"];
    EXPECT_EQ(vehicle["gear"], c.gear);
    EXPECT_GT(vehicle["forward_speed"].get<float>(), c.low) << c.gear;
    EXPECT_LT(vehicle["forward_speed"].get<float>(), c.high) << c.gear;
  }
  std::ofstream(folder_ / "drive.txt") << "1 press NoSuchButton\n2 end\n";
  const RunResult missing = Bussim({"--headless", "--script", (folder_ / "drive.txt").string(), "--profile",
                                    (folder_ / "profile.db").string()},
                                   folder_);
  EXPECT_EQ(missing.status, 0);
  EXPECT_NE(missing.output.find("Input script line 1: no active, interactable button 'NoSuchButton' to press"),
            std::string::npos)
      << missing.output;
}

TEST_F(BussimRun, ABadScriptIsRefusedWithItsLineBeforeTheRun) {
  const fs::path script = folder_ / "bad.txt";
  std::ofstream(script) << "# a script\n1 gas 1\n2 steer 3\n";
  const RunResult run = Bussim({"--headless", "--script", script.string(), "--profile", (folder_ / "profile.db").string()},
                               folder_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "bussim: " + script.string() + ":3: steer wants a value from -1 to 1; got '3'\n");
  EXPECT_FALSE(fs::exists(folder_ / "profile.db")) << "refused before the run starts";
  const RunResult none = Bussim({"--headless", "--script", (folder_ / "none.txt").string()}, folder_);
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.output, "bussim: " + (folder_ / "none.txt").string() + ": cannot be read\n");
  // Sized before it is read: a device would be read for ever, a huge file into memory.
  const RunResult device = Bussim({"--headless", "--script", "/dev/zero"}, folder_);
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(device.output, "bussim: /dev/zero: cannot be read\n");
  const fs::path huge = folder_ / "huge.txt";
  std::ofstream(huge) << std::string(2 * 1024 * 1024, '#');
  const RunResult large = Bussim({"--headless", "--script", huge.string()}, folder_);
  EXPECT_EQ(large.status, 2);
  EXPECT_EQ(large.output, "bussim: " + huge.string() + ": is too large for a script (over 1 MB)\n");
}

// The driver takes the wheel and the brake from the autopilot for a while; the drive still
// arrives, at another frame than the autopilot alone. A script that ends the run first leaves it unarrived.
TEST_F(BussimRun, AScriptOverridesTheAutopilotOrHidesItsButtonsAndTheDriveStillArrives) {
  const auto drive = [&](const std::string& script) {
    fs::remove(folder_ / "profile.db");
    std::vector<std::string> args{"--headless", "--drive", "Satu", "Dua", "--autopilot", "--profile",
                                  (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()};
    if (!script.empty()) {
      std::ofstream(folder_ / "drive.txt") << script;
      args.insert(args.end(), {"--script", (folder_ / "drive.txt").string()});
    }
    return Bussim(args, folder_);
  };
  ASSERT_EQ(drive("").status, 0);
  const int alone = Report()["arrival_frame"].get<int>();
  const int boarded = Report()["stops"]["passengers_boarded"].get<int>();
  ASSERT_GT(boarded, 0);

  // With the cabin's buttons hidden the autopilot shows them for each door and hides them
  // again: the same drive, the same stops.
  ASSERT_EQ(drive("1 press TombolSembunyi\n").status, 0);
  EXPECT_EQ(Report()["arrival_frame"].get<int>(), alone);
  EXPECT_EQ(Report()["stops"]["passengers_boarded"].get<int>(), boarded);

  const RunResult run = drive("20 steer 0.4\n21.5 steer 0\n30 brake 1\n31 brake 0\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  EXPECT_EQ(report["wage"], 500);
  // The swerve and the stop change the drive; what they cost can come back at a signal the bus
  // now meets at green, so only the change is certain.
  EXPECT_NE(report["arrival_frame"].get<int>(), alone) << "the script took the wheel and the brake";

  const RunResult ended = drive("10 end\n");
  EXPECT_EQ(ended.status, 3) << ended.output;
  EXPECT_NE(ended.output.find("the autopilot did not arrive: the run ended after 600 frames"), std::string::npos)
      << ended.output;
}

// A string value of the profile file ("" when absent).
std::string StoredString(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM profile WHERE key = ?1", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(read) == SQLITE_ROW && sqlite3_column_text(read, 0)) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
  return value;
}

TEST_F(BussimRun, DriveTakesTheSlotWordsOrTheMapsCityNamesInAnyCase) {
  // (The names are those of assets/cities.json.)
  struct Case {
    const char* origin;
    const char* destination;
    const char* originWord;
    const char* destinationWord;
  };
  for (const Case& c : {Case{"Satu", "Dua", "Satu", "Dua"}, Case{"sukamaju", "KARANGSARI", "Satu", "Dua"},
                        Case{"Tanjung permai", "lima", "Tiga", "Lima"}, Case{"pantai baru", "Wonoasri", "Delapan", "Empat"}}) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.destination);
    fs::remove(folder_ / "profile.db");
    const RunResult run = Bussim({"--headless", "--drive", c.origin, c.destination, "--frames", "20", "--profile",
                                  (folder_ / "profile.db").string()},
                                 folder_);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredString(folder_ / "profile.db", "Origin"), c.originWord) << "picked on the map";
    EXPECT_EQ(StoredString(folder_ / "profile.db", "Destination"), c.destinationWord);
  }
  // A name the map does not show still stops at once, naming what it takes.
  const RunResult bad = Bussim({"--headless", "--drive", "Sukamaju", "Atlantis"}, folder_);
  EXPECT_EQ(bad.status, 2);
  for (const char* accepted : {"Satu", "Delapan", "Sukamaju", "Pantai Baru", "any case", "'Atlantis'"}) {
    EXPECT_NE(bad.output.find(accepted), std::string::npos) << accepted << " in: " << bad.output;
  }
  const RunResult same = Bussim({"--headless", "--drive", "Sukamaju", "satu"}, folder_);
  EXPECT_EQ(same.status, 2) << "a name and the word of the same city are one city";
  EXPECT_NE(same.output.find("two different cities"), std::string::npos) << same.output;
}

// A paid rescue on tile 2 while the autopilot drives east: the bus is put down behind where it was,
// the drive still arrives by driving, and the money ends at start + wage - 200.
TEST_F(BussimRun, ACraneOnTileTwoPutsTheBusBehindAndTheDriveStillArrives) {
  constexpr int kWage = 500;
  constexpr int kCranePrice = 200;
  std::ofstream(folder_ / "crane.txt") << "# on tile 2, some way past the tile change (after two stops on tile 1)\n105 press TombolTeleportBayar\n";
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--script",
                                (folder_ / "crane.txt").string(), "--profile", (folder_ / "profile.db").string(),
                                "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  EXPECT_EQ(report["currency_end"].get<int>(), report["currency_start"].get<int>() + kWage - kCranePrice);
  ASSERT_EQ(report["rescues"].size(), 1u) << report.dump();
  const auto& rescue = report["rescues"][0];
  EXPECT_EQ(rescue["tile"], 2);
  const float back = rescue["from"][0].get<float>() - rescue["to"][0].get<float>();
  EXPECT_GT(back, 10.0f) << "put down behind the bus, the way it came";
  EXPECT_LT(back, 30.0f) << "near where it was";
  EXPECT_GT(report["arrival_frame"].get<int>(), rescue["frame"].get<int>()) << "arrived later, by driving";
}

// The driver steers off the road for a moment while the autopilot drives: the report counts the
// time on the grass, and the autopilot gets back onto the road and arrives.
TEST_F(BussimRun, ASwerveOffTheRoadIsCountedAndTheDriveStillArrives) {
  // Past the first stop, where the bus stands while its passengers board.
  std::ofstream(folder_ / "swerve.txt") << "55 steer -1\n56.5 steer 0\n";
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--script",
                                (folder_ / "swerve.txt").string(), "--profile", (folder_ / "profile.db").string(),
                                "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["arrived"], true);
  EXPECT_GE(report["off_road_seconds"].get<float>(), 1.0f);
  EXPECT_EQ(report["wage"], 500);
}

TEST_F(BussimRun, BadFlagsExitWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-flag"},
      {"--frames", "zero"},
      {"--frames", "0"},
      {"--size", "big"},
      {"--size", "5x5"},
      {"--log-level", "loud"},
      {"--headless", "--screenshot", "x.png"},
      {"--headless", "--frames", "1", "--scene", "Nowhere"},
      {"--headless", "--drive", "Satu", "Sembilan"},
      {"--headless", "--drive", "Satu"},
      {"--headless", "--drive", "Tiga", "Tiga"},
      {"--headless", "--menu-screen", "Attic"},
      {"--headless", "--drive", "Satu", "Dua", "--camera", "sky"},
      {"--headless", "--key", "escape"},
      {"--headless", "--key", "nokey@10"},
      {"--headless", "--key", "escape@0"},
      {"--headless", "--frames", "1", "--autopilot"},
      {"--headless", "--frames", "1", "--camera", "orbit"},
      {"--headless", "--frames", "1", "--menu-screen", ""},
      {"--headless", "--tour", "0"},
      {"--headless", "--tour", "2", "--drive", "Satu", "Dua"},
      {"--headless", "--safe-insets", "0,40,0"},
      {"--headless", "--safe-insets", "0,40,0,0,0"},
      {"--headless", "--safe-insets", "a,b,c,d"},
      {"--headless", "--safe-insets", "-1,0,0,0"},
      {"--headless", "--safe-insets", "0,0,5000,0"},
      {"--headless", "--safe-insets", "700,0,600,0"},  // nothing left of a 1280x720 window
      {"--headless", "--screen-inches", "0"},
      {"--headless", "--screen-inches", "big"},
      {"--headless", "--drive", "Satu", "Dua", "--time", "24:00"},
      {"--headless", "--drive", "Satu", "Dua", "--time", "noon"},
      {"--headless", "--frames", "1", "--time", "12:00"},
  };
  for (const auto& args : cases) {
    const RunResult run = Bussim(args, folder_);
    EXPECT_EQ(run.status, 2) << args.front() << ": " << run.output;
    EXPECT_FALSE(run.output.empty()) << "a bad flag says what is wrong";
  }
}

// The report audits the menu and the drive as each loads, at the run's size and screen: on a
// 20:9 phone with a cut-out along the left edge every control is in view, none overlap and the
// smallest is a thumb's width.
TEST_F(BussimRun, TheReportAuditsTheLayoutOfTheMenuAndTheDrive) {
  const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--frames", "300", "--size", "2400x1080",
                                "--safe-insets", "90,0,0,0", "--profile", (folder_ / "profile.db").string(), "--report",
                                (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto layout = Report()["ui_layout"];
  EXPECT_EQ(layout["size"], "2400x1080");
  EXPECT_GT(layout["audited"].get<int>(), 10) << "the menu's screens and the drive's panels";
  EXPECT_EQ(layout["outside"], nlohmann::json::array());
  EXPECT_EQ(layout["overlapping"], nlohmann::json::array());
  EXPECT_GE(layout["smallest_target_mm"].get<double>(), 7.0);
  EXPECT_TRUE(layout["smallest_target"].is_string());
}

// Measured on a small phone, the same layout's buttons come out under a thumb's width.
TEST_F(BussimRun, TheLayoutAuditMeasuresOnTheScreenItIsTold) {
  const RunResult run = Bussim({"--headless", "--frames", "30", "--size", "2400x1080", "--screen-inches", "4",
                                "--profile", (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_LT(Report()["ui_layout"]["smallest_target_mm"].get<double>(), 7.0);
}

TEST_F(BussimRun, HelpListsTheFlags) {
  const RunResult run = Bussim({"--help"}, folder_);
  EXPECT_EQ(run.status, 0);
  for (const char* flag : {"--headless", "--frames", "--profile", "--report", "--scene", "--screenshot", "--size",
                           "--log-level", "--dev", "--drive", "--autopilot", "--menu-screen", "--camera", "--key",
                           "--script", "--record", "--replay", "--tour", "--gles", "--safe-insets", "--screen-inches", "--time"}) {
    EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
  }
}

// The tour's lines on stdout, one per drive: "tour drive=N round=R route=O-D arrived=1 …", as key-value maps.
std::vector<std::map<std::string, std::string>> TourLines(const std::string& output) {
  std::vector<std::map<std::string, std::string>> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("tour drive=", 0) != 0) continue;
    std::map<std::string, std::string>& fields = lines.emplace_back();
    std::istringstream words(line.substr(5));
    for (std::string word; words >> word;) {
      const auto at = word.find('=');
      if (at != std::string::npos) fields[word.substr(0, at)] = word.substr(at + 1);
    }
  }
  return lines;
}

// One game drives the routes in turn, each picked on the map and paid at the arrival panel, and
// ends back in the menu with every wage added once.
TEST_F(BussimRun, ATourDrivesTheRoutesInTurnThroughTheMenuAndPaysEachWageOnce) {
  const RunResult run = Bussim({"--headless", "--tour", "2", "--log-level", "warning", "--profile",
                                (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                               folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto lines = TourLines(run.output);
  ASSERT_EQ(lines.size(), 2u) << run.output;
  const std::pair<const char*, const char*> expected[] = {{"Satu-Dua", "500"}, {"Satu-Tiga", "1000"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    EXPECT_EQ(line.at("drive"), std::to_string(i + 1));
    EXPECT_EQ(line.at("round"), "1");
    EXPECT_EQ(line.at("route"), expected[i].first);
    EXPECT_EQ(line.at("arrived"), "1");
    EXPECT_EQ(line.at("wage"), expected[i].second);
    EXPECT_EQ(line.at("paid"), expected[i].second) << "paid once";
    EXPECT_GT(std::stod(line.at("max_rss_mb")), 1.0) << "the resident memory is read";
  }
  EXPECT_NE(run.output.find("tour end drives=2 arrived=2"), std::string::npos) << run.output;
  const auto report = Report();
  EXPECT_EQ(report["currency"], 5000 + 500 + 1000);
  EXPECT_EQ(report["scenes"], nlohmann::json::array({"Menu"}));
  EXPECT_EQ(report["log_errors"], 0);
}

// A drive held still (the handbrake set by a script until 130 s) is left through Home after two
// minutes without progress, unpaid; the tour goes on with the next route and the run exits with 3.
TEST_F(BussimRun, ATourLeavesAStalledDriveThroughHomeAndGoesOnWithTheNextRoute) {
  std::ofstream(folder_ / "hold.txt") << "0 handbrake 1\n130 handbrake 0\n";
  const RunResult run = Bussim({"--headless", "--tour", "2", "--script", (folder_ / "hold.txt").string(), "--log-level",
                                "warning", "--profile", (folder_ / "profile.db").string()},
                               folder_);
  EXPECT_EQ(run.status, 3) << run.output;
  const auto lines = TourLines(run.output);
  ASSERT_EQ(lines.size(), 2u) << run.output;
  EXPECT_EQ(lines[0].at("route"), "Satu-Dua");
  EXPECT_EQ(lines[0].at("arrived"), "0");
  EXPECT_EQ(lines[0].at("paid"), "0") << "the wage is lost";
  EXPECT_EQ(lines[1].at("route"), "Satu-Tiga");
  EXPECT_EQ(lines[1].at("arrived"), "1");
  EXPECT_EQ(lines[1].at("paid"), "1000");
  EXPECT_NE(run.output.find("Tour: Satu-Dua has come no nearer its destination for 7200 frames: leaving it through Home"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("bussim: the tour: 1 of 2 drives did not arrive"), std::string::npos) << run.output;
}

// Every ordered pair of the eight cities, each a bussim of its own, a few at a time.
TEST(AutopilotRoutes, EveryRouteArrivesAndPaysItsWageOnce) {
  const std::vector<std::string> cities = {"Satu", "Dua", "Tiga", "Empat", "Lima", "Enam", "Tujuh", "Delapan"};
  struct Drive {
    int origin;
    int destination;
    RunResult run;
    nlohmann::json report;
  };
  // BUS_ROUTE_STRIDE=N drives every Nth route only (the sanitizer build: its soak drives them all).
  const char* stride_text = std::getenv("BUS_ROUTE_STRIDE");
  const int stride = stride_text ? std::max(1, std::atoi(stride_text)) : 1;
  std::vector<Drive> drives;
  int route = 0;
  for (int o = 0; o < 8; ++o) {
    for (int d = 0; d < 8; ++d) {
      if (o != d && route++ % stride == 0) drives.push_back({o, d, {}, {}});
    }
  }
  const fs::path root = fs::temp_directory_path() / ("bussim-routes-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < drives.size(); i = next++) {
      Drive& drive = drives[i];
      const fs::path folder = root / (cities[drive.origin] + "-" + cities[drive.destination]);
      fs::create_directories(folder);
      drive.run = Bussim({"--headless", "--drive", cities[drive.origin], cities[drive.destination], "--autopilot",
                          "--log-level", "warning", "--profile", (folder / "profile.db").string(), "--report",
                          (folder / "report.json").string()},
                         folder);
      std::ifstream in(folder / "report.json");
      drive.report = nlohmann::json::parse(in, nullptr, false);
    }
  };
  // Four at a time, the processors CTest keeps for this test; fewer on a smaller machine.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i) pool.emplace_back(work);
  for (std::thread& thread : pool) thread.join();
  fs::remove_all(root);

  for (const Drive& drive : drives) {
    const std::string route = cities[drive.origin] + " to " + cities[drive.destination];
    const int wage = std::abs(drive.origin - drive.destination) * 500;
    EXPECT_EQ(drive.run.status, 0) << route << ": " << drive.run.output;
    if (drive.report.is_discarded()) {
      ADD_FAILURE() << route << ": no report";
      continue;
    }
    EXPECT_EQ(drive.report["arrived"], true) << route;
    EXPECT_EQ(drive.report["wage"], wage) << route;
    EXPECT_EQ(drive.report["currency_end"].get<int>() - drive.report["currency_start"].get<int>(),
              wage - drive.report["fuel"]["spent"].get<int>())
        << route << ": paid once, less the fuel bought";
    EXPECT_EQ(drive.report["scenes"], nlohmann::json::array({"Menu"})) << route;
    EXPECT_EQ(drive.report["log_errors"], 0) << route;
    EXPECT_EQ(drive.report["crossings"]["train_contacts"], 0) << route << ": never hit by a train";
  }
}


std::string OutputOf(const fs::path& folder) {
  std::ifstream in(folder / "output.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BussimRun, ASignalEndsTheDriveAfterItsFrameWithTheProfileFlushedAndAReport) {
  struct Case {
    int signal;
    int status;
  };
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}, Case{SIGHUP, 129}}) {
    SCOPED_TRACE("signal " + std::to_string(c.signal));
    const fs::path profile = folder_ / ("profile-" + std::to_string(c.signal) + ".db");
    // A drive nobody drives: it runs until the signal comes.
    const pid_t pid = StartBussim({"--headless", "--drive", "Satu", "Dua", "--frames", "100000000", "--profile",
                                   profile.string(), "--report", (folder_ / "report.json").string()},
                                  folder_);
    ASSERT_GT(pid, 0);
    // Signalled once it has said where its assets are, and a moment later, well into the drive.
    for (int i = 0; i < 600 && OutputOf(folder_).find("Assets: using") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, c.signal), 0);
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    const std::string output = OutputOf(folder_);
    ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by the signal itself: " << output;
    EXPECT_EQ(WEXITSTATUS(wstatus), c.status) << output;
    EXPECT_NE(output.find("on signal " + std::to_string(c.signal)), std::string::npos) << output;

    const auto report = Report();
    ASSERT_FALSE(report.is_discarded()) << output;
    EXPECT_EQ(report["interrupted"], true);
    EXPECT_GT(report["frames"].get<long>(), 0);
    EXPECT_LT(report["frames"].get<long>(), 100000000);
    EXPECT_EQ(report["currency"], 5000);
    // Flushed and closed: the journal is folded in and gone.
    EXPECT_FALSE(fs::exists(profile.string() + "-wal"));
    EXPECT_EQ(prefs_testing::IntegrityCheck(profile), "ok");
    EXPECT_EQ(StoredString(profile, "Currency"), "5000");
    fs::remove(folder_ / "report.json");
  }
}

TEST_F(BussimRun, AReportSaysARunThatWasNotSignalledWasNotInterrupted) {
  ASSERT_EQ(Headless(10).status, 0);
  EXPECT_EQ(Report()["interrupted"], false);
}

TEST_F(BussimRun, AProfileInAMissingFolderExitsWithStatusTwoAndCreatesNothing) {
  const fs::path missing = folder_ / "no" / "such";
  const RunResult run = Bussim({"--headless", "--frames", "1", "--profile", (missing / "p.db").string()}, folder_);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("does not exist"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(folder_ / "no"));
}

TEST_F(BussimRun, TheDefaultProfileFolderIsCreated) {
  const ScopedEnv data_home("XDG_DATA_HOME", (folder_ / "data").string());
  const RunResult run = Bussim({"--headless", "--frames", "10"}, folder_);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(StoredString(folder_ / "data" / "bussim" / "profile.db", "Currency"), "5000");
}

// The balance a profile file holds, or -1; and a balance written into it, as an earlier game's.
int StoredCurrency(const fs::path& profile) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(profile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM profile WHERE key = 'Currency'", -1, &select, nullptr);
    if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

void StoreCurrency(const fs::path& profile, int balance) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
  const std::string update = "UPDATE profile SET value = " + std::to_string(balance) + " WHERE key = 'Currency'";
  EXPECT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Two games at once on one profile: the one that has it saves what it earns; the other says so
// and plays on, saving nothing, so that neither writes its stale balance over the other's.
TEST_F(BussimRun, TwoGamesOnOneProfileSaveWhatTheFirstEarnsAndTheSecondSaysItSavesNothing) {
  constexpr int kSavedBalance = 5500;
  const fs::path profile = folder_ / "profile.db";
  ASSERT_EQ(Headless(10).status, 0);
  StoreCurrency(profile, kSavedBalance);
  struct Game {
    const char* destination;
    int wage;
    RunResult run;
  };
  std::vector<Game> games = {{"Dua", 500, {}}, {"Tiga", 1000, {}}};
  std::vector<std::thread> running;
  for (Game& game : games) {
    running.emplace_back([&game, &profile, this] {
      const fs::path folder = folder_ / game.destination;
      fs::create_directories(folder);
      game.run = Bussim({"--headless", "--drive", "Satu", game.destination, "--autopilot", "--log-level", "warning",
                         "--profile", profile.string(), "--report", (folder / "report.json").string()},
                        folder);
    });
  }
  for (std::thread& thread : running) thread.join();

  int told = 0;
  int saved = kSavedBalance;
  for (const Game& game : games) {
    EXPECT_EQ(game.run.status, 0) << game.destination << ": " << game.run.output;
    EXPECT_EQ(Occurrences(game.run.output, "checkpoint failed"), 0u) << game.run.output;
    if (Occurrences(game.run.output, "is open in another copy of the game") == 1) {
      ++told;
    } else {
      saved += game.wage;
    }
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(StoredCurrency(profile), saved);
}

// A read-only or full disk: the game plays on the saved balance instead of a fresh 5000, and
// leaves the disk as it was.
TEST_F(BussimRun, AProfileOnADiskThatCannotBeWrittenKeepsItsBalanceAndTheDiskAsItWas) {
  constexpr int kSavedBalance = 5500;
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "read-only");
    const fs::path folder = folder_ / (full ? "full" : "read-only");
    fs::create_directories(folder);
    prefs_testing::SmallDisk disk(folder);
    if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
    // Without a mount only this process's files can be kept from growing, not the game's.
    if (full && !disk.mounted()) continue;
    const fs::path profile = folder / "profile.db";
    ASSERT_EQ(Bussim({"--headless", "--frames", "10", "--profile", profile.string()}, folder_).status, 0);
    StoreCurrency(profile, kSavedBalance);
    const auto names = disk.Names();
    if (full) disk.SetFull(true);
    else ASSERT_TRUE(disk.SetReadOnly(true));

    const RunResult run = Headless(120, profile);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Report()["currency"], kSavedBalance);
    EXPECT_EQ(Report()["log_errors"], 1) << run.output;
    EXPECT_EQ(Occurrences(run.output, "cannot write"), 1u) << run.output;
    EXPECT_EQ(disk.Names(), names) << "no journal files left behind";

    if (full) disk.SetFull(false);
    else disk.SetReadOnly(false);
    EXPECT_EQ(StoredCurrency(profile), kSavedBalance);
  }
}

// The report without the fields that time the run or measure its memory.
nlohmann::json WithoutTiming(nlohmann::json report) {
  for (const char* field : {"mean_frame_ms", "max_frame_ms", "max_tile_change_frame_ms", "frame_ms", "peak_rss_mb"}) {
    report.erase(field);
  }
  return report;
}

// Work, not the wall clock, decides what a frame holds: a drive on a machine loaded with busy
// work on every core gives the same report as on an idle one.
TEST_F(BussimRun, TheSameDriveOnABusyMachineGivesTheSameReport) {
  const auto drive = [&] {
    fs::remove(folder_ / "profile.db");
    const RunResult run = Bussim({"--headless", "--drive", "Satu", "Dua", "--autopilot", "--profile",
                                  (folder_ / "profile.db").string(), "--report", (folder_ / "report.json").string()},
                                 folder_);
    EXPECT_EQ(run.status, 0) << run.output;
    return Report();
  };
  const nlohmann::json idle = drive();
  std::atomic<bool> busy{true};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < std::max(2u, 2 * std::thread::hardware_concurrency()); ++i) {
    load.emplace_back([&busy] {
      volatile std::uint64_t spin = 0;
      while (busy.load(std::memory_order_relaxed)) spin = spin + 1;
    });
  }
  const nlohmann::json loaded = drive();
  busy = false;
  for (std::thread& t : load) t.join();
  ASSERT_EQ(idle["arrived"], true);
  EXPECT_EQ(WithoutTiming(idle).dump(2), WithoutTiming(loaded).dump(2));
  EXPECT_LE(idle["max_tile_change_frame_ms"].get<double>(), idle["max_frame_ms"].get<double>())
      << "the longest frame counts the tile changes too";
}

// A drawn drive with real frame times and keys pressed in the window (a pause and a resume),
// across a tile change, recorded and then replayed headless: the same end state.
TEST_F(BussimRun, AWindowedDriveRecordedAndReplayedHeadlessEndsInTheSameState) {
  const ScopedEnv display("DISPLAY", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0");
  const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  const fs::path record = folder_ / "drive.record";
  const RunResult live = Bussim({"--drive", "Satu", "Dua", "--autopilot", "--frames", "5300", "--size", "320x180",
                                 "--key", "escape@300", "--key", "escape@420", "--profile", (folder_ / "profile.db").string(),
                                 "--record", record.string(), "--report", (folder_ / "report.json").string()},
                                folder_);
  EXPECT_EQ(live.status, 3) << "not arrived yet: " << live.output;
  const nlohmann::json recorded = Report();
  ASSERT_EQ(recorded["tiles"], nlohmann::json::array({1, 2})) << "the drive changed tile: " << live.output;
  ASSERT_TRUE(recorded.contains("frame_ms")) << "a drawn run";
  const RunResult replay = Bussim({"--headless", "--replay", record.string(), "--report", (folder_ / "report.json").string()},
                                  folder_);
  EXPECT_EQ(replay.status, 3) << replay.output;
  EXPECT_NE(replay.output.find("Replay: ended after 5300 frames in the recorded state"), std::string::npos) << replay.output;
  EXPECT_EQ(Report()["state_hash"], recorded["state_hash"]);
  EXPECT_EQ(Report()["prompt_frames"], recorded["prompt_frames"]);
  EXPECT_FALSE(Report().contains("frame_ms")) << "nothing drawn";
}

TEST_F(BussimRun, ADamagedOrForeignRecordIsRefusedWithStatusTwo) {
  const fs::path record = folder_ / "drive.record";
  ASSERT_EQ(Bussim({"--headless", "--frames", "30", "--profile", (folder_ / "profile.db").string(), "--record",
                    record.string()},
                   folder_)
                .status,
            0);
  std::ifstream in(record, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string text;
    std::string says;
  };
  const std::string name = (folder_ / "bad.record").string();
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() - 10), "bussim: " + name + " is cut short: it has no 'end' line\n"},
      {"another version", "bussim-record 9" + good.substr(good.find('\n')),
       "bussim: " + name + " is a record of version 9; this bussim reads version 1\n"},
      {"random bytes", noise, "bussim: " + name + " is not a bussim record (it does not start with 'bussim-record')\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(folder_ / "bad.record", std::ios::binary | std::ios::trunc) << c.text;
    const RunResult run = Bussim({"--headless", "--replay", name}, folder_);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.output, c.says) << c.name;
  }
  const RunResult missing = Bussim({"--headless", "--replay", (folder_ / "none.record").string()}, folder_);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "bussim: " + (folder_ / "none.record").string() + " cannot be read\n");
  const RunResult mixed = Bussim({"--headless", "--replay", record.string(), "--drive", "Satu", "Dua"}, folder_);
  EXPECT_EQ(mixed.status, 2);
  EXPECT_EQ(mixed.output, "bussim: --replay runs the recorded run as it started, on the profile it began with: leave out --drive\n");
}

}  // namespace
