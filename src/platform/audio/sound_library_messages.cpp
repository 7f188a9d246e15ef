#include "platform/audio/sound_library_messages.hpp"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// libasound's error handler type and its setter (asound's error.h), reached without linking it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

constexpr std::size_t kMostKept = 32;

struct Kept {
  std::mutex mutex;
  std::vector<std::string> messages;
};

Kept& KeptMessages() {
  static Kept kept;
  return kept;
}

void KeepAlsaMessage(const char*, int, const char*, int, const char* fmt, ...) {
  if (!fmt) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  Kept& kept = KeptMessages();
  const std::lock_guard lock(kept.mutex);
  if (kept.messages.size() < kMostKept) kept.messages.emplace_back(text);
}

SetAlsaErrorHandler SetterIn(void* library) {
  return library ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
}

}  // namespace

SoundLibraryMessages::SoundLibraryMessages() {
  {
    Kept& kept = KeptMessages();
    const std::lock_guard lock(kept.mutex);
    kept.messages.clear();
  }
  // The same libasound that OpenAL Soft loads when it probes ALSA: the handler set here is its.
  alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (SetAlsaErrorHandler set = SetterIn(alsa_)) {
    set(&KeepAlsaMessage);
  } else if (alsa_) {
    dlclose(alsa_);
    alsa_ = nullptr;
  }
  // OpenAL Soft reads its log level once, at its first call; leave a level the user set alone.
  if (!std::getenv("ALSOFT_LOGLEVEL")) set_log_level_ = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
}

SoundLibraryMessages::~SoundLibraryMessages() {
  if (set_log_level_) unsetenv("ALSOFT_LOGLEVEL");
  if (!alsa_) return;
  if (SetAlsaErrorHandler set = SetterIn(alsa_)) set(nullptr);  // ALSA's own printing again
  dlclose(alsa_);
}

std::string SoundLibraryMessages::Summary() const {
  Kept& kept = KeptMessages();
  const std::lock_guard lock(kept.mutex);
  if (kept.messages.empty()) return {};
  std::string summary = "ALSA: " + kept.messages.front();
  if (kept.messages.size() > 1) summary += "; " + kept.messages.back();
  return summary;
}

}  // namespace platform
