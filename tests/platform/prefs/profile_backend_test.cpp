/*
 * Holds the memory and SQLite backends to the same behaviour. Each typed test runs once for each
 * kind on a fresh backend, changes it through Put, Remove or RemoveAll, and reads it back through
 * Loaded. The checks look at keys and values, not at the order in which LoadAll returns them.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/prefs/profile_samples.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

using platform::ProfileBackend;
using platform::ProfileValue;

// Collects LoadAll into a map. A map would hide a key returned twice, so the result of emplace is
// checked: it is false when the key is already there.
std::map<std::string, ProfileValue> Loaded(ProfileBackend& backend) {
  std::map<std::string, ProfileValue> values;
  for (auto& entry : backend.LoadAll()) {
    EXPECT_TRUE(values.emplace(entry.key, entry.value).second) << "loaded twice: " << entry.key;
  }
  return values;
}

template <typename Kind>
class ProfileBackendContract : public testing::Test {
 protected:
  ScratchDir dir;
  // Declared after dir, so the folder exists when Make opens a file in it. Make may give null,
  // hence the ASSERT that starts each test.
  std::unique_ptr<ProfileBackend> backend = Kind::Make(dir.path());
};

using BackendKinds = testing::Types<MemoryBackendKind, SqliteBackendKind>;
TYPED_TEST_SUITE(ProfileBackendContract, BackendKinds, BackendKindName);

TYPED_TEST(ProfileBackendContract, LoadAllGivesBackEveryValueExactlyAsPut) {
  ASSERT_NE(this->backend, nullptr);
  const auto samples = ProfileSamples();
  for (const auto& sample : samples) EXPECT_TRUE(this->backend->Put(sample.key, sample.value)) << sample.key;

  const auto loaded = Loaded(*this->backend);
  ASSERT_EQ(loaded.size(), samples.size());
  for (const auto& sample : samples) {
    const auto it = loaded.find(sample.key);
    ASSERT_NE(it, loaded.end()) << sample.key;
    EXPECT_TRUE(Identical(it->second, sample.value)) << sample.key;
  }
}

TYPED_TEST(ProfileBackendContract, PutOfAnotherKindReplacesTheValue) {
  ASSERT_NE(this->backend, nullptr);
  this->backend->Put("Setir", std::int32_t{3});
  this->backend->Put("Setir", 2.5f);
  this->backend->Put("Setir", std::string("Tilt"));

  const auto loaded = Loaded(*this->backend);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(Identical(loaded.at("Setir"), std::string("Tilt")));
}

TYPED_TEST(ProfileBackendContract, RemoveDeletesOneKeyAndRemoveAllEveryKey) {
  ASSERT_NE(this->backend, nullptr);
  for (const char* key : {"Car0", "Car1", "car1", "Car2"}) this->backend->Put(key, std::int32_t{3});

  EXPECT_TRUE(this->backend->Remove("Car1"));
  // Removing an absent key counts as success.
  EXPECT_TRUE(this->backend->Remove("NeverStored"));
  auto loaded = Loaded(*this->backend);
  EXPECT_EQ(loaded.size(), 3u);
  EXPECT_FALSE(loaded.contains("Car1"));
  EXPECT_TRUE(loaded.contains("car1"));

  EXPECT_TRUE(this->backend->RemoveAll());
  EXPECT_TRUE(Loaded(*this->backend).empty());
  EXPECT_TRUE(this->backend->Put("Currency", std::int32_t{5000}));
  EXPECT_EQ(Loaded(*this->backend).size(), 1u);
}

}  // namespace
