#include <gtest/gtest.h>

#include <string>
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
    platform::LogCapture log;
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.opened ? 0u : 1u) << c.url;
  }
}

}  // namespace
