#pragma once

// HTTP GET on libcurl, off the main thread: a worker makes the request and the answer is
// handed to the frame loop through the main-thread queue, so no game code runs elsewhere.
// Every request has a connect and a total time-out and a body size limit; TLS peers are
// verified; only a 2xx status is a success.

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

class MainThreadQueue;

struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResult {
  bool ok = false;
  long status = 0;     // the HTTP status, 0 when none arrived
  std::string body;    // the body of a success
  std::string error;   // why it failed, for the log
};

class HttpGet {
 public:
  using Done = std::function<void(const HttpResult&)>;

  /// Starts a GET of `url`; `done` runs on the main thread (through `queue`, the frame loop's
  /// by default) with the result. An empty or non-http(s) address fails through `done` too.
  static void Start(const std::string& url, Done done, HttpLimits limits = {}, MainThreadQueue* queue = nullptr);
  /// Requests whose worker has not ended yet.
  static std::size_t Running();
  /// Waits for every worker to end (at exit, and in tests); their answers stay queued.
  static void JoinAll();
};

}  // namespace platform
