// The garage's own-picture import, on any bytes: the reader the livery tab uses once the file
// is read (libpng with the header's size checked first, then the shrink to livery size).

#include <cstddef>
#include <cstdint>
#include <span>

#include "garage/livery_picture.hpp"
#include "platform/log/log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetPrintLevel(platform::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::LiveryPicture picture = game::DecodeLiveryPicture(std::span(data, size), "fuzz.png");
  // Either a texture within the livery size or a line for the player, never both or neither.
  if (picture.texture ? (!picture.problem.empty() || picture.texture->width() > game::kLiveryPictureSide ||
                         picture.texture->height() > game::kLiveryPictureSide)
                      : picture.problem.empty()) {
    __builtin_trap();
  }
  return 0;
}
