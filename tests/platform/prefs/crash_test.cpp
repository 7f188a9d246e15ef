#include <gtest/gtest.h>

#include "platform/prefs/sqlite_check.hpp"
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <random>

#include "platform/log/log.hpp"
#include "platform/prefs/profile_store.hpp"
#include "platform/prefs/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::string KeyOf(int n) { return "Key" + std::to_string(n); }

// Write number n, in turn of each kind.
void WriteNumber(platform::ProfileStore& store, int n) {
  switch (n % 3) {
    case 0: store.SetInt(KeyOf(n), n * 7 + 1); break;
    case 1: store.SetFloat(KeyOf(n), static_cast<float>(n) + 0.25f); break;
    default: store.SetString(KeyOf(n), "value " + std::to_string(n)); break;
  }
}

void ExpectNumber(const platform::ProfileStore& store, int n) {
  switch (n % 3) {
    case 0: EXPECT_EQ(store.GetInt(KeyOf(n), -1), n * 7 + 1) << n; break;
    case 1: EXPECT_EQ(store.GetFloat(KeyOf(n), -1.f), static_cast<float>(n) + 0.25f) << n; break;
    default: EXPECT_EQ(store.GetString(KeyOf(n)), "value " + std::to_string(n)) << n; break;
  }
}

// The child: writes numbers from `first` on and reports each on `ack` once its set call returned;
// checkpoints now and then, as scene loads do.
[[noreturn]] void RunWriter(const fs::path& file, int first, int ack) {
  auto store = platform::OpenProfileStore(file);
  for (int n = first; n < first + 1'000'000; ++n) {
    WriteNumber(*store, n);
    if (write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    if (n % 16 == 15) store->Checkpoint();
  }
  _exit(0);
}

// Reads up to `count` acknowledgements; false if none came for five seconds (a hung writer).
bool ReadAcks(int fd, int count, std::vector<int>& acked) {
  for (; count > 0; --count) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 5000) <= 0) return false;
    int n = 0;
    // Writes of up to PIPE_BUF bytes are atomic, so an acknowledgement is never split.
    if (read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return true;
    acked.push_back(n);
  }
  return true;
}

using prefs_testing::IntegrityCheck;

TEST(ProfileStoreCrash, EveryAcknowledgedWriteSurvivesSigkill) {
  ScratchDir dir;
  const fs::path file = dir.path() / "profile.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::vector<int> acked;

  for (int kill_number = 0; kill_number < 25; ++kill_number) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int first = acked.empty() ? 0 : acked.back() + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(file, first, fds[1]);
    }
    close(fds[1]);
    // Let it get a random number of writes in (none: killed while opening), then a little more.
    const bool alive = ReadAcks(fds[0], std::uniform_int_distribution(0, 40)(rng), acked);
    usleep(std::uniform_int_distribution(0, 2000)(rng));
    kill(child, SIGKILL);
    const bool drained = ReadAcks(fds[0], INT_MAX, acked);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(alive && drained) << "the writer hung";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  ASSERT_FALSE(acked.empty());

  EXPECT_EQ(IntegrityCheck(file), "ok");
  platform::LogCapture log;
  auto store = platform::OpenProfileStore(file);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  ASSERT_TRUE(store->IsPersistent());
  for (int n : acked) ExpectNumber(*store, n);
}

}  // namespace
