#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace prefs_testing {

/// A folder that can be made read-only or full, as a player's disk can. Where this process may
/// mount, a small tmpfs on `folder` while it lives; otherwise, for a user other than root, the
/// folder's permissions (read-only) and the file size limit (full). Root that cannot mount gets
/// neither: the test says so and skips.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, kOptions) == 0;
  }
  ~SmallDisk() {
    SetFull(false);
    if (mounted_) {
      umount2(folder_.c_str(), MNT_DETACH);
    } else {
      SetReadOnly(false);
    }
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  /// Whether a tmpfs is mounted on the folder.
  bool mounted() const { return mounted_; }
  /// Why the disk cannot be made read-only or full here, or empty when it can.
  std::string Unavailable() const {
    return mounted_ || geteuid() != 0 ? "" : "running as root where no tmpfs can be mounted";
  }

  /// Remounts read-only (or writable again); without a mount, takes write permission from the
  /// folder and the files in it.
  bool SetReadOnly(bool on) {
    if (mounted_) {
      return mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), kOptions) == 0;
    }
    std::error_code error;
    using std::filesystem::perms;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      std::filesystem::permissions(entry.path(), on ? perms::owner_read : perms::owner_all, error);
    }
    std::filesystem::permissions(folder_, on ? perms::owner_read | perms::owner_exec : perms::owner_all, error);
    return !error;
  }

  /// Fills the disk to the last byte (or frees that room again); without a mount, stops every
  /// file of this process from growing.
  void SetFull(bool on) {
    if (mounted_) {
      const std::filesystem::path filler = folder_ / "filler";
      if (!on) {
        std::error_code error;
        std::filesystem::remove(filler, error);
        return;
      }
      const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const std::vector<char> block(4096, 'f');
      while (write(fd, block.data(), block.size()) > 0) {
      }
      while (write(fd, block.data(), 1) > 0) {
      }
      close(fd);
      return;
    }
    if (on == limited_) return;
    if (on) {
      getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit none = saved_;
      none.rlim_cur = 0;
      previous_ = signal(SIGXFSZ, SIG_IGN);
      setrlimit(RLIMIT_FSIZE, &none);
    } else {
      setrlimit(RLIMIT_FSIZE, &saved_);
      signal(SIGXFSZ, previous_);
    }
    limited_ = on;
  }

  /// The names in the folder, but for the filler.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr const char* kOptions = "size=512k";
  std::filesystem::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

}  // namespace prefs_testing
