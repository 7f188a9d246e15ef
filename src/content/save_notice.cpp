#include "content/save_notice.hpp"

#include "content/modal_ui.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace content {
namespace {

// Whether the player was told since changes were last saved; the profile lives for the process,
// so the notice does too, across the scenes.
bool told = false;

}  // namespace

void SaveNotice::Update() {
  const platform::ProfileAccess saving = platform::PlayerPrefs::Current().Saving();
  if (saving == platform::ProfileAccess::ReadWrite) {
    told = false;
    return;
  }
  platform::GameObject* shown = warning.get();
  if (told || shown == nullptr) return;
  told = true;
  if (platform::ui::Text* line = message.get()) line->text = MessageFor(saving);
  shown->SetActive(true);
}

const char* SaveNotice::MessageFor(platform::ProfileAccess saving) {
  switch (saving) {
    case platform::ProfileAccess::ReadWrite:
      return "";
    case platform::ProfileAccess::MemoryOnly:
      return "The saved game could not be opened: nothing you do now is saved.";
    case platform::ProfileAccess::ReadOnly:
      return "Your progress is here, but the disk is read-only or full. The game keeps trying to save.";
    case platform::ProfileAccess::InUse:
      return "Another copy of the game has this profile open: nothing you do in this one is saved.";
  }
  return "";
}

void BuildSaveNotice(platform::Engine& engine, platform::GameObject* canvas, bool pausesGame) {
  // A placeholder line, so that the warning has one; the notice fills in the reason.
  const ModalParts parts = WarningModal(engine, "WarningSave", canvas, "Progress cannot be saved", " ", pausesGame);
  platform::Transform* line = parts.panel->transform().Find("Pesan/Text");
  auto* notice = engine.CreateGameObject("SaveNotice")->AddComponent<SaveNotice>();
  notice->warning = parts.screen;
  if (line != nullptr) notice->message = line->gameObject().GetComponent<platform::ui::Text>();
}

}  // namespace content
