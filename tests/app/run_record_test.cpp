// The record file of --record and --replay: what it keeps, and what it refuses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>

#include "app/run_record.hpp"

namespace {

using app::FormatRunRecord;
using app::ParseRunRecord;
using app::RecordError;
using app::RunRecord;

// The tests below make both their good and their damaged texts from this record. A round trip
// reveals a lost field only if its value here differs from that of a fresh RunRecord, so a new
// field needs a telling value here and a check below.
RunRecord ARecordedDrive() {
  RunRecord record;
  record.drive = std::pair{std::string("Satu"), std::string("Dua")};
  record.autopilot = true;
  record.ferry = true;
  record.camera = "follow";
  record.traffic = "High";
  record.adsInstant = true;
  record.startTime = "23:00";
  record.width = 800;
  record.height = 600;
  record.safeInsets = {88, 0, 40, 12};
  record.script = "# hand\n1 gas 1\n3 steer -0.5\n8 end\n";
  // 1 << 40 does not fit in 32 bits, so a reader that narrowed the 64-bit kind would be caught.
  record.profile = {{"Currency", std::int32_t{5000}}, {"Kota 1", std::string("Tanjung Permai")},
                    {"Volume", 0.75f}, {"Wide", std::int64_t{1} << 40}, {"Z", std::string()}};
  // Neither 1/60 nor 0.0172 has an exact binary form, so a time written as a short rounded decimal
  // would come back different and fail the exact comparison.
  record.frameSeconds = {{1, 1.0f / 60.0f}, {2, 0.0172f}, {40, 1.0f / 60.0f}};
  record.events = {{3, "key", {1, 119, 0}}, {3, "size", {1024, 576}}, {9, "finger", {0, 1, 7, 1056964608, 1048576000}},
                   {12, "key", {0, 119, 0}}};
  record.loads = {{1, "Menu"}, {3, "Play"}, {14, "Terrain 1"}};
  record.frames = 480;
  record.stateHash = 0x93a4d347bd741c59ull;
  return record;
}

// Turns both outcomes into one string, so that a test can compare it with a reason or with
// "accepted". The error's line number is dropped here; tests that need it call ParseRunRecord
// themselves.
std::string Refusal(const std::string& text) {
  const auto read = ParseRunRecord(text);
  const auto* error = std::get_if<RecordError>(&read);
  return error ? error->what : "accepted";
}

TEST(RunRecord, KeepsEverythingARunConsumedExactly) {
  const RunRecord written = ARecordedDrive();
  const auto read = ParseRunRecord(FormatRunRecord(written));
  // The message after << is evaluated only when the assertion fails, so std::get<RecordError> is
  // not reached while the variant holds a record, where it would throw.
  ASSERT_TRUE(std::holds_alternative<RunRecord>(read)) << std::get<RecordError>(read).what;
  const RunRecord& back = std::get<RunRecord>(read);
  EXPECT_EQ(back.drive, written.drive);
  EXPECT_TRUE(back.autopilot);
  EXPECT_TRUE(back.ferry) << "the autopilot takes the ferry again";
  EXPECT_EQ(back.camera, "follow");
  EXPECT_EQ(back.traffic, "High");
  EXPECT_TRUE(back.adsInstant) << "the ads served as the run had them";
  EXPECT_FALSE(back.adsOffline);
  EXPECT_EQ(back.startTime, "23:00");
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.safeInsets, written.safeInsets) << "the layout's insets, which place every control";
  EXPECT_EQ(back.script, written.script) << "new lines and signs survive";
  EXPECT_EQ(back.profile, written.profile) << "every kind of value, the empty text too";
  EXPECT_EQ(back.frameSeconds, written.frameSeconds) << "times to the bit";
  // A differing count ends the test here, because the loop indexes both lists by the length of
  // one.
  ASSERT_EQ(back.events.size(), written.events.size());
  for (std::size_t i = 0; i < back.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, written.events[i].frame);
    EXPECT_EQ(back.events[i].kind, written.events[i].kind);
    EXPECT_EQ(back.events[i].values, written.events[i].values);
  }
  ASSERT_EQ(back.loads.size(), 3u);
  EXPECT_EQ(back.loads[2].scene, "Terrain 1");
  EXPECT_EQ(back.loads[2].frame, 14);
  EXPECT_EQ(back.frames, 480);
  EXPECT_EQ(back.stateHash, written.stateHash);
}

TEST(RunRecord, RefusesDamagedForeignAndOtherVersionFilesWithTheReason) {
  const std::string good = FormatRunRecord(ARecordedDrive());
  std::string flipped = good;
  flipped[good.find("Satu")] = 'D';  // still well formed, but not what was written
  // Only the first line changes and the body stays version 1 text, so the reason must come from
  // the version number, ahead of any complaint about the contents.
  std::string later = good;
  later.replace(0, good.find('\n'), "bussim-record 2");
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "is not a bussim record (it does not start with 'bussim-record')"},
      {"foreign", "{\"frames\": 480}\n", "is not a bussim record (it does not start with 'bussim-record')"},
      {"later version", later, "is a record of version 2; this bussim reads version 1"},
      {"cut before its end", good.substr(0, good.size() / 2), "is cut short: it has no 'end' line"},
      {"cut inside its end line", good.substr(0, good.size() - 3), "is cut short: it has no 'end' line"},
      {"one byte changed", flipped, "is damaged: its checksum does not match its contents"},
      {"something after the end", good + "dt 1 0\n", "nothing may follow the 'end' line"},
      {"no version", "bussim-record one\n", "the version is not a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.text), c.reason) << c.name;
}

TEST(RunRecord, RefusesLinesThatDoNotReadWithTheirNumber) {
  struct Case {
    const char* line;
    const char* reason;
  };
  // A 'key' event with 1 and 119 has two of its three values, frame 1000000000 is ten times the
  // limit, and 99999999999 is beyond 2147483647, the largest 32-bit whole number.
  const Case cases[] = {
      {"event 3 teleport 1 2", "'teleport' is no kind of event"},
      {"event 3 key 1 119", "a 'key' event has 3 values, not 2"},
      {"dt 1 2139095040", "'dt' wants FRAME BITS: a frame from 1 to 100000000 and a float from 0 to 86400 seconds by its bits"},  // infinity
      {"dt 1000000000 1015580809", "'dt' wants FRAME BITS: a frame from 1 to 100000000 and a float from 0 to 86400 seconds by its bits"},
      {"event 1000000000 key 1 119 0", "the event's frame is not a frame number from 1 to 100000000"},
      {"size 8 8", "'size' wants WIDTH HEIGHT, each 16 to 8192"},
      {"event 2 size -640 360", "a 'size' event's size -640 is out of range"},
      {"safe-insets 0 40 0", "'safe-insets' wants LEFT TOP RIGHT BOTTOM, each 0 to 4096"},
      {"safe-insets 0 -1 0 0", "'safe-insets' wants LEFT TOP RIGHT BOTTOM, each 0 to 4096"},
      {"profile int Currency 99999999999", "the value is not a 32-bit whole number"},
      {"warp 9", "'warp' is no kind of line in a record"},
  };
  for (const Case& c : cases) {
    // The tested line stands third, after the header and the scene, hence the line number expected
    // below. The numbers of the end line are not worked out from the text, so a bad line has to be
    // reported before the end line is judged.
    const auto read = ParseRunRecord(std::string("bussim-record 1\nscene Menu\n") + c.line + "\nend 1 0 0\n");
    const auto* error = std::get_if<RecordError>(&read);
    ASSERT_NE(error, nullptr) << c.line;
    EXPECT_EQ(error->line, 3) << c.line;
    EXPECT_EQ(error->what, c.reason) << c.line;
  }
}

// A replay runs the frames its record claims: a billion is refused before one runs, naming the limit.
TEST(RunRecord, RefusesARecordThatClaimsABillionFrames) {
  RunRecord record = ARecordedDrive();
  // The record is formatted after this change, so its text is whole and undamaged and the limit
  // alone causes the refusal.
  record.frames = 1000000000;
  const auto read = ParseRunRecord(FormatRunRecord(record));
  const auto* error = std::get_if<RecordError>(&read);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->what, "the record claims 1000000000 frames; a record holds at most 100000000");
  EXPECT_GT(error->line, 0);
}

// Random bytes, and a good record with random bytes written over it, are refused, never taken in
// or crashed on.
TEST(RunRecord, RandomBytesAreRefused) {
  const std::string good = FormatRunRecord(ARecordedDrive());
  // The fixed seed gives the same 300 texts on each run, so the trial number in a failure is
  // enough to find the text again.
  std::mt19937 random(20261225);
  for (int trial = 0; trial < 300; ++trial) {
    // Even trials are pure noise of 0 to 599 bytes, the empty text included; odd trials start from
    // the good record and have one to four bytes overwritten.
    std::string text = trial % 2 == 0 ? std::string(random() % 600, '\0') : good;
    if (trial % 2 == 0) {
      for (char& c : text) c = static_cast<char>(random());
    } else {
      for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) text[random() % text.size()] = static_cast<char>(random());
      // A random byte may equal the one it replaces. When nothing has changed, the text is still
      // the good record, which the parser accepts.
      if (text == good) continue;
    }
    EXPECT_NE(Refusal(text), "accepted") << "trial " << trial;
  }
}

}  // namespace
