/*
 * Tests which addresses may reach the browser and how the system opener is run. UrlOpening swaps
 * in a recording function and looks at the address check alone. SystemOpener takes the real path,
 * with a script named xdg-open found through PATH: Open starts it and returns at once, Reap
 * collects it after it has ended, and Release decides when and with which status that happens. The
 * opener and PATH belong to the whole process, so the fixtures put back what they changed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.hpp"
#include "platform/services/url_opener.hpp"

namespace {

using platform::UrlOpener;

class UrlOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    UrlOpener::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The recorder captures the fixture, so it must be removed before the fixture is destroyed; an
  // empty function brings back the system opener.
  void TearDown() override { UrlOpener::SetOpener({}); }
  std::vector<std::string> opened;
};

TEST_F(UrlOpening, OnlyPlainWebAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool opened;
  };
  for (const Case& c : {Case{"https://example.org/bussim", true}, Case{"HTTP://example.org", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"https://", false}, Case{"example.org", false},
                        Case{"https://example.org/a b", false}, Case{"https://example.org/\n--help", false},
                        Case{"-https://example.org", false}, Case{"", false}}) {
    opened.clear();
    // A fresh capture per address, so that the count covers one call: one warning for a refusal,
    // none otherwise.
    platform::LogCapture log;
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.opened ? 0u : 1u) << c.url;
  }
}

namespace fs = std::filesystem;

// The system opener path with a fake xdg-open first on PATH. The fake records its argument and
// waits until the test lets it go (at most 20 s), then exits with the status the test wrote.
class SystemOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bussim-opener-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
    UrlOpener::SetOpener({});
  }
  void TearDown() override {
    // A test that stopped early may leave the fake waiting, and it still reads from dir_, so it is
    // released and reaped before the folder goes. After an earlier Release this call does nothing.
    Release(0);
    WaitForOpeners();
    if (saved_path_) setenv("PATH", saved_path_->c_str(), 1);
    fs::remove_all(dir_);
  }

  void InstallFakeOpener() {
    const fs::path script = dir_ / "xdg-open";
    // The temporary stream closes the script at the end of the statement; Linux refuses to run a
    // file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s' \"$1\" > '" << (dir_ / "argument").string() << "'\n"
                          << "go='" << (dir_ / "go").string() << "'\n"
                          << "i=0\n"
                          << "while [ ! -e \"$go\" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                          << "[ -e \"$go\" ] || exit 1\n"
                          << "exit $(cat \"$go\")\n";
    fs::permissions(script, fs::perms::owner_all);
    // The fake's folder comes first to win over a real xdg-open; the system folders stay because
    // the script calls sleep and cat.
    setenv("PATH", (dir_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  // Lets the fake opener end with `status`.
  void Release(int status) {
    if (fs::exists(dir_ / "go")) return;
    // Written under another name and then renamed, so that the polling script cannot read the file
    // before the status is in it.
    std::ofstream(dir_ / "go.new") << status;
    fs::rename(dir_ / "go.new", dir_ / "go");
  }
  // Reaps until no opener is left running (the fake gives up after 20 s by itself).
  static void WaitForOpeners() {
    // 600 rounds of 50 ms make 30 s, longer than the fake's own limit.
    for (int i = 0; i < 600 && UrlOpener::RunningCount() > 0; ++i) {
      UrlOpener::Reap();
      if (UrlOpener::RunningCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::string Argument() const {
    std::ifstream in(dir_ / "argument");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::optional<std::string> saved_path_;
};

TEST_F(SystemOpener, AnOpenerThatHangsDoesNotHoldUpTheCallAndIsReapedOnceItEnds) {
  InstallFakeOpener();
  platform::LogCapture log;
  // The address passes the check but holds characters that a shell would expand, which would show
  // in the recorded argument.
  const std::string url = "https://example.org/?a=1&b=$(id);`x`'";
  // The fake cannot end before Release: had Open waited, it would have come back false after 20 s.
  EXPECT_TRUE(UrlOpener::Open(url));
  EXPECT_EQ(UrlOpener::RunningCount(), 1u);
  UrlOpener::Reap();
  EXPECT_EQ(UrlOpener::RunningCount(), 1u) << "still running: left alone";
  Release(0);
  WaitForOpeners();
  EXPECT_EQ(UrlOpener::RunningCount(), 0u);
  EXPECT_EQ(Argument(), url) << "one argument, untouched by any shell";
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
}

TEST_F(SystemOpener, AFailureIsReportedAtOnceWhenNoOpenerStartsAndLoggedWhenOneFailsLater) {
  platform::LogCapture log;
  setenv("PATH", dir_.c_str(), 1);  // no xdg-open at all
  EXPECT_FALSE(UrlOpener::Open("https://example.org/"));
  EXPECT_EQ(UrlOpener::RunningCount(), 0u);
  EXPECT_TRUE(log.Contains("No browser could be started for https://example.org/"));

  log.Clear();
  InstallFakeOpener();
  // True means only that the opener started; its exit status 3 is noticed when it is reaped, and
  // logged then.
  EXPECT_TRUE(UrlOpener::Open("https://example.org/page"));
  Release(3);
  WaitForOpeners();
  EXPECT_EQ(log.Count(platform::LogLevel::Warning, "The browser could not open https://example.org/page"), 1u);
}

}  // namespace
