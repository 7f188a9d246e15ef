#pragma once

// The warning that the player's progress is not being saved: shown once, over the menu or a drive,
// when the profile store stops storing changes (a read-only or full disk, another copy of the game
// holding the profile, a profile file that could not be opened). It shows again only after saving
// has worked in between.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/prefs/profile_backend.hpp"
#include "platform/ui/text.hpp"

namespace content {

class SaveNotice : public platform::Behaviour {
 public:
  /// The hidden warning it shows, and the line of it that says why.
  platform::Ref<platform::GameObject> warning;
  platform::Ref<platform::ui::Text> message;

  void Update() override;

  /// What the warning says for the store's answer to Saving(); empty while changes are saved.
  static const char* MessageFor(platform::ProfileAccess saving);
};

/// A hidden warning "WarningSave" on `canvas` and the notice that shows it; `pausesGame` as for
/// the scene's other warnings.
void BuildSaveNotice(platform::Engine& engine, platform::GameObject* canvas, bool pausesGame);

}  // namespace content
