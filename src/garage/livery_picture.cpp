/*
 * Turns a picture file, or its bytes, into a livery texture or a message for the player. Both
 * entry points check the size before decoding and then share one step that maps the decoder's
 * result to either outcome. The folder listing stands apart and judges files by extension alone,
 * so a listed file can still be refused when it is read.
 */
#include "garage/livery_picture.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/log/log.hpp"
#include "platform/render/image.hpp"

namespace game {
namespace {

// A decoded picture as the livery texture, or the line the player sees.
LiveryPicture Livery(platform::OwnPicture picture, const std::string& path) {
  // Each failure has to return from this switch, since the code after it dereferences the image.
  // The texture is named after the file without its folder.
  switch (picture.problem) {
    case platform::PictureProblem::kNone:
      break;
    case platform::PictureProblem::kNotPng:
      return {nullptr, "That file is not a PNG picture"};
    case platform::PictureProblem::kTooLarge:
      return {nullptr, "That picture is too large (over 4096 x 4096 pixels)"};
    case platform::PictureProblem::kDamaged:
      return {nullptr, "That PNG is damaged or cut short"};
  }
  return {std::make_shared<platform::Texture>(std::filesystem::path(path).filename().string(),
                                              platform::ShrinkToFit(*picture.image, kLiveryPictureSide)),
          ""};
}

// A file past the size read at all, refused before anything of it is decoded.
LiveryPicture FileTooLarge(const std::string& path) {
  platform::Log::Warning("Livery picture {} is over 16 MB; the livery stays as it was", path);
  return {nullptr, "That picture is too large (over 16 MB)"};
}

}  // namespace

LiveryPicture ReadLiveryPicture(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  // The error code overloads report a missing file without throwing. The second test turns away
  // things that have a path but are not plain files, such as folders.
  if (error || !std::filesystem::is_regular_file(path, error)) {
    platform::Log::Warning("Livery picture {} cannot be read; the livery stays as it was", path);
    return {nullptr, "That picture cannot be read"};
  }
  // Exactly 16 MB still passes; one byte more is refused.
  if (bytes > kMaxLiveryPictureBytes) return FileTooLarge(path);
  return Livery(platform::ReadOwnPng(path), path);
}

LiveryPicture DecodeLiveryPicture(std::span<const std::uint8_t> bytes, const std::string& path) {
  if (bytes.size() > kMaxLiveryPictureBytes) return FileTooLarge(path);
  return Livery(platform::DecodeOwnPng(bytes, path), path);
}

namespace {

bool IsPicture(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII names.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return extension == ".png";
}

}  // namespace

std::vector<platform::PickerEntry> ListPictures(const std::filesystem::path& folder) {
  std::vector<platform::PickerEntry> folders, files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, error);
  if (error) return {};
  // A failed increment ends the listing but keeps the entries gathered so far, whereas a failure
  // to open the folder returns an empty list.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::filesystem::path path = it->path();
    const std::string name = path.filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back({name, path, true});
    else if (it->is_regular_file(kind) && IsPicture(path)) files.push_back({name, path, false});
  }
  // Compares character codes, so "Zoo" sorts before "apple".
  const auto by_name = [](const platform::PickerEntry& a, const platform::PickerEntry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

}  // namespace game
