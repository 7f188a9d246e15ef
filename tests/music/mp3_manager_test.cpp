/*
 * Plays real MP3 files, encoded by lame into a folder of each test's own, through MP3Manager on a
 * headless engine with a null audio backend. A test fills the folder, calls MakePlayer, which
 * lists it, and then starts a load with Play, NextSong or PreSong. Decoding runs in real time
 * beside the stepped frames, so AwaitLoad has to come between starting a song and checking it.
 * Results are read from the player's state, its song index and the path of its stream. Expected
 * songs are looked up in the player's own list, so no test depends on the order in which the
 * folder is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "music/mp3_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/mp3_stream.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/audio/audio_test_support.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/ui/text.hpp"
#include "support/headless_engine.hpp"

namespace {

namespace fs = std::filesystem;
using State = game::MP3Manager::State;

// Short enough that about 60 steps carry a song past its end, at the 60 frames a second these
// tests count with.
constexpr float kSongSeconds = 1.0f;

// A short tone encoded by lame into `path`.
void EncodeTone(const fs::path& path, float seconds, int hz) {
  // For "a.mp3" this is "a.mp3.raw", which does not end in .mp3 and is deleted once encoded.
  const fs::path raw = path.string() + ".raw";
  {
    // The inner scope closes the stream, so all samples are on disk before lame reads them.
    std::ofstream out(raw, std::ios::binary);
    // 22,050 samples make one second, matching the 22.05 kHz given to lame below. The amplitude of
    // 8,000 stays well inside the 16-bit range, so the tone does not clip.
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) {
      const auto s = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * hz * i / 22050.0));
      out.write(reinterpret_cast<const char*>(&s), sizeof s);
    }
  }
  // Raw input has no header, so rate, channel and width must be spelled out; values that differ
  // from the samples above would change the song's length, on which the timing tests depend.
  ASSERT_EQ(audio_testing::Run({"lame", "--silent", "-r", "-s", "22.05", "-m", "m", "--bitwidth", "16", "-b", "32", raw.string(),
                                path.string()}),
            0)
      << "lame must be installed";
  fs::remove(raw);
}

class MusicPlayer : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    // The player stores its last song and folder in PlayerPrefs; a new store keeps one test's
    // choice out of the next.
    platform::PlayerPrefs::InstallMemoryStore();
    platform::Audio::Use(std::make_unique<platform::NullAudioBackend>());
    engine.AddSystem(&audio);
    // The test's name keeps the folders apart, and clearing the folder first removes what an
    // aborted run may have left.
    folder = fs::path(testing::TempDir()) / ("music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The player goes first and gets two frames to be torn down, so that it no longer uses the
    // folder when that is deleted.
    engine.Destroy(engine.Find("Player"));
    Step(2);
    fs::remove_all(folder);
  }

  void AddSongs(std::initializer_list<const char*> names) {
    int hz = 330;
    // The pitch rises before each use: 440 Hz for the first song, 550 for the second, 660 for the
    // third.
    for (const char* name : names) EncodeTone(folder / name, kSongSeconds, hz += 110);
  }
  // A player over the folder, made as the scene makes it.
  game::MP3Manager& MakePlayer() {
    platform::GameObject* object = engine.CreateGameObject("Player");
    // Kept inactive while it is wired up, because the player reads its folder from the FileDir
    // text when it is activated. Activating it earlier would have it look before the source, the
    // texts and the folder are set; once this function returns, `songs` is already filled.
    object->SetActive(false);
    auto* source = object->AddComponent<platform::AudioSource>();
    auto* player = object->AddComponent<game::MP3Manager>();
    player->audioSource = source;
    player->FileDir = engine.CreateGameObject("FileDir", &object->transform())->AddComponent<platform::ui::Text>();
    player->FilePath = engine.CreateGameObject("FilePath", &object->transform())->AddComponent<platform::ui::Text>();
    player->FileName = engine.CreateGameObject("FileName", &object->transform())->AddComponent<platform::ui::Text>();
    player->FileDir->text = folder.string();
    object->SetActive(true);
    return *player;
  }
  // Frames until the player has left the loading state (the decoder works meanwhile).
  void AwaitLoad(game::MP3Manager& player) {
    // Stepping lets the player pick up a finished load, and the sleep gives the decoder real time
    // to finish it. After 3,000 rounds, at least three seconds, it gives up without a failure, so
    // callers must check the state or the song themselves.
    for (int i = 0; i < 3000 && player.state() == State::kLoading; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::string Playing(game::MP3Manager& player) {
    const auto& stream = player.audioSource->stream();
    // An empty name means that no stream is attached to the source.
    return stream ? fs::path(stream->path()).filename().string() : "";
  }
  std::string Song(game::MP3Manager& player, int i) { return player.songs[static_cast<std::size_t>(i)].filename().string(); }

  fs::path folder;
  platform::AudioSystem audio{engine};
};

TEST_F(MusicPlayer, ListsOnlyTheFoldersMp3FilesWhateverTheirCase) {
  AddSongs({"a.mp3", "B.MP3"});
  // Has ".mp3" in the middle of its name, so matching it anywhere but at the end would list this
  // file.
  std::ofstream(folder / "c.mp3.bak") << "x";
  std::ofstream(folder / "notes.txt") << "x";
  fs::create_directories(folder / "sub");
  // A valid song, so only its place in a subfolder keeps it off the list.
  EncodeTone(folder / "sub" / "d.mp3", kSongSeconds, 500);
  game::MP3Manager& player = MakePlayer();
  ASSERT_EQ(player.songs.size(), 2u);
  EXPECT_EQ(player.FilePath->text, player.songs[0].string()) << "the folder's first file is shown";
}

TEST_F(MusicPlayer, NextWrapsToTheFirstAndPreviousToTheLast) {
  AddSongs({"a.mp3", "b.mp3", "c.mp3"});
  game::MP3Manager& player = MakePlayer();
  // Starts on the last of three: the next index, 3, wraps to 0, and going back from 0 wraps to 2.
  player.currentSong_index = 2;
  player.NextSong();
  AwaitLoad(player);
  EXPECT_EQ(Playing(player), Song(player, 0));
  player.PreSong();
  AwaitLoad(player);
  EXPECT_EQ(Playing(player), Song(player, 2));
  EXPECT_EQ(platform::PlayerPrefs::GetString("LastMP3"), player.songs[2].string());
  EXPECT_EQ(platform::PlayerPrefs::GetString("FolderMP3"), folder.string());
}

TEST_F(MusicPlayer, AdvancesByItselfWhenTheFileEndsEvenWhilePaused) {
  AddSongs({"a.mp3", "b.mp3"});
  game::MP3Manager& player = MakePlayer();
  player.Play();
  AwaitLoad(player);
  ASSERT_EQ(player.state(), State::kPlaying);
  // Not exact, since MP3 stores whole frames and the encoder pads the tone.
  EXPECT_NEAR(player.currentLength(), kSongSeconds, 0.1);
  player.Pause();
  // The song's length in frames plus two to spare, all of them spent paused; the next song's load
  // then starts by itself.
  Step(static_cast<int>(player.currentLength() * 60) + 2);
  AwaitLoad(player);
  EXPECT_EQ(Playing(player), Song(player, 1)) << "pause keeps the advance";
}

TEST_F(MusicPlayer, PlayAgainKeepsOnlyTheLatestAdvance) {
  AddSongs({"a.mp3", "b.mp3"});
  game::MP3Manager& player = MakePlayer();
  player.Play();
  AwaitLoad(player);
  Step(30);  // half the song
  player.Play();
  AwaitLoad(player);
  // By now at least 70 frames have passed since the first start but only about 40 of the second.
  // Just an advance left over from the first start could have moved the index to 1.
  Step(40);  // past the end the first start would have had
  EXPECT_EQ(player.currentSong_index, 0) << "the first start's advance is gone";
  EXPECT_EQ(Playing(player), Song(player, 0));
}

TEST_F(MusicPlayer, RapidNextAndPreviousPlayOnlyTheLastChoice) {
  AddSongs({"a.mp3", "b.mp3", "c.mp3"});
  game::MP3Manager& player = MakePlayer();
  // The last choice loads fastest, so earlier loads finish after it and would take over.
  for (int i = 0; i < 3; ++i) EncodeTone(player.songs[static_cast<std::size_t>(i)], i == 0 ? 1.0f : 6.0f, 440);
  player.NextSong();
  player.NextSong();
  player.PreSong();
  player.NextSong();
  player.NextSong();  // index 0 → 1 → 2 → 1 → 2 → 0
  AwaitLoad(player);
  EXPECT_EQ(player.currentSong_index, 0);
  EXPECT_EQ(Playing(player), Song(player, 0));
  // Adds at least 200 ms of real time for the six-second files to finish decoding, while 40 frames
  // are too few for the chosen song to end and advance.
  for (int i = 0; i < 40; ++i) {  // well within the chosen file's second
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Playing(player), Song(player, 0)) << "no earlier load takes over when it finishes";
}

TEST_F(MusicPlayer, ACorruptFileIsSkipped) {
  AddSongs({"a.mp3", "c.mp3"});
  std::ofstream(folder / "b.mp3") << "this is not audio at all, only text in a file named like a song";
  game::MP3Manager& player = MakePlayer();
  int corrupt = 0;
  // Finds the broken file's place in the list, since it need not be second.
  for (int i = 0; i < 3; ++i) corrupt = Song(player, i) == "b.mp3" ? i : corrupt;
  // The entry before the broken one, wrapping: with `corrupt` at 0 this is 2, and NextSong then
  // lands on 0.
  player.currentSong_index = (corrupt + 2) % 3;
  player.NextSong();  // onto the corrupt file
  // A skipped file leads to another load, so a single wait may end between two of them; ten rounds
  // are ample for three files.
  for (int i = 0; i < 10 && player.state() != State::kPlaying; ++i) AwaitLoad(player);
  EXPECT_EQ(player.state(), State::kPlaying);
  EXPECT_EQ(player.currentSong_index, (corrupt + 1) % 3);
}

TEST_F(MusicPlayer, AFileOverTheSizeCapOrWithATagClaimingMoreThanItHoldsIsSkippedWithALine) {
  AddSongs({"a.mp3"});
  // Over 256 MB without taking room on the disk, and a tag claiming a megabyte in front of a song.
  std::ofstream(folder / "b.mp3", std::ios::binary) << std::ifstream(folder / "a.mp3", std::ios::binary).rdbuf();
  // One megabyte over the limit; the size is changed without writing the added bytes.
  fs::resize_file(folder / "b.mp3", 257ull * 1024 * 1024);
  {
    std::ofstream out(folder / "c.mp3", std::ios::binary);
    // An ID3v2 header keeps its size in four bytes of seven bits each, so 0x40 in the second means
    // 64 × 16,384 = 1,048,576 bytes, far more than a one-second song holds. The length of 10 is
    // passed because the text contains zero bytes, which would end it early.
    out.write("ID3\x04\x00\x00\x00\x40\x00\x00", 10);
    out << std::ifstream(folder / "a.mp3", std::ios::binary).rdbuf();
  }
  game::MP3Manager& player = MakePlayer();
  for (const char* bad : {"b.mp3", "c.mp3"}) {
    SCOPED_TRACE(bad);
    int index = 0;
    for (int i = 0; i < 3; ++i) index = Song(player, i) == bad ? i : index;
    player.currentSong_index = (index + 2) % 3;
    // A new capture for each file, so a line found below belongs to this refusal and not to the
    // other file's.
    platform::LogCapture log;
    player.NextSong();  // onto the refused file
    for (int i = 0; i < 10 && player.state() != State::kPlaying; ++i) AwaitLoad(player);
    EXPECT_EQ(player.state(), State::kPlaying);
    // Only the refused index is ruled out: two of the three files are bad, so the player may have
    // to skip both to reach "a.mp3".
    EXPECT_NE(player.currentSong_index, index);
    const auto& lines = log.entries();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const platform::LogEntry& e) {
      return e.text.find((folder / bad).string()) != std::string::npos && (e.text.find("limit") != std::string::npos || e.text.find("claims") != std::string::npos);
    }));
  }
}

TEST_F(MusicPlayer, TheTagsTitleAndArtistShowWhileTheSongPlays) {
  const fs::path raw = folder / "tag.raw";
  // 22,050 zero bytes are 11,025 samples of 16 bits, half a second of silence; only the tag
  // matters here.
  std::ofstream(raw, std::ios::binary) << std::string(22050, '\0');
  ASSERT_EQ(audio_testing::Run({"lame", "--silent", "-r", "-s", "22.05", "-m", "m", "--bitwidth", "16", "-b", "32", "--tt",
                                "Jalan Pantura", "--ta", "Orkes Melayu", raw.string(), (folder / "a.mp3").string()}),
            0);
  fs::remove(raw);
  game::MP3Manager& player = MakePlayer();
  // MakePlayer leaves this text unset, so it is attached before Play starts the load that fills
  // it.
  player.SongTag = engine.CreateGameObject("SongTag", &player.gameObject().transform())->AddComponent<platform::ui::Text>();
  player.Play();
  for (int i = 0; i < 10 && player.state() != State::kPlaying; ++i) AwaitLoad(player);
  EXPECT_EQ(player.SongTag->text, "Jalan Pantura - Orkes Melayu");
  // With no title the artist stands alone, without the separator.
  EXPECT_EQ(game::MP3Manager::TagLine({"", "Orkes Melayu"}), "Orkes Melayu");
}

TEST_F(MusicPlayer, AFolderOfOnlyBrokenFilesStopsAfterOnePass) {
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) std::ofstream(folder / name) << "not audio";
  game::MP3Manager& player = MakePlayer();
  player.Play();
  // Each failure moves on to the next file and the list wraps, so without a limit of one pass the
  // player would load these three forever.
  for (int i = 0; i < 10 && player.state() == State::kLoading; ++i) AwaitLoad(player);
  EXPECT_EQ(player.state(), State::kStopped);
  // Two seconds of frames, enough for a leftover advance to fire if stopping had not cleared it.
  Step(120);
  EXPECT_EQ(player.state(), State::kStopped) << "no advance spins on";
}

TEST_F(MusicPlayer, AnEmptyFolderPlaysNothing) {
  game::MP3Manager& player = MakePlayer();
  EXPECT_TRUE(player.songs.empty());
  // There is no index to move to, and wrapping by a list size of 0 would divide by zero, so both
  // calls must return without starting a load.
  player.NextSong();
  player.PreSong();
  Step(3);
  EXPECT_EQ(Playing(player), "");
  EXPECT_NE(player.state(), State::kPlaying);
}

TEST_F(MusicPlayer, AFolderRemovedWhilePlayingEndsThePlaying) {
  AddSongs({"a.mp3", "b.mp3"});
  game::MP3Manager& player = MakePlayer();
  player.Play();
  AwaitLoad(player);
  ASSERT_EQ(player.state(), State::kPlaying);
  fs::remove_all(folder);
  // The loaded song plays on without its file and ends after about 60 frames. The advance then
  // finds nothing it can load, and the player must stop instead of trying forever.
  Step(70);
  for (int i = 0; i < 10 && player.state() == State::kLoading; ++i) AwaitLoad(player);
  EXPECT_EQ(player.state(), State::kStopped);
}

TEST_F(MusicPlayer, StopDuringTheLoadStillPlaysTheFile) {
  AddSongs({"a.mp3"});
  game::MP3Manager& player = MakePlayer();
  player.Play();
  // Called before any frame has run, while the load is still pending: Stop does not cancel it, and
  // the song starts once it is ready.
  player.Stop();
  AwaitLoad(player);
  EXPECT_EQ(player.state(), State::kPlaying);
}

TEST(MusicFileAddress, SpecialCharactersAreEncoded) {
  // An unescaped # would begin a fragment and ? a query, cutting the path short. The slashes stay,
  // and the third one after "file:" is the path's own.
  EXPECT_EQ(game::MP3Manager::FileAddress("/music/a b#?.mp3"), "file:///music/a%20b%23%3F.mp3");
}

}  // namespace
