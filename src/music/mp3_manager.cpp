/*
 * Plays the MP3 files of one folder in turn. A path goes to the PlayMP3 routine, which opens the
 * stream, waits for it, hands it to the audio source and books NextSong for when the song's length
 * has passed. A file that fails goes through SkipFailed to Advance, which starts the next one
 * until the failures in a row reach the number of songs listed. Each request takes a new number
 * from generation_, so a routine still waiting for an older file drops it on waking.
 */
#include "music/mp3_manager.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include <fmt/format.h>

#include "controls/snd_player.hpp"
#include "platform/audio/mp3_stream.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

namespace {

constexpr const char* kFolderKey = "FolderMP3";
constexpr const char* kLastKey = "LastMP3";

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char can be negative
  // for bytes above 0x7F, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

}  // namespace

// Waits until a stream's format and length are known, or it has failed.
platform::Until StreamArrived(const std::shared_ptr<platform::Mp3Stream>& stream) {
  // The lambda holds its own shared_ptr, which keeps the stream alive during the wait. Failure
  // ends the wait too, so the caller has to check failed() afterwards.
  return platform::Until{[stream] { return stream->ready() || stream->failed(); }};
}

std::string MP3Manager::TagLine(const platform::Mp3Tags& tags) {
  // With one part empty, joining the two yields the other alone, without a stray dash.
  if (tags.title.empty() || tags.artist.empty()) return tags.title + tags.artist;
  return tags.title + " - " + tags.artist;
}

std::string MP3Manager::FileAddress(const std::string& path) {
  std::string out = "file://";
  // Works on bytes, not characters: a space becomes %20, and a two-byte UTF-8 letter becomes two
  // escapes.
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", static_cast<unsigned>(c));
    }
  }
  return out;
}

void MP3Manager::Awake() {
  // The name must match the string PlayMP3 gives to Invoke and CancelInvoke.
  RegisterOperation("NextSong", [this] { NextSong(); });
  // Taken before the stored path is restored; Play compares targetFile with the shown path and
  // takes the latter when they differ.
  if (FilePath) targetFile = FilePath->text;
  if (PlayerPrefs::HasKey(kFolderKey) && FileDir) FileDir->text = PlayerPrefs::GetString(kFolderKey);
  if (PlayerPrefs::HasKey(kLastKey)) setSongPath_Change(PlayerPrefs::GetString(kLastKey));
  if (FileDir) {
    LoadSongs();
  } else if (FilePath) {
    setSongPath_Change(FilePath->text);
  }
}

std::optional<fs::path> MP3Manager::getTargetDir() const {
  if (!FileDir) return std::nullopt;
  std::error_code error;
  const std::string& dir = FileDir->text;
  if (!dir.empty() && fs::is_directory(dir, error)) return fs::path(dir);
  if (!dir.empty() && fs::is_directory("file://" + dir, error)) return fs::path("file://" + dir);
  return std::nullopt;
}

void MP3Manager::LoadSongList(const fs::path& dirIN) {
  songs.clear();
  std::error_code error;
  fs::directory_iterator it(dirIN, error);
  if (error) return;  // no folder or no permission: the list stays empty
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    // A separate error code, so an entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (Lower(it->path().extension().string()) == ".mp3") songs.push_back(it->path());
  }
  if (songs.empty()) platform::Log::Info("no songs found in dir: {}", dirIN.string());
}

void MP3Manager::LoadSongs() {
  const std::optional<fs::path> dir = getTargetDir();
  if (!dir) return;
  LoadSongList(*dir);
  if (songs.empty()) return;
  // A reloaded list can be shorter than the last one: index 7 with 5 songs becomes 4. The empty
  // check must come first, since std::clamp needs its upper bound not to be below the lower.
  currentSong_index = std::clamp(currentSong_index, 0, static_cast<int>(songs.size()) - 1);
  setSongPath_Change(songs[static_cast<std::size_t>(currentSong_index)].string());
}

void MP3Manager::setSongPath_Change(const std::string& PathIN) {
  if (FilePath) FilePath->text = PathIN;
  if (FileName) FileName->text = Stem(PathIN);
}

void MP3Manager::Play() {
  if (FilePath && FilePath->text != targetFile) {
    targetFile = FilePath->text;
    if (FileName) FileName->text = Stem(targetFile);
  }
  failedInRow_ = 0;
  StartRoutine(PlayMP3(targetFile));
  if (FileDir) PlayerPrefs::SetString(kFolderKey, FileDir->text);
  SndPlayer::playClick();
}

// The path is taken by value so that the coroutine owns it; Advance passes a local string that is
// gone once it returns.
platform::Routine MP3Manager::PlayMP3(std::string url) {
  // Numbered before the file check, so even a request for a missing file makes an older one that
  // is still loading give way.
  const unsigned generation = ++generation_;
  state_ = State::kLoading;
  std::error_code error;
  if (url.empty() || !fs::is_regular_file(url, error)) {
    platform::Log::Warning("Music: {} is not a file; skipped", FileAddress(url));
    SkipFailed();
    co_return;
  }
  std::shared_ptr<platform::Mp3Stream> stream = platform::Mp3Stream::Open(url);
  co_await StreamArrived(stream);
  if (generation != generation_) {
    // A newer request replaced this one while it loaded.
    stream->Cancel();
    co_return;
  }
  if (stream->failed()) {
    SkipFailed();
    co_return;
  }
  failedInRow_ = 0;
  length_ = stream->lengthSeconds();
  if (SongTag) SongTag->text = TagLine(stream->tags());
  if (audioSource) {
    audioSource->spatialBlend = 0.0f;
    audioSource->PlayStream(stream);
  }
  state_ = State::kPlaying;
  if (FileDir) PlayerPrefs::SetString(kFolderKey, FileDir->text);
  // Reached only once the stream has arrived, so a request that fails leaves the stored last song
  // as it was.
  if (FilePath) PlayerPrefs::SetString(kLastKey, FilePath->text);
  // One advance: the one of the file that plays now.
  CancelInvoke("NextSong");
  Invoke("NextSong", static_cast<float>(length_));
}

void MP3Manager::SkipFailed() {
  ++failedInRow_;
  // With three unreadable songs, the first two failures advance and the third, 3 >= 3, ends the
  // pass.
  if (songs.empty() || failedInRow_ >= songs.size()) {
    if (!songs.empty()) platform::Log::Warning("Music: no file of the folder could be played");
    Stop();
    // Stop leaves kLoading as it is, and that is the state after a failed load, so kStopped is set
    // here.
    state_ = State::kStopped;
    return;
  }
  Advance(+1);
}

void MP3Manager::Stop() {
  if (audioSource) audioSource->Stop();
  CancelInvoke();
  if (state_ != State::kLoading) state_ = State::kStopped;
}

void MP3Manager::Pause() {
  if (audioSource) audioSource->Pause();
  if (state_ == State::kPlaying) state_ = State::kPaused;
  SndPlayer::playClick();
}

void MP3Manager::Advance(int step) {
  Stop();
  if (songs.empty()) {
    LoadSongs();
    if (songs.empty()) return;
    // A freshly loaded list starts at its first song, whichever way the step went.
    currentSong_index = 0;
  } else {
    const int n = static_cast<int>(songs.size());
    // The % operator keeps the sign of its left side, so n is added before the second one: from
    // index 0 with step -1 and 5 songs, -1 becomes 4.
    currentSong_index = ((currentSong_index + step) % n + n) % n;
  }
  const std::string path = songs[static_cast<std::size_t>(currentSong_index)].string();
  setSongPath_Change(path);
  StartRoutine(PlayMP3(path));
  SndPlayer::playClick();
}

void MP3Manager::NextSong() {
  // SkipFailed calls Advance directly instead of this method, because a reset on each skip would
  // keep a folder of unplayable files cycling without end.
  failedInRow_ = 0;
  Advance(+1);
}

void MP3Manager::PreSong() {
  failedInRow_ = 0;
  Advance(-1);
}

}  // namespace game
