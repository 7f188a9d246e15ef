#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/audio/audio.hpp"
#include "platform/log/log.hpp"
#include "platform/audio/audio_test_support.hpp"

namespace {

// Runs in a child process whose OpenAL finds no output driver at all (as on a machine without
// a sound card); OpenAL reads its drivers once per process, hence the child. Disabled in the
// ordinary run: only NoDeviceFallsBackToNull starts it.
TEST(AudioFallback, DISABLED_ChildWithoutDevice) {
  platform::LogCapture log;
  auto& backend = platform::Audio::Open(platform::Audio::Mode::kDevice);
  EXPECT_STREQ(backend.name(), "null");
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "No sound device could be opened; sound is off"), 1u);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << "one line says it all";
  platform::Audio::Close();
}

TEST(AudioFallback, NoDeviceFallsBackToNull) {
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  setenv("ALSOFT_DRIVERS", "none", 1);
  const int status = audio_testing::Run({self, "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=AudioFallback.DISABLED_ChildWithoutDevice", "--gtest_brief=1"});
  EXPECT_EQ(status, 0);
}

TEST(AudioFallback, HeadlessUsesTheNullBackend) {
  EXPECT_STREQ(platform::Audio::Open(platform::Audio::Mode::kHeadless).name(), "null");
  platform::Audio::Close();
}

}  // namespace
