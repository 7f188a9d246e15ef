// The popups that open over the garage when a purchase, an offer or a link cannot go ahead:
// the shop (not enough money, and how much is missing: watch an ad for money), the connection
// warning (no ad to show), the no-gift warning and the browser warning. Each is a modal; the
// warnings close with OK, Return, Escape or by themselves after a few seconds.
#include <string>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/modal_ui.hpp"
#include "content/save_notice.hpp"
#include "content/shortfall_text.hpp"
#include "controls/snd_player.hpp"
#include "garage/menu_manager.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

}  // namespace

void BuildOfferPanels(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = MenuCanvas(engine, "CanvasPopup", 5);
  const platform::Ref<game::MenuManager> target = &menu;

  const ModalParts shop = ModalScreen(engine, "Shop", canvas, Vec2(640.0f, 300.0f), "Not enough money");
  MenuText(engine, "Pesan", shop.panel, Vec2(0.0f, 20.0f), Vec2(580.0f, 90.0f),
           "Drive a few more routes, or watch a short video for 1,000.", 24);
  auto* shortfall = shop.screen->AddComponent<ShortfallText>();
  shortfall->text = shop.heading;
  // What the refused purchase cost: the vehicle on the stand.
  shortfall->price = [target]() -> long long {
    const game::MenuManager* m = target.get();
    if (!m || m->ID < 0 || static_cast<std::size_t>(m->ID) >= m->Values.size()) return 0;
    return m->Values[static_cast<std::size_t>(m->ID)];
  };
  const platform::Ref<platform::ui::Modal> shop_modal = shop.modal;
  const auto close_shop = [shop_modal] {
    game::SndPlayer::playClick();
    if (platform::ui::Modal* m = shop_modal.get()) m->Close();
  };
  ButtonAt(engine, "TutupShop", shop.panel, Vec2(0.5f, 0.0f), Vec2(-120.0f, 50.0f), Vec2(200.0f, kTouchMin), "Close", close_shop, kMenuGrey);
  MenuButton(engine, menu, "ShopFreeMoney", shop.panel, Vec2(0.5f, 0.0f), Vec2(120.0f, 50.0f), Vec2(200.0f, kTouchMin),
             "Watch: +1,000", &game::MenuManager::FreeMoney, kMenuGreen);
  shop.screen->GetComponent<platform::ui::FocusScope>()->onCancel = close_shop;

  menu.Shop = shop.screen;
  menu.WarningConnection = WarningModal(engine, "WarningConnection", canvas, "No connection",
                                        "No video is available right now. Please try again later.", false)
                               .screen;
  menu.warningPanel = WarningModal(engine, "warningPanel", canvas, "No gifts left", "There are no gifts left for now.", false).screen;
  menu.WarningBrowser = WarningModal(engine, "WarningBrowser", canvas, "Could not open the browser", "", false).screen;
  BuildSaveNotice(engine, canvas, false);
}

}  // namespace content
