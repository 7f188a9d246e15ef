/*
 * Builds the drive's music player: a foldable panel of labels and buttons on the HUD, with the
 * player component, its audio source and its key polling on the panel's parent object. Buttons and
 * keys both end in calls on the same MP3Manager, which is given the panel's labels to fill, while
 * its state is polled each frame for the status text. Because the parent stays active and only the
 * panel is folded, keys and playback do not depend on the panel being visible. The folder button
 * runs the function returned by the music browser's builder, which needs the finished player.
 */
#include "content/play/play_music_ui.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/play/music_browser_ui.hpp"
#include "content/ui_builder.hpp"
#include "music/browser_mp3.hpp"
#include "platform/services/file_picker.hpp"
#include "music/mp3_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

const platform::Color kMusicPanel(0.05f, 0.07f, 0.10f, 0.82f);
const platform::Color kMusicButton(0.22f, 0.26f, 0.32f, 0.92f);

const char* StateName(game::MP3Manager::State state) {
  switch (state) {
    case game::MP3Manager::State::kLoading: return "Loading";
    case game::MP3Manager::State::kPlaying: return "Playing";
    case game::MP3Manager::State::kPaused: return "Paused";
    case game::MP3Manager::State::kStopped: return "Stopped";
    // Idle leaves the switch for the empty string below, so the status label is blank. With no
    // default case, a compiler can warn when a new state is not handled.
    case game::MP3Manager::State::kIdle: break;
  }
  return "";
}

// The player's keys, and the player's state shown on the panel (bindings "MusicPlay", "MusicPause", "MusicStop", "MusicNext", "MusicPrevious").
class MusicKeys : public platform::Behaviour {
 public:
  platform::Ref<game::MP3Manager> player;
  platform::Ref<platform::ui::Text> status;
  void Update() override {
    game::MP3Manager* p = player.get();
    if (!p) return;
    // The state is read before the keys, so a change made by a key press below reaches the label
    // on the next update at the earliest.
    if (status) status->text = StateName(p->state());
    const platform::Input& input = platform::Input::Current();
    if (input.GetButtonDown("MusicPlay")) p->Play();
    if (input.GetButtonDown("MusicPause")) p->Pause();
    if (input.GetButtonDown("MusicStop")) p->Stop();
    if (input.GetButtonDown("MusicNext")) p->NextSong();
    if (input.GetButtonDown("MusicPrevious")) p->PreSong();
  }
};

}  // namespace

void BuildPlayMusic(platform::Engine& engine, GameObject* canvas, GameObject* topBar) {
  // The player object stays active while the panel is folded, so the music plays on. Unfolded,
  // the panel sits at the bottom middle over the context buttons, clear of wheel and pedals.
  GameObject* root = Control(engine, "MusicPlayer", canvas, Vec2(0.5f, 0.0f), Vec2(0.0f, 271.0f), Vec2(540.0f, 170.0f));
  // The root stays inactive while its components and labels are wired, and is switched on only at
  // the end of the build.
  root->SetActive(false);
  root->AddComponent<game::BrowserMP3>();
  auto* source = root->AddComponent<platform::AudioSource>();
  auto* player = root->AddComponent<game::MP3Manager>();
  player->audioSource = source;

  GameObject* panel = View(Stretched(engine, "PanelMusic", root), "Music");
  Box(panel, kMusicPanel);
  player->FileName = LabelAt(engine, "FileName", panel, Vec2(0.0f, 1.0f), Vec2(190.0f, -20.0f), Vec2(360.0f, 30.0f), "No song", 22);
  player->FileDir = LabelAt(engine, "FileDir", panel, Vec2(0.0f, 1.0f), Vec2(190.0f, -46.0f), Vec2(360.0f, 18.0f), "", 13);
  player->FileDir->text = platform::FilePicker::MusicFolder().string();
  player->FilePath = LabelAt(engine, "FilePath", panel, Vec2(0.0f, 1.0f), Vec2(190.0f, -66.0f), Vec2(360.0f, 18.0f), "", 11);
  const platform::Ref<game::MP3Manager> ref = player;
  struct Key {
    const char* name;
    const char* caption;
    void (game::MP3Manager::*handler)();
  };
  const Key keys[] = {{"TombolPreSong", "|<", &game::MP3Manager::PreSong}, {"TombolPlayMusic", "Play", &game::MP3Manager::Play},
                      {"TombolPauseMusic", "||", &game::MP3Manager::Pause}, {"TombolStopMusic", "Stop", &game::MP3Manager::Stop},
                      {"TombolNextSong", ">|", &game::MP3Manager::NextSong}};
  float x = 50.0f;
  for (const Key& key : keys) {
    ButtonAt(engine, key.name, panel, Vec2(0.0f, 0.0f), Vec2(x, 46.0f), Vec2(80.0f, 80.0f), key.caption,
             [ref, handler = key.handler] {
               if (game::MP3Manager* p = ref.get()) (p->*handler)();
             },
             kMusicButton);
    // Each button is 80 wide, so a step of 86 leaves gaps of 6: the centres run 50, 136, 222, 308,
    // 394.
    x += 86.0f;
  }
  auto* keys_ = root->AddComponent<MusicKeys>();
  keys_->player = player;
  keys_->status = LabelAt(engine, "StatusMusic", panel, Vec2(1.0f, 1.0f), Vec2(-45.0f, -20.0f), Vec2(80.0f, 20.0f), "", 14);
  player->SongTag = LabelAt(engine, "SongTag", panel, Vec2(1.0f, 1.0f), Vec2(-85.0f, -56.0f), Vec2(160.0f, 18.0f), "", 12);
  // The folder button opens the desktop's dialog, or the in-game browser over the HUD.
  GameObject* popups = engine.CreateGameObject("CanvasFolderBrowser");
  // Order 6 lies below the loading screen (10), the popups (12) and the pause canvas (15).
  popups->AddComponent<platform::ui::Canvas>()->sortingOrder = 6;
  const std::function<void()> browse = BuildMusicBrowser(engine, popups, *player);
  ButtonAt(engine, "TombolFolderMusic", panel, Vec2(1.0f, 0.0f), Vec2(-55.0f, 46.0f), Vec2(90.0f, 80.0f), "Folder", browse,
           kMusicButton);
  // Fold the panel before activating the root, so the drive starts with it closed.
  panel->SetActive(false);
  root->SetActive(true);

  // The fold button is the first of the top bar's buttons on the right.
  const platform::Ref<GameObject> folding = panel;
  // The button sits in the top bar, outside the panel it toggles, so it can still be pressed when
  // the panel is folded.
  ButtonAt(engine, "TombolMusic", topBar, Vec2(1.0f, 0.5f), Vec2(-578.0f, 0.0f), Vec2(100.0f, 80.0f), "Music", [folding] {
    if (GameObject* p = folding.get()) p->SetActive(!p->activeSelf());
  }, kMusicButton);
}

}  // namespace content
