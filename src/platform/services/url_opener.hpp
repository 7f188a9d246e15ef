#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Opens web pages in the system browser. Only http and https addresses are
/// opened, and never through a shell: the address is handed to the desktop's
/// opener program as one argument.
class UrlOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  /// Opens `url`; returns whether it was handed to the browser. Anything but a
  /// plain http(s) address is refused with a warning.
  static bool Open(std::string_view url);
  /// Whether `url` is an address this opener hands on.
  static bool IsWebAddress(std::string_view url);
  /// Replaces what opens an accepted address (tests record instead of opening);
  /// an empty function restores the system browser.
  static void SetOpener(Opener opener);
};

}  // namespace platform
