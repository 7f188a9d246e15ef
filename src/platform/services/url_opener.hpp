#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Opens web pages in the system browser. Only http and https addresses are
/// opened, and never through a shell: the address is handed to the desktop's
/// opener program as one argument. The opener is not waited for: the frame loops
/// call Reap(), which collects the ended ones and logs those that failed.
class UrlOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  /// Opens `url`; returns whether it was handed to the browser (the opener started).
  /// Anything but a plain http(s) address is refused with a warning; so is an opener
  /// that cannot be started. One that exits with a failure later is logged by Reap().
  static bool Open(std::string_view url);
  /// Whether `url` is an address this opener hands on.
  static bool IsWebAddress(std::string_view url);
  /// Replaces what opens an accepted address (tests record instead of opening);
  /// an empty function restores the system browser.
  static void SetOpener(Opener opener);
  /// Collects the openers that have ended, without waiting for the others; a warning
  /// for each that failed.
  static void Reap();
  /// How many started openers have not been collected yet.
  static std::size_t RunningCount();
};

}  // namespace platform
