/*
 * Runs each GET on its own thread and posts the result back to a queue. Start turns down other
 * addresses at once, through the same queue; otherwise a worker runs Fetch, posts the answer, then
 * lowers the running count. The threads, their count and the mutex guarding both live in one
 * static Workers object, whose destructor raises g_quitting so that transfers abort, then joins
 * them.
 */
#include "platform/services/http_get.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/main_thread_queue.hpp"

namespace platform {
namespace {

// Set when the process ends: requests still in flight give up at once instead of holding the
// exit until their time-out.
std::atomic<bool> g_quitting{false};

struct Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;
  std::size_t running = 0;
  ~Workers() {
    g_quitting = true;
    Join();
  }
  void Join() {
    // The threads are moved out and joined without the mutex, because each worker takes it to
    // lower `running` before ending; joining under the lock would deadlock.
    std::vector<std::thread> joining;
    {
      std::lock_guard lock(mutex);
      joining.swap(threads);
    }
    for (std::thread& t : joining) t.join();
  }
};

Workers& AllWorkers() {
  static Workers workers;
  return workers;
}

struct Download {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const std::size_t bytes = size * count;
  // With a limit of 65536, 60000 bytes held and 6000 more arriving make 66000, so the chunk is
  // refused whole. The flag lets Fetch tell this from other write errors.
  if (download->body.size() + bytes > download->limit) {
    download->tooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  download->body.append(data, bytes);
  return bytes;
}

// libcurl calls this during a transfer and aborts it on a non-zero return; that needs
// CURLOPT_NOPROGRESS at 0.
int KeepGoing(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return g_quitting ? 1 : 0; }

bool IsHttpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

HttpResult Fetch(const std::string& url, const HttpLimits& limits) {
  HttpResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "the HTTP client could not start";
    return result;
  }
  Download download;
  download.limit = limits.maxBodyBytes;
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM on a worker thread
  // This refuses an answer whose announced length is too large; Collect counts the bytes that
  // arrive, for answers announcing none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, KeepGoing);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  // Size is tested first, since the abort in Collect also makes `code` an error. The status counts
  // only for a completed transfer, and the body of an error answer is dropped.
  if (download.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = message[0] ? message : curl_easy_strerror(code);
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
  } else {
    result.ok = true;
    result.body = std::move(download.body);
  }
  return result;
}

}  // namespace

void HttpGet::Start(const std::string& url, Done done, HttpLimits limits, MainThreadQueue* queue) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The worker keeps this raw pointer, so a queue passed in must outlive the request.
  MainThreadQueue* q = queue ? queue : &MainThreadQueue::Main();
  if (!IsHttpAddress(url)) {
    HttpResult result;
    result.error = url.empty() ? "no address is set" : "'" + url + "' is not an http or https address";
    q->Post([done = std::move(done), result] {
      if (done) done(result);
    });
    return;
  }
  Workers& workers = AllWorkers();
  std::lock_guard lock(workers.mutex);
  ++workers.running;
  workers.threads.emplace_back([url, limits, q, done = std::move(done)]() mutable {
    HttpResult result = Fetch(url, limits);
    // Posted before the count falls, so once Running() reports 0 every answer is already in its
    // queue. `mutable` allows the move out of the captured callback.
    q->Post([done = std::move(done), result = std::move(result)] {
      if (done) done(result);
    });
    std::lock_guard lock(AllWorkers().mutex);
    --AllWorkers().running;
  });
}

std::size_t HttpGet::Running() {
  std::lock_guard lock(AllWorkers().mutex);
  return AllWorkers().running;
}

void HttpGet::JoinAll() { AllWorkers().Join(); }

}  // namespace platform
