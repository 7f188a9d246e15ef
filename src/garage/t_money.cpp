/*
 * Keeps a text in step with the stored money and lets the kit shop pay from it. The store is the
 * source of truth: totalMoney is just the amount last shown, and Update compares the two to notice
 * changes made elsewhere. Payments go through Keuangan, then refresh the text at once.
 */
#include "garage/t_money.hpp"

#include <cstdint>
#include <string>

#include "drive/keuangan.hpp"
#include "drive/number_format.hpp"
#include "garage/menu_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

using platform::PlayerPrefs;

void T_Money::Start() {
  if (!audioSource) audioSource = gameObject().GetComponent<platform::AudioSource>();
  totalMoney = GetMoney();
  UpdateDisplay();
}

void T_Money::Update() {
  if (GetMoney() != totalMoney) UpdateDisplay();
}

void T_Money::UpdateDisplay() {
  totalMoney = GetMoney();
  const std::string shown = totalMoney >= 51 ? FormatN0(totalMoney) : std::to_string(totalMoney);
  if (platform::ui::Text* text = totalMoneyText.get()) text->text = shown + " $";
}

int T_Money::GetMoney() const { return PlayerPrefs::GetInt("Currency"); }

// The sum is made in 64 bits before it is cut to range: 2,000,000,000 plus 500,000,000 would
// overflow an int.
void T_Money::ChangeMoney(int value) {
  // Through the money holder, which keeps the sum within the range of the store.
  Keuangan::currency = Keuangan::Saturated(static_cast<std::int64_t>(GetMoney()) + value);
  Keuangan::SaveCurrency();
  UpdateDisplay();
}

void T_Money::ShowOffer() {
  // The menu's panel is looked up on first need and then kept for later offers.
  if (!showOfferWindow) {
    if (const MenuManager* menu = engine().FindObjectOfType<MenuManager>()) showOfferWindow = menu->Shop;
  }
  if (platform::GameObject* offer = showOfferWindow.get()) offer->SetActive(true);
}

void T_Money::PlayAudio(int id) {
  platform::AudioSource* source = audioSource.get();
  const auto& clip = id != 0 ? errorClip : buyClip;
  if (source && clip) source->PlayOneShot(clip);
}

}  // namespace game
