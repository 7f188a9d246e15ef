// One game at a time writes a profile: a second store on an open profile plays on its values and
// never writes them, and two copies making a fresh profile at the same moment both get one.
#include <gtest/gtest.h>

#include "platform/prefs/sqlite_check.hpp"
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/log.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::ProfileAccess;

TEST(ProfileLock, ASecondStoreOnAnOpenProfilePlaysOnItsValuesAndNeverWritesThem) {
  ScratchDir dir;
  const fs::path file = dir.path() / "profile.db";
  auto first = platform::OpenProfileStore(file);
  first->SetInt("Currency", 5500);

  LogCapture log;
  auto second = platform::OpenProfileStore(file);
  EXPECT_EQ(second->GetInt("Currency"), 5500);
  EXPECT_EQ(second->Saving(), ProfileAccess::InUse);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("open in another copy of the game"));

  // Both are paid; only the first one's balance is the profile's.
  first->SetInt("Currency", first->GetInt("Currency") + 500);
  second->SetInt("Currency", second->GetInt("Currency") + 1000);
  second->SetString("Origin", "Lima");
  second->Checkpoint();
  first.reset();
  // Not even once the first has gone.
  second->SetInt("Currency", 7777);
  second->Checkpoint();
  EXPECT_EQ(second->Saving(), ProfileAccess::InUse);
  second.reset();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  auto next = platform::OpenProfileStore(file);
  EXPECT_EQ(next->Saving(), ProfileAccess::ReadWrite);
  EXPECT_EQ(next->GetInt("Currency"), 6000);
  EXPECT_FALSE(next->HasKey("Origin"));
}

// In a child: opens the profile once `go` closes, stores a balance and exits 0 if it got a store
// on the file (writing it, or reading it beside the other) without an error.
[[noreturn]] void OpenWhenTold(const fs::path& file, int go) {
  char ready = 0;
  while (read(go, &ready, 1) > 0) {
  }
  LogCapture log;
  auto store = platform::OpenProfileStore(file);
  store->SetInt("Currency", 5000);
  const bool got = store->IsPersistent() && store->Saving() != ProfileAccess::MemoryOnly;
  const bool quiet = log.Count(LogLevel::Error) == 0;
  store.reset();
  _exit(got && quiet ? 0 : 1);
}

TEST(ProfileLock, TwoCopiesMakingAFreshProfileAtOnceBothGetIt) {
  struct Case {
    const char* name;
    bool lockable;
  };
  // Without its lock (the lock file cannot be made), both make the table at the same moment.
  for (const Case& c : {Case{"with the lock", true}, Case{"without the lock", false}}) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 30; ++round) {
      ScratchDir dir;
      const fs::path file = dir.path() / "profile.db";
      if (!c.lockable) fs::create_symlink(dir.path() / "no such folder" / "lock", dir.path() / "profile.db.lock");
      int go[2];
      ASSERT_EQ(pipe(go), 0);
      pid_t children[2];
      for (pid_t& child : children) {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          close(go[1]);
          OpenWhenTold(file, go[0]);
        }
      }
      close(go[0]);
      close(go[1]);
      for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
      }
      EXPECT_EQ(prefs_testing::IntegrityCheck(file), "ok");
      EXPECT_EQ(platform::OpenProfileStore(file)->GetInt("Currency"), 5000);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
