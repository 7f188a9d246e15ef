#include "platform/services/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/log/log.hpp"

extern char** environ;

namespace platform {
namespace {

// An opener started and not yet seen to end.
struct RunningOpener {
  pid_t pid;
  std::string url;
};

std::vector<RunningOpener>& RunningOpeners() {
  static std::vector<RunningOpener> running;
  return running;
}

// Starts the desktop's opener with the address as its only argument, no shell between, and
// leaves it running: a terminal browser or a hung opener must not hold up the frame. Reap()
// collects it later.
bool OpenInSystemBrowser(const std::string& url) {
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Warning("No browser could be started for {} (xdg-open is missing)", url);
    return false;
  }
  RunningOpeners().push_back({pid, url});
  return true;
}

UrlOpener::Opener& CurrentOpener() {
  static UrlOpener::Opener opener;
  return opener;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return false;
  std::string scheme;
  for (const char c : url.substr(0, scheme_end)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  if (url.size() == scheme_end + 3) return false;  // no host
  for (const char c : url) {
    // Spaces and control characters have no place in an address.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  Reap();
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open '{}': only http and https addresses are opened", url);
    return false;
  }
  const std::string address(url);
  if (const Opener& opener = CurrentOpener()) return opener(address);
  return OpenInSystemBrowser(address);
}

void UrlOpener::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

void UrlOpener::Reap() {
  std::vector<RunningOpener>& running = RunningOpeners();
  std::erase_if(running, [](const RunningOpener& opener) {
    int status = 0;
    const pid_t ended = waitpid(opener.pid, &status, WNOHANG);
    if (ended == 0) return false;  // still running
    if (ended == opener.pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
      Log::Warning("The browser could not open {}", opener.url);
    }
    return true;  // ended, or no longer a child of ours
  });
}

std::size_t UrlOpener::RunningCount() { return RunningOpeners().size(); }

}  // namespace platform
