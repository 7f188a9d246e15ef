// The limits on asset JSON files players edit: what is refused before parsing, and how it is said.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/files/assets_folder.hpp"
#include "platform/files/json_limits.hpp"
#include "platform/log/log.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

// Opens and closes the given number of arrays, so the text is valid JSON exactly that deep.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

}  // namespace

// The long text is one number of 1048576 digits inside two brackets, so it is two bytes over the
// limit while only one level deep. The mixed case has 20 arrays and 20 objects: each kind alone is
// under 32, so it is refused only if both add to the same depth. In the string case the escaped
// quote must not end the string, or the 100 braces after it would count as depth.
TEST(JsonLimits, RefusesTextPastALimitNamingTheSourceAndTheLimit) {
  const std::string list_of_numbers = "[" + std::string(platform::kLargestJsonBytes, '1') + "]";
  const struct {
    const char* name;
    std::string text;
    const char* limit;  // what the line says; nothing when it is accepted
  } cases[] = {
      {"megabytes long", list_of_numbers, "more than the 1048576 an asset JSON file may hold"},
      {"thousands deep", Nested(5000), "more than 32 deep"},
      {"one past the depth", Nested(platform::kDeepestJson + 1), "more than 32 deep"},
      {"objects in arrays past the depth", std::string(20, '[') + std::string(20, '{'), "more than 32 deep"},
      {"at the depth", Nested(platform::kDeepestJson), nullptr},
      {"brackets inside strings", "[\"" + std::string(5000, '[') + "\\\"" + std::string(100, '{') + "\"]", nullptr},
      {"a plain settings file", R"({"units": {"Rewarded": "house-rewarded"}, "keyword": "bus"})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(platform::JsonWithinLimits(c.text, "mods/vehicles/list.json"), c.limit == nullptr);
    if (c.limit) {
      // A single warning per refusal, carrying both the source name and the limit that was passed.
      EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
      EXPECT_TRUE(log.Contains("mods/vehicles/list.json is refused"));
      EXPECT_TRUE(log.Contains(c.limit));
    } else {
      EXPECT_EQ(log.entries().size(), 0u);
    }
  }
}

TEST(JsonLimits, AFileTooLargeIsRefusedByItsSizeAndTheGamesOwnAreRead) {
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  const fs::path file = fs::temp_directory_path() / ("bus-json-limits-" + std::to_string(getpid()) + ".json");
  {
    // The inner block closes the stream, so the whole file is on disk before its size is read. Its
    // size is 3 * 1048576 plus 4 bytes of brackets and quotes, the 3145732 in the message.
    std::ofstream out(file, std::ios::binary);
    out << "[\"";
    out << std::string(3 * platform::kLargestJsonBytes, 'x');
    out << "\"]";
  }
  LogCapture log;
  EXPECT_FALSE(platform::ReadJsonFile(file).has_value());
  EXPECT_TRUE(log.Contains(file.string() + " is refused: it holds 3145732 bytes, more than the 1048576"));
  fs::remove(file);
  EXPECT_FALSE(platform::ReadJsonFile(file).has_value()) << "a missing file";

  log.Clear();
  int read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform::AssetsFolder())) {
    if (entry.path().extension() != ".json") continue;
    EXPECT_TRUE(platform::ReadJsonFile(entry.path()).has_value()) << entry.path();
    ++read;
  }
  // Guards against passing on an empty or wrong folder, where the loop would check nothing.
  EXPECT_GT(read, 10);
  EXPECT_EQ(log.entries().size(), 0u);
}
