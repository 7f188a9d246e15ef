#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/mp3_reader.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The in-car music player: the ".mp3" files of one folder, played one after another, with
/// play, pause, stop, next and previous. The folder and the last file started are kept in
/// the profile ("FolderMP3", "LastMP3").
class MP3Manager : public platform::Behaviour {
 public:
  platform::Ref<platform::AudioSource> audioSource;
  /// The current file's name without folder and extension.
  platform::Ref<platform::ui::Text> FileName;
  /// The current file's full path: what Play plays.
  platform::Ref<platform::ui::Text> FilePath;
  /// The music folder.
  platform::Ref<platform::ui::Text> FileDir;
  /// The playing file's title and artist, from its ID3 tag (empty when it has none).
  platform::Ref<platform::ui::Text> SongTag;
  /// The path last handed to playback.
  std::string targetFile;
  /// The folder's ".mp3" files in listing order.
  std::vector<std::filesystem::path> songs;
  int currentSong_index = 0;

  void Awake() override;

  /// Loads and starts the shown file.
  void Play();
  /// Holds the music; the advance to the next file still comes when the file's time is up.
  void Pause();
  /// Stops the music and the advance.
  void Stop();
  /// The next file of the folder (wrapping).
  void NextSong();
  /// The previous file of the folder (wrapping).
  void PreSong();
  /// Shows `PathIN` as the current file.
  void setSongPath_Change(const std::string& PathIN);

  /// Lists the folder and shows its current file.
  void LoadSongs();
  /// Lists the ".mp3" files directly in `dirIN` into `songs`.
  void LoadSongList(const std::filesystem::path& dirIN);
  /// The folder `FileDir` names, if it exists.
  std::optional<std::filesystem::path> getTargetDir() const;

  /// What the player does now.
  enum class State { kIdle, kLoading, kPlaying, kPaused, kStopped };
  State state() const { return state_; }
  /// Seconds the playing file lasts (0 before one has loaded).
  double currentLength() const { return length_; }

  /// What SongTag shows for these tags: "title - artist", either alone, or nothing.
  static std::string TagLine(const platform::Mp3Tags& tags);

  /// "file://" followed by the path with every byte outside the unreserved set and "/" percent-encoded.
  static std::string FileAddress(const std::string& path);

 private:
  platform::Routine PlayMP3(std::string url);
  void Advance(int step);
  void SkipFailed();

  State state_ = State::kIdle;
  double length_ = 0.0;
  // Only the latest playback routine acts; earlier ones see a newer number and drop their file.
  unsigned generation_ = 0;
  // Files that failed one after another; a whole pass of them ends the playing.
  std::size_t failedInRow_ = 0;
};

}  // namespace game
