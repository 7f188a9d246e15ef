// A profile on a disk that cannot be written (read-only, or full) still gives the player their
// progress, leaves nothing behind on the disk, and is saved once the disk takes changes again.
#include <gtest/gtest.h>

#include "platform/prefs/small_disk.hpp"
#include <stdlib.h>
#include <sys/wait.h>

#include "platform/log/log.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::ProfileAccess;
using prefs_testing::SmallDisk;

constexpr int kSavedBalance = 5500;

// The profile as a game leaves it: the balance written, and with `crashed` a later one only in the
// journal, as a game killed in the middle leaves it (in a child, which holds the profile alone).
void SaveProgress(const fs::path& file, bool crashed) {
  const auto play = [&file](bool crash) {
    auto store = platform::OpenProfileStore(file);
    store->SetInt("Currency", kSavedBalance);
    store->SetInt("Car1", 3);
    if (!crash) return;
    store->Checkpoint();
    store->SetInt("Currency", kSavedBalance + 100);
    _exit(0);  // no clean close: the journal keeps the change
  };
  if (!crashed) return play(false);
  const pid_t child = fork();
  if (child == 0) play(true);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(UnwritableDisk, AProfileOnAReadOnlyDiskIsPlayedOnAndSavedOnceTheDiskIsWritable) {
  struct Case {
    const char* name;
    bool crashed;
    int balance;  // what the player sees
  };
  const std::vector<Case> cases = {{"after a clean exit", false, kSavedBalance},
                                   {"after a crash", true, kSavedBalance + 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    SmallDisk disk(dir.path());
    if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
    const fs::path file = dir.path() / "profile.db";
    SaveProgress(file, c.crashed);
    const auto names = disk.Names();
    ASSERT_TRUE(disk.SetReadOnly(true));

    LogCapture log;
    auto store = platform::OpenProfileStore(file);
    EXPECT_EQ(store->GetInt("Currency"), c.balance);
    EXPECT_EQ(store->GetInt("Car1"), 3);
    EXPECT_EQ(store->Saving(), ProfileAccess::ReadOnly);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("cannot write"));
    store->SetInt("Currency", 6000);
    store->Checkpoint();
    EXPECT_EQ(store->GetInt("Currency"), 6000);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "trying again is quiet";
    EXPECT_EQ(disk.Names(), names);

    ASSERT_TRUE(disk.SetReadOnly(false));
    store->SetString("Origin", "Dua");
    EXPECT_EQ(store->Saving(), ProfileAccess::ReadWrite);
    store.reset();
    auto next = platform::OpenProfileStore(file);
    EXPECT_EQ(next->GetInt("Currency"), 6000);
    EXPECT_EQ(next->GetString("Origin"), "Dua");
    EXPECT_EQ(next->GetInt("Car1"), 3);
  }
}

TEST(UnwritableDisk, AProfileOnAFullDiskIsPlayedOnLeavesNoJournalsAndIsSavedOnceThereIsRoom) {
  ScratchDir dir;
  SmallDisk disk(dir.path());
  if (!disk.Unavailable().empty()) GTEST_SKIP() << disk.Unavailable();
  const fs::path file = dir.path() / "profile.db";
  SaveProgress(file, false);
  const auto names = disk.Names();
  disk.SetFull(true);

  LogCapture log;
  auto store = platform::OpenProfileStore(file);
  EXPECT_EQ(store->GetInt("Currency"), kSavedBalance);
  EXPECT_EQ(store->Saving(), ProfileAccess::ReadOnly);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(disk.Names(), names) << "no -wal or -shm files left";
  store->SetInt("Currency", 6000);
  store->Checkpoint();
  EXPECT_EQ(disk.Names(), names);

  disk.SetFull(false);
  store->SetString("Origin", "Dua");
  EXPECT_EQ(store->Saving(), ProfileAccess::ReadWrite);
  store.reset();
  EXPECT_EQ(platform::OpenProfileStore(file)->GetInt("Currency"), 6000);
}

}  // namespace
