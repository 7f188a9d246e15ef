/*
 * Works out the missing money and writes it to the label.
 */
#include "content/shortfall_text.hpp"

#include <string>

#include "drive/number_format.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace content {

std::string ShortfallText::For(long long price, long long balance) {
  const long long missing = price - balance;
  if (missing <= 0) return "Not enough money";
  return "Not enough money: " + game::FormatN0(missing) + " more needed";
}

void ShortfallText::Refresh() {
  platform::ui::Text* label = text.get();
  if (!label) return;
  // Without a price function the price counts as 0, giving the plain message unless the balance is
  // negative.
  label->text = For(price ? price() : 0, platform::PlayerPrefs::GetInt("Currency"));
}

}  // namespace content
