#pragma once

// What the sound libraries under OpenAL print on stderr while a device opens: ALSA reports
// each step of a failed configuration (no card: eight lines) and OpenAL Soft adds its own.
// While a SoundLibraryMessages lives, ALSA's messages are kept instead of printed (when
// libasound can be reached) and OpenAL Soft's log is off unless ALSOFT_LOGLEVEL asks for it;
// the caller logs one line with Summary().

#include <string>

namespace platform {

class SoundLibraryMessages {
 public:
  SoundLibraryMessages();
  ~SoundLibraryMessages();
  SoundLibraryMessages(const SoundLibraryMessages&) = delete;
  SoundLibraryMessages& operator=(const SoundLibraryMessages&) = delete;

  /// The first and the last message kept, as "ALSA: first; last", or empty when none came.
  std::string Summary() const;

 private:
  void* alsa_ = nullptr;  // our handle on libasound, held while the handler is ours
  bool set_log_level_ = false;
};

}  // namespace platform
