// The consent server's answer, as the HTTP request hands its body to the privacy panel.
#include "ads/gdpr.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A body past the request's limit never reaches the reader (the request fails first).
  if (size > game::GDPR::limits.maxBodyBytes) return 0;
  game::GDPR::ParseAnswer(fuzz::Text(data, size));
  return 0;
}
