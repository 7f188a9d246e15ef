#pragma once

#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// The money display of the body-kit tabs, and the purse the kit shop pays from: the stored
/// money ("Currency"), the offer panel for when it is short, and the buy and error sounds.
class T_Money : public platform::Behaviour {
 public:
  int totalMoney = 0;
  platform::Ref<platform::ui::Text> totalMoneyText;
  /// Opened when the money does not cover a price.
  platform::Ref<platform::GameObject> showOfferWindow;
  platform::Ref<platform::AudioSource> audioSource;
  std::shared_ptr<const platform::AudioClip> buyClip;
  std::shared_ptr<const platform::AudioClip> errorClip;

  /// Takes the sound source of its object and shows the money.
  void Start() override;
  /// Follows the stored money when something else (a livery, a reward) changed it.
  void Update() override;
  /// Shows the stored money: grouped by thousands from 51 on, followed by " $".
  void UpdateDisplay();
  /// The stored money.
  int GetMoney() const;
  /// Adds `value` (negative to pay) to the stored money and shows it.
  void ChangeMoney(int value);
  /// Opens the offer panel (the menu's shop when none was set).
  void ShowOffer();
  /// The error sound when `id` is non-zero, else the buy sound.
  void PlayAudio(int id);
};

}  // namespace game
