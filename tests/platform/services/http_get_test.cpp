/*
 * Tests HTTP requests against a small server on the loopback interface. Start hands the request to
 * a worker thread, the answer goes into a MainThreadQueue, and the callback runs when the test
 * thread calls RunPending. Get wraps that path into a blocking call for the tests that only look
 * at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/main_thread_queue.hpp"
#include "platform/services/http_get.hpp"
#include "support/loopback_http.hpp"

namespace {

using testing_support::LoopbackHttp;

constexpr platform::HttpLimits kShortLimits{500, 800, 4096};
constexpr const char* kBody = "{\"is_request_in_eea_or_unknown\":false}";

// Runs the queue until the answer has arrived (the worker works meanwhile).
platform::HttpResult Get(const std::string& url, platform::HttpLimits limits = kShortLimits) {
  platform::MainThreadQueue queue;
  std::optional<platform::HttpResult> result;
  platform::HttpGet::Start(url, [&](const platform::HttpResult& r) { result = r; }, limits, &queue);
  // Waits for at least 5 s (1000 rounds of 5 ms). The limits must end a request sooner, or the
  // silent server would leave no result.
  for (int i = 0; i < 1000 && !result; ++i) {
    queue.RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The worker was given a pointer to the local queue, so it must have ended before this function
  // returns.
  platform::HttpGet::JoinAll();
  EXPECT_TRUE(result.has_value()) << url;
  return result.value_or(platform::HttpResult{});
}

TEST(HttpGet, AnswerArrivesOnlyThroughTheMainThreadQueue) {
  LoopbackHttp server(LoopbackHttp::Behaviour::kAnswer, kBody);
  platform::MainThreadQueue queue;
  bool arrived = false;
  platform::HttpGet::Start(server.Url(), [&](const platform::HttpResult&) { arrived = true; }, kShortLimits, &queue);
  // With the worker finished, a callback run on its thread would already have set the flag, so the
  // check below does not depend on timing.
  platform::HttpGet::JoinAll();
  EXPECT_FALSE(arrived) << "no game code runs on the worker";
  queue.RunPending();
  EXPECT_TRUE(arrived);
}

TEST(HttpGet, EachServerBehaviourGivesItsResult) {
  struct Case {
    LoopbackHttp::Behaviour behaviour;
    int status;
    // Success needs more than the status: the oversized, slow and silent servers are built with
    // 200 and still fail.
    bool ok;
  } cases[] = {
      {LoopbackHttp::Behaviour::kAnswer, 200, true},
      {LoopbackHttp::Behaviour::kErrorStatus, 503, false},
      {LoopbackHttp::Behaviour::kErrorStatus, 404, false},
      {LoopbackHttp::Behaviour::kOversized, 200, false},
      {LoopbackHttp::Behaviour::kSlow, 200, false},
      {LoopbackHttp::Behaviour::kNever, 200, false},
  };
  for (const Case& c : cases) {
    LoopbackHttp server(c.behaviour, kBody, c.status);
    const platform::HttpResult result = Get(server.Url());
    EXPECT_EQ(result.ok, c.ok) << static_cast<int>(c.behaviour) << " " << result.error;
    if (c.ok) {
      EXPECT_EQ(result.body, kBody);
    } else {
      EXPECT_TRUE(result.body.empty()) << "a failure hands on no body";
      EXPECT_FALSE(result.error.empty());
    }
  }
}

TEST(HttpGet, NoAddressOrAnotherSchemeFailsWithoutARequest) {
  // These failures also arrive through the queue, since Get reports a missing result as a test
  // failure of its own.
  for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    const platform::HttpResult result = Get(url);
    EXPECT_FALSE(result.ok) << url;
    EXPECT_FALSE(result.error.empty()) << url;
  }
}

TEST(HttpGet, NothingListeningFailsQuickly) {
  // A port of a server that has gone.
  std::string url;
  {
    // The inner scope ends the server before the request is made; its address is copied out first.
    LoopbackHttp server(LoopbackHttp::Behaviour::kAnswer, kBody);
    url = server.Url();
  }
  EXPECT_FALSE(Get(url).ok);
}

}  // namespace
