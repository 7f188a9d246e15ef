/*
 * Exercises ProfileStore from plain reads and writes down to the database file. Typed tests run
 * the same calls over the memory and SQLite backends; backends faked over a shared in-memory disk
 * then refuse changes on demand; the last group works on real files. What was saved is checked by
 * building a second store over the same disk, a copy of it or the file, since the store under test
 * also answers from values it could not save. Where messages are counted, a LogCapture is created
 * before the calls that log them.
 */
#include "platform/prefs/profile_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/log/log.hpp"
#include "platform/prefs/counting_backend.hpp"
#include "platform/prefs/memory_profile_backend.hpp"
#include "platform/prefs/sqlite_check.hpp"
#include "platform/prefs/profile_samples.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::ProfileStore;

// Gives each typed test a store on a fresh backend of its kind. The folder is declared before the
// store, so it exists when Make opens a file in it, and the store is destroyed first.
template <typename Kind>
class ProfileStoreOn : public testing::Test {
 protected:
  ScratchDir dir;
  ProfileStore store{Kind::Make(dir.path())};
};

using BackendKinds = testing::Types<MemoryBackendKind, SqliteBackendKind>;
TYPED_TEST_SUITE(ProfileStoreOn, BackendKinds, BackendKindName);

TYPED_TEST(ProfileStoreOn, AbsentKeysReadAsTheReadersDefault) {
  ProfileStore& store = this->store;
  EXPECT_FALSE(store.HasKey("Origin"));
  EXPECT_EQ(store.GetInt("OriginID"), 0);
  EXPECT_EQ(store.GetInt("OriginID", 7), 7);
  EXPECT_EQ(store.GetFloat("CamberFL0"), 0.f);
  EXPECT_EQ(store.GetFloat("CamberFL0", -1.5f), -1.5f);
  EXPECT_EQ(store.GetString("Origin"), "");
  EXPECT_EQ(store.GetString("Origin", "Satu"), "Satu");
  EXPECT_EQ(store.Size(), 0u);
}

TYPED_TEST(ProfileStoreOn, KeysAreCaseSensitive) {
  ProfileStore& store = this->store;
  store.SetInt("Currency", 5000);
  EXPECT_FALSE(store.HasKey("currency"));
  store.SetInt("currency", 1);
  EXPECT_EQ(store.GetInt("Currency"), 5000);
  EXPECT_EQ(store.GetInt("currency"), 1);
}

TYPED_TEST(ProfileStoreOn, WriteOfAnotherKindReplacesTheValue) {
  ProfileStore& store = this->store;
  store.SetInt("Setir", 3);
  store.SetString("Setir", "Tilt");
  EXPECT_EQ(store.GetString("Setir"), "Tilt");
  // The default -1 differs from the replaced 3 and from the 0 that GetInt gives without a default,
  // so getting -1 shows that nothing of the old integer is left.
  EXPECT_EQ(store.GetInt("Setir", -1), -1);

  store.SetFloat("Setir", 0.5f);
  EXPECT_EQ(store.GetFloat("Setir"), 0.5f);
  EXPECT_EQ(store.GetString("Setir", "none"), "none");
  EXPECT_EQ(store.Size(), 1u);
}

TYPED_TEST(ProfileStoreOn, ReadingAsAnotherKindGivesTheDefault) {
  ProfileStore& store = this->store;
  store.SetString("Graphic", "Fast");
  store.SetInt("CarID", 2);
  store.SetFloat("AirSus2", 0.25f);

  EXPECT_EQ(store.GetInt("Graphic", 9), 9);
  EXPECT_EQ(store.GetFloat("Graphic", 1.5f), 1.5f);
  // A read does not convert: GetFloat on the integer 2 gives 0.f, not 2.f, and GetString gives an
  // empty string, not "2". HasKey looks at the key alone, whatever its kind.
  EXPECT_EQ(store.GetFloat("CarID"), 0.f);
  EXPECT_EQ(store.GetString("CarID"), "");
  EXPECT_EQ(store.GetInt("AirSus2"), 0);
  EXPECT_TRUE(store.HasKey("Graphic"));
}

// --- Values no reader can use ---

// A store whose backend already holds `value` under `key`, as if another program had put it there.
std::unique_ptr<ProfileStore> StoreHolding(std::string_view key, const platform::ProfileValue& value) {
  // The value goes into the backend directly because some cases hold kinds that SetInt, SetFloat
  // and SetString do not take as they are, such as a 64-bit integer. It has to be there before the
  // backend is moved into the store, after which this function can no longer reach it.
  auto backend = std::make_unique<platform::MemoryProfileBackend>();
  backend->Put(key, value);
  return std::make_unique<ProfileStore>(std::move(backend));
}

// Each case plants one value under K and reads it with one reader. The defaults 77, 1.5 and "none"
// are not among the values planted, so a default that comes back cannot be mistaken for the value.
TEST(UnreadableProfileValue, GivesTheReadersDefaultWithOneWarningPerKey) {
  enum Reader { Int, Float, String };
  struct Case {
    const char* held;
    platform::ProfileValue value;
    Reader reader;
    const char* warning;  // nullptr: read as it is, quietly
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A value can be unfit on two counts, and the text then names both: NaN read by GetInt is not
  // finite and not whole, and 1 << 40, which is 1099511627776, read by GetFloat is beyond 32 bits
  // and not a float. The cases without a text include the limits: the largest 32-bit integer and
  // the largest float are still read as they are.
  const std::vector<Case> cases = {
      {"text", std::string("5000"), Int, R"(Profile key "K" holds text, not a whole number; reading it as 77)"},
      {"a float", 2.5f, Int, R"(Profile key "K" holds the float 2.5, not a whole number; reading it as 77)"},
      {"a 64-bit integer", std::int64_t{4294967295}, Int,
       R"(Profile key "K" holds 4294967295, beyond the 32-bit range; reading it as 77)"},
      {"a negative 64-bit integer", std::int64_t{-5000000000}, Int,
       R"(Profile key "K" holds -5000000000, beyond the 32-bit range; reading it as 77)"},
      {"NaN", nan, Int, R"(Profile key "K" holds nan, not a finite number, not a whole number; reading it as 77)"},
      {"text", std::string("0.5"), Float, R"(Profile key "K" holds text, not a float; reading it as 1.5)"},
      {"an integer", std::int32_t{3}, Float, R"(Profile key "K" holds the whole number 3, not a float; reading it as 1.5)"},
      {"a 64-bit integer", std::int64_t{1} << 40, Float,
       R"(Profile key "K" holds 1099511627776, beyond the 32-bit range, not a float; reading it as 1.5)"},
      {"NaN", nan, Float, R"(Profile key "K" holds nan, not a finite number; reading it as 1.5)"},
      {"infinity", -inf, Float, R"(Profile key "K" holds -inf, not a finite number; reading it as 1.5)"},
      {"an integer", std::int32_t{3}, String, R"(Profile key "K" holds the whole number 3, not text; reading it as "none")"},
      {"a float", 0.25f, String, R"(Profile key "K" holds the float 0.25, not text; reading it as "none")"},
      {"a 64-bit integer", std::int64_t{1} << 40, String,
       R"(Profile key "K" holds 1099511627776, beyond the 32-bit range, not text; reading it as "none")"},
      {"NaN", nan, String, R"(Profile key "K" holds nan, not a finite number, not text; reading it as "none")"},
      {"the largest integer", std::numeric_limits<std::int32_t>::max(), Int, nullptr},
      {"the largest float", std::numeric_limits<float>::max(), Float, nullptr},
      {"text", std::string("Satu"), String, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " read by " << (c.reader == Int ? "GetInt" : c.reader == Float ? "GetFloat" : "GetString"));
    auto store = StoreHolding("K", c.value);
    LogCapture log;
    // The menu reads its keys every frame: many reads, one warning.
    for (int frame = 0; frame < 100; ++frame) {
      if (c.reader == Int) {
        const std::int32_t read = store->GetInt("K", 77);
        if (c.warning) EXPECT_EQ(read, 77);
        else EXPECT_EQ(read, std::get<std::int32_t>(c.value));
      } else if (c.reader == Float) {
        const float read = store->GetFloat("K", 1.5f);
        if (c.warning) EXPECT_EQ(read, 1.5f);
        else EXPECT_EQ(read, std::get<float>(c.value));
      } else {
        const std::string read = store->GetString("K", "none");
        if (c.warning) EXPECT_EQ(read, "none");
        else EXPECT_EQ(read, std::get<std::string>(c.value));
      }
    }
    if (c.warning) {
      EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
      EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1u) << (log.entries().empty() ? "" : log.entries()[0].text);
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
    // The store keeps what it holds: the key is there, nothing was written over it.
    EXPECT_TRUE(store->HasKey("K"));
  }
}

// Follows the store's memory of which keys it has reported: it is kept for each key, not for each
// reader, and a write or a deletion of the key clears it.
TEST(UnreadableProfileValue, IsReportedOncePerKeyUntilTheKeyIsWrittenOrDeleted) {
  auto store = StoreHolding("Currency", std::string("lots"));
  LogCapture log;
  store->SetString("Origin", "Satu");
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_EQ(store->GetInt("Currency"), 0);
    EXPECT_EQ(store->GetFloat("Currency"), 0.f);  // another reader of the same key: still one line
    EXPECT_EQ(store->GetInt("Origin", 4), 4);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "Currency" holds text, not a whole number; reading it as 0)"), 1u);
  // Origin holds text too and is read by GetInt, so it adds its own single warning to that of
  // Currency.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one for each key";

  // Put right, it reads quietly; wrong again, it is reported again.
  log.Clear();
  store->SetInt("Currency", 900);
  EXPECT_EQ(store->GetInt("Currency"), 900);
  store->SetString("Currency", "lots");
  EXPECT_EQ(store->GetInt("Currency"), 0);
  EXPECT_EQ(store->GetInt("Currency"), 0);
  store->DeleteKey("Currency");
  store->SetFloat("Currency", 1.f);
  EXPECT_EQ(store->GetInt("Currency"), 0);
  store->DeleteAll();
  store->SetFloat("Currency", 2.f);
  EXPECT_EQ(store->GetInt("Currency"), 0);
  // One each for the text "lots", the float 1 and the float 2; the 900 before them is read
  // quietly, and reading "lots" twice adds nothing.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TYPED_TEST(ProfileStoreOn, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEveryKey) {
  ProfileStore& store = this->store;
  store.SetInt("Car0", 3);
  store.SetInt("Car1", 3);
  store.SetString("Gambar1", "/sdcard/livery.png");

  store.DeleteKey("Gambar1");
  store.DeleteKey("NeverStored");
  EXPECT_FALSE(store.HasKey("Gambar1"));
  EXPECT_EQ(store.GetInt("Car1"), 3);

  store.DeleteAll();
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_FALSE(store.HasKey("Car0"));
  store.SetInt("Currency", 5000);
  EXPECT_EQ(store.GetInt("Currency"), 5000);
}

// Runs first to set up a state, notes the counters, runs second and compares the growth. For
// "other integer", writing 5 makes one Put and writing 6 a second, so the difference is 1; without
// the noted counts the setup's own Put would be included.
TYPED_TEST(ProfileStoreOn, OnlyChangesReachTheBackend) {
  using Step = std::function<void(ProfileStore&)>;
  struct Case {
    const char* name;
    Step first;
    Step second;
    int puts;  // by `second`
    int removes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step nothing = [](ProfileStore&) {};
  // The store compares kind and bits, not numbers: -0 equals 0 as a number but has another sign
  // bit, so it is written, while NaN differs from itself as a number but has the same bits here,
  // so it is not. The integer 5 and the float 5 differ in kind, which makes a Put too.
  const std::vector<Case> cases = {
      {"same integer", [](ProfileStore& s) { s.SetInt("K", 5); }, [](ProfileStore& s) { s.SetInt("K", 5); }, 0, 0},
      {"other integer", [](ProfileStore& s) { s.SetInt("K", 5); }, [](ProfileStore& s) { s.SetInt("K", 6); }, 1, 0},
      {"same number as a float", [](ProfileStore& s) { s.SetInt("K", 5); },
       [](ProfileStore& s) { s.SetFloat("K", 5.f); }, 1, 0},
      {"same float", [](ProfileStore& s) { s.SetFloat("K", 1.5f); }, [](ProfileStore& s) { s.SetFloat("K", 1.5f); },
       0, 0},
      {"negative zero over zero", [](ProfileStore& s) { s.SetFloat("K", 0.f); },
       [](ProfileStore& s) { s.SetFloat("K", -0.f); }, 1, 0},
      {"same NaN", [nan](ProfileStore& s) { s.SetFloat("K", nan); }, [nan](ProfileStore& s) { s.SetFloat("K", nan); },
       0, 0},
      {"same string", [](ProfileStore& s) { s.SetString("K", "Tilt"); },
       [](ProfileStore& s) { s.SetString("K", "Tilt"); }, 0, 0},
      {"empty string over zero", [](ProfileStore& s) { s.SetInt("K", 0); },
       [](ProfileStore& s) { s.SetString("K", ""); }, 1, 0},
      {"zero into an absent key", nothing, [](ProfileStore& s) { s.SetInt("K", 0); }, 1, 0},
      {"delete of an absent key", nothing, [](ProfileStore& s) { s.DeleteKey("K"); }, 0, 0},
      {"delete of a stored key", [](ProfileStore& s) { s.SetInt("K", 1); },
       [](ProfileStore& s) { s.DeleteKey("K"); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto counting = std::make_unique<CountingBackend>(TypeParam::Make(dir.path()));
    CountingBackend& counts = *counting;
    ProfileStore store(std::move(counting));
    c.first(store);
    const int puts = counts.puts;
    const int removes = counts.removes;
    c.second(store);
    EXPECT_EQ(counts.puts - puts, c.puts);
    EXPECT_EQ(counts.removes - removes, c.removes);
  }
}

// A backend over a shared memory "disk" that can be told to refuse deletes, as a full or
// read-only disk would.
class RefusingBackend final : public platform::ProfileBackend {
 public:
  // The disk is shared so that a second backend over it finds what the first one stored, as the
  // next launch would.
  explicit RefusingBackend(std::shared_ptr<platform::MemoryProfileBackend> disk) : disk_(std::move(disk)) {}
  std::vector<platform::ProfileEntry> LoadAll() override { return disk_->LoadAll(); }
  bool Put(std::string_view key, const platform::ProfileValue& value) override { return disk_->Put(key, value); }
  bool Remove(std::string_view key) override { return !refuseDeletes && disk_->Remove(key); }
  bool RemoveAll() override { return !refuseDeletes && disk_->RemoveAll(); }
  bool Checkpoint() override { return true; }
  bool IsPersistent() const override { return true; }

  bool refuseDeletes = false;

 private:
  std::shared_ptr<platform::MemoryProfileBackend> disk_;
};

// A store that dropped its own copy without looking at the backend's answer would lose Car0 for
// this run and find it back at the next. So a refused delete has to leave the key in memory as
// well, for DeleteKey and DeleteAll alike.
TEST(ProfileStoreOnAFailingDisk, AKeyTheDiskCouldNotDeleteIsStillThereNowAsAtTheNextLaunch) {
  struct Case {
    const char* name;
    std::function<void(ProfileStore&)> remove;
  };
  const std::vector<Case> cases = {
      {"one key", [](ProfileStore& s) { s.DeleteKey("Car0"); }},
      {"every key", [](ProfileStore& s) { s.DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto disk = std::make_shared<platform::MemoryProfileBackend>();
    auto refusing = std::make_unique<RefusingBackend>(disk);
    RefusingBackend& backend = *refusing;
    ProfileStore store(std::move(refusing));
    store.SetInt("Car0", 3);
    store.SetInt("Currency", 5000);

    backend.refuseDeletes = true;
    c.remove(store);
    const ProfileStore nextLaunch(std::make_unique<RefusingBackend>(disk));
    EXPECT_EQ(store.GetInt("Car0"), 3);
    EXPECT_EQ(nextLaunch.GetInt("Car0"), 3);
    EXPECT_EQ(store.Size(), nextLaunch.Size());

    // Once the disk takes deletes again, the same call removes the key from both.
    backend.refuseDeletes = false;
    c.remove(store);
    EXPECT_FALSE(store.HasKey("Car0"));
    EXPECT_FALSE(ProfileStore(std::make_unique<RefusingBackend>(disk)).HasKey("Car0"));
  }
}

// A backend over a shared memory "disk" that fails as a read-only or full disk does, or as a
// profile held by another copy of the game.
class UnwritableBackend final : public platform::ProfileBackend {
 public:
  UnwritableBackend(std::shared_ptr<platform::MemoryProfileBackend> disk, platform::ProfileAccess access)
      : disk_(std::move(disk)), access_(access) {}
  std::vector<platform::ProfileEntry> LoadAll() override { return disk_->LoadAll(); }
  bool Put(std::string_view key, const platform::ProfileValue& value) override {
    // Counted before the checks, so refused calls count too, and 0 means that the store did not
    // even try.
    ++writes;
    return access_ == platform::ProfileAccess::ReadWrite && !full && disk_->Put(key, value);
  }
  // Deletes look at full and not at access_, so on a profile held as InUse they would go through
  // if the store passed them on.
  bool Remove(std::string_view key) override { return !full && disk_->Remove(key); }
  bool RemoveAll() override { return !full && disk_->RemoveAll(); }
  bool Checkpoint() override { return true; }
  bool IsPersistent() const override { return true; }
  platform::ProfileAccess Access() const override { return access_; }
  // Only ReadOnly can turn into ReadWrite, and only here: after writable is set, Put goes on
  // refusing until the store has called this. InUse stays as it is, whatever writable says.
  platform::ProfileAccess TryReadWrite() override {
    if (access_ == platform::ProfileAccess::ReadOnly && writable) access_ = platform::ProfileAccess::ReadWrite;
    return access_;
  }

  bool writable = false;  // a read-only disk takes changes again (remounted)
  bool full = false;      // writes fail as on a full disk
  int writes = 0;         // Put calls

 private:
  std::shared_ptr<platform::MemoryProfileBackend> disk_;
  platform::ProfileAccess access_;
};

std::shared_ptr<platform::MemoryProfileBackend> DiskWithProgress() {
  auto disk = std::make_shared<platform::MemoryProfileBackend>();
  disk->Put("Currency", std::int32_t{5500});
  disk->Put("Car1", std::int32_t{3});
  return disk;
}

// In both cases the first two changes are refused and held in memory, then one more change brings
// all three to the disk. Calling fail with true starts the failure and with false ends it; for the
// read-only case that means clearing or setting writable.
TEST(ProfileStoreOnAFailingDisk, ChangesTheDiskRefusedAreSavedWithTheFirstChangeOnceItTakesThemAgain) {
  struct Case {
    const char* name;
    platform::ProfileAccess access;  // at opening
    std::function<void(UnwritableBackend&, bool)> fail;
  };
  const std::vector<Case> cases = {
      {"read-only", platform::ProfileAccess::ReadOnly, [](UnwritableBackend& b, bool on) { b.writable = !on; }},
      {"full", platform::ProfileAccess::ReadWrite, [](UnwritableBackend& b, bool on) { b.full = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto disk = DiskWithProgress();
    auto failing = std::make_unique<UnwritableBackend>(disk, c.access);
    UnwritableBackend& backend = *failing;
    c.fail(backend, true);
    ProfileStore store(std::move(failing));
    EXPECT_EQ(store.GetInt("Currency"), 5500);

    store.SetInt("Currency", 6000);
    store.SetString("Origin", "Tiga");
    EXPECT_EQ(store.GetInt("Currency"), 6000);
    // On the full disk the backend itself still reports ReadWrite, so this ReadOnly comes from the
    // store having seen a Put fail.
    EXPECT_EQ(store.Saving(), platform::ProfileAccess::ReadOnly);
    EXPECT_EQ(ProfileStore(std::make_unique<platform::MemoryProfileBackend>(*disk)).GetInt("Currency"), 5500);

    c.fail(backend, false);
    LogCapture log;
    // Only CarID changes here, yet Currency and Origin must reach the disk with it, as nothing
    // writes them again.
    store.SetInt("CarID", 1);
    const ProfileStore saved(std::make_unique<platform::MemoryProfileBackend>(*disk));
    EXPECT_EQ(saved.GetInt("Currency"), 6000);
    EXPECT_EQ(saved.GetString("Origin"), "Tiga");
    EXPECT_EQ(saved.GetInt("CarID"), 1);
    EXPECT_EQ(saved.GetInt("Car1"), 3);
    EXPECT_EQ(store.Saving(), platform::ProfileAccess::ReadWrite);
    EXPECT_EQ(log.Count(LogLevel::Info, "Profile store: every change is saved again"), 1u);
  }
}

TEST(ProfileStoreOnAFailingDisk, ACheckpointSavesTheHeldChangesAsAtTheGamesEnd) {
  auto disk = DiskWithProgress();
  auto failing = std::make_unique<UnwritableBackend>(disk, platform::ProfileAccess::ReadOnly);
  UnwritableBackend& backend = *failing;
  ProfileStore store(std::move(failing));
  store.SetInt("Currency", 6000);
  backend.writable = true;
  // No key is written after the disk has recovered, so the checkpoint is what must send the held
  // 6000.
  store.Checkpoint();
  EXPECT_EQ(ProfileStore(std::make_unique<platform::MemoryProfileBackend>(*disk)).GetInt("Currency"), 6000);
  EXPECT_EQ(store.Saving(), platform::ProfileAccess::ReadWrite);
}

TEST(ProfileStoreOnAFailingDisk, AProfileAnotherCopyHoldsIsPlayedOnAndNeverWritten) {
  auto disk = DiskWithProgress();
  auto held = std::make_unique<UnwritableBackend>(disk, platform::ProfileAccess::InUse);
  UnwritableBackend& backend = *held;
  // The disk would take changes again, so the InUse state alone has to keep the store from
  // writing.
  backend.writable = true;
  ProfileStore store(std::move(held));
  EXPECT_EQ(store.GetInt("Currency"), 5500);
  store.SetInt("Currency", 6000);
  store.DeleteKey("Car1");
  // A held profile refuses this in memory as well: Currency still reads as 6000 below.
  store.DeleteAll();
  store.Checkpoint();
  EXPECT_EQ(store.GetInt("Currency"), 6000);
  EXPECT_EQ(store.Saving(), platform::ProfileAccess::InUse);
  EXPECT_EQ(backend.writes, 0);
  EXPECT_EQ(ProfileStore(std::make_unique<platform::MemoryProfileBackend>(*disk)).GetInt("Currency"), 5500);
}

// --- On the SQLite file ---

void Write(ProfileStore& store, const platform::ProfileEntry& entry) {
  // Picks the setter by the kind held. The last branch takes what is left for text, so a 64-bit
  // integer would make std::get throw; ProfileSamples has none.
  if (const auto* i = std::get_if<std::int32_t>(&entry.value)) store.SetInt(entry.key, *i);
  else if (const auto* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
  else store.SetString(entry.key, std::get<std::string>(entry.value));
}

// Reads `entry.key` as the kind `entry` holds (with a default that cannot be mistaken for it).
platform::ProfileValue ReadLike(const ProfileStore& store, const platform::ProfileEntry& entry) {
  if (!store.HasKey(entry.key)) return std::string("<absent>");
  // The numbers are positions in ProfileValue, 0 for the 32-bit integer and 1 for the float, so
  // reordering its kinds would send entries to the wrong reader.
  if (entry.value.index() == 0) return store.GetInt(entry.key, 123456);
  if (entry.value.index() == 1) return store.GetFloat(entry.key, 123456.f);
  return store.GetString(entry.key, "<another kind>");
}

class SqliteProfile : public testing::Test {
 protected:
  fs::path File() const { return dir.path() / "profile.db"; }
  fs::path Journal() const { return dir.path() / "profile.db-wal"; }
  ScratchDir dir;
};

TEST_F(SqliteProfile, EveryValueSurvivesReopeningExactly) {
  const auto samples = ProfileSamples();
  {
    auto store = platform::OpenProfileStore(File());
    for (const auto& sample : samples) Write(*store, sample);
    store->SetInt("Replaced", 1);
    store->SetString("Replaced", "now a string");
    store->SetInt("Deleted", 1);
    store->DeleteKey("Deleted");
  }
  LogCapture log;
  auto store = platform::OpenProfileStore(File());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(store->Size(), samples.size() + 1);
  for (const auto& sample : samples) {
    // A NaN or an infinity is kept, but its reader gets the default (and a warning).
    const auto* real = std::get_if<float>(&sample.value);
    const platform::ProfileValue expected =
        real != nullptr && !std::isfinite(*real) ? platform::ProfileValue(123456.f) : sample.value;
    EXPECT_TRUE(Identical(ReadLike(*store, sample), expected)) << sample.key;
  }
  EXPECT_EQ(store->GetString("Replaced"), "now a string");
  EXPECT_FALSE(store->HasKey("Deleted"));
  // One sample key is "key", a null byte and "nul"; cut at the null byte, it would come back as
  // "key".
  EXPECT_FALSE(store->HasKey("key"));
}

TEST_F(SqliteProfile, DeleteAllSurvivesReopening) {
  {
    auto store = platform::OpenProfileStore(File());
    store->SetInt("Car0", 3);
    store->SetString("Origin", "Dua");
    store->DeleteAll();
    // Written after DeleteAll, so reopening must give this key alone: the deletion may neither be
    // forgotten nor swallow a later write.
    store->SetInt("Currency", 5000);
  }
  auto store = platform::OpenProfileStore(File());
  EXPECT_EQ(store->Size(), 1u);
  EXPECT_EQ(store->GetInt("Currency"), 5000);
}

TEST_F(SqliteProfile, JournalIsFoldedIntoTheFileOnlyByCheckpoint) {
  auto store = platform::OpenProfileStore(File());
  // More commits than SQLite's automatic checkpoint would let through (1000 pages).
  for (int i = 0; i < 1200; ++i) store->SetInt("TargetTime", i);
  // Each commit adds at least one page to the journal: 1200 pages of 4096 bytes are 4915200 bytes,
  // and the headers SQLite puts before the pages take it over that. Had the journal been folded in
  // on the way, its start would be reused and the file would stay smaller.
  EXPECT_GT(fs::file_size(Journal()), 1200u * 4096u);

  store->Checkpoint();
  // Size 0 means that the journal was truncated, not just copied into the database with its length
  // kept.
  EXPECT_EQ(fs::file_size(Journal()), 0u);
  // The file alone, without its journal, now holds the profile.
  ScratchDir elsewhere;
  fs::copy_file(File(), elsewhere.path() / "profile.db");
  EXPECT_EQ(platform::OpenProfileStore(elsewhere.path() / "profile.db")->GetInt("TargetTime"), 1199);
}

// Makes every growth of a file by this process fail, as on a full disk, while it lives.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Only the soft limit is lowered, as a process without privileges can raise it again up to the
    // hard limit, which the destructor needs.
    rlimit full = saved_;
    full.rlim_cur = 0;
    // The signal is ignored before the limit drops: its default action ends the process, while an
    // ignored one lets the write fail with an error that SQLite can report.
    previous_handler_ = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    // Undone in the reverse order, so no write can meet the limit with the earlier signal action
    // back in place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_handler_;
};

TEST_F(SqliteProfile, AFailedWriteIsLoggedHoldsForTheRunAndIsRetried) {
  auto store = platform::OpenProfileStore(File());
  store->SetString("Origin", "Satu");
  store->Checkpoint();  // an empty journal: the next write has to grow it
  {
    LogCapture log;
    {
      // Kept to the one call, as the limit applies to the whole process and to whatever file it
      // writes.
      FullDisk full;
      store->SetString("Origin", "Lima");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Origin\""));
  }
  EXPECT_EQ(store->GetString("Origin"), "Lima");
  EXPECT_EQ(platform::OpenProfileStore(File())->GetString("Origin"), "Satu");

  // This is the value the store already holds, which normally makes no Put; after the failed one
  // it must be sent again.
  store->SetString("Origin", "Lima");
  EXPECT_EQ(platform::OpenProfileStore(File())->GetString("Origin"), "Lima");
}

TEST_F(SqliteProfile, ADeleteTheFileCouldNotTakeKeepsTheKeyAsTheFileDoes) {
  auto store = platform::OpenProfileStore(File());
  store->SetInt("Car0", 3);
  store->SetInt("Currency", 5000);
  store->Checkpoint();  // an empty journal: a delete has to grow it
  {
    LogCapture log;
    {
      FullDisk full;
      store->DeleteKey("Car0");
      store->DeleteAll();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("could not delete \"Car0\""));
    EXPECT_TRUE(log.Contains("every key keeps its value"));
  }
  // Unlike a failed write, which holds in memory for the run, a failed delete is not carried out
  // there, so store and file agree.
  EXPECT_EQ(store->GetInt("Car0"), 3);
  EXPECT_EQ(store->Size(), 2u);
  EXPECT_EQ(platform::OpenProfileStore(File())->GetInt("Car0"), 3);
}

// Another program changes the profile file behind the game's back.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT returns from this function only, so if the open fails, the calling test goes on with an
  // unchanged file.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(SqliteProfile, ValuesAnotherProgramWroteWithTheWrongTypeReadAsTheDefaultWithAWarning) {
  {
    auto store = platform::OpenProfileStore(File());
    store->SetInt("Currency", 5000);
    store->SetInt("Car1", 3);
    store->SetFloat("CamberFL0", 2.f);
    store->SetString("Origin", "Satu");
  }
  // Kinds: 0 integer, 1 float, 2 text.
  RunSql(File(),
         "UPDATE profile SET value = 'lots' WHERE key = 'Currency';"
         "UPDATE profile SET value = 4294967295 WHERE key = 'Car1';"
         "UPDATE profile SET value = 'tilted' WHERE key = 'CamberFL0';"
         "UPDATE profile SET value = 7 WHERE key = 'Origin';"
         "INSERT INTO profile (key, kind, value) VALUES ('AirSus1', 1, 25), ('Livery2', 0, 2.5), ('Kota1', 2, NULL);");

  LogCapture log;
  auto store = platform::OpenProfileStore(File());
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(store->HasKey("Currency")) << "a wrong balance is no reason to clear the profile";
    EXPECT_EQ(store->GetInt("Currency", 800), 800);
    EXPECT_EQ(store->GetInt("Car1"), 0) << "not the low 32 bits, -1";
    EXPECT_EQ(store->GetFloat("CamberFL0"), 0.f);
    EXPECT_EQ(store->GetString("Origin"), "");
    EXPECT_EQ(store->GetFloat("AirSus1"), 25.f) << "a whole number is a usable float";
    // The reverse does not hold: 2.5 stored under the integer kind is not rounded to 2.
    EXPECT_EQ(store->GetInt("Livery2"), 0);
    // A NULL under the text kind reads as empty text, not as the default "x", and draws no
    // warning.
    EXPECT_EQ(store->GetString("Kota1", "x"), "");
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "Currency" holds text, not a whole number; reading it as 800)"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "Car1" holds 4294967295, beyond the 32-bit range; reading it as 0)"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "CamberFL0" holds text, not a float; reading it as 0)"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "Origin" holds the whole number 7, not text; reading it as "")"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, R"(Profile key "Livery2" holds the float 2.5, not a whole number; reading it as 0)"), 1u);
  // Five keys are unusable; AirSus1 and Kota1 read quietly, and repeating the reads over three
  // frames adds nothing.
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);

  // The game's own write puts the key right, in the file too.
  store->SetInt("Currency", 6000);
  EXPECT_EQ(platform::OpenProfileStore(File())->GetInt("Currency"), 6000);
}

}  // namespace
