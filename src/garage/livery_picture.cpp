#include "garage/livery_picture.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/log/log.hpp"
#include "platform/render/image.hpp"

namespace game {

LiveryPicture ReadLiveryPicture(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error || !std::filesystem::is_regular_file(path, error)) {
    platform::Log::Warning("Livery picture {} cannot be read; the livery stays as it was", path);
    return {nullptr, "That picture cannot be read"};
  }
  if (bytes > kMaxLiveryPictureBytes) {
    platform::Log::Warning("Livery picture {} is over 16 MB; the livery stays as it was", path);
    return {nullptr, "That picture is too large (over 16 MB)"};
  }
  std::optional<platform::Image> image = platform::LoadImageFile(path);
  if (!image) return {nullptr, "That file is not a picture the game can read"};
  return {std::make_shared<platform::Texture>(std::filesystem::path(path).filename().string(),
                                              platform::ShrinkToFit(*image, kLiveryPictureSide)),
          ""};
}

}  // namespace game
