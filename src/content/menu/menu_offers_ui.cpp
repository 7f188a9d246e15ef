// The panels that open over the garage when a purchase or an offer cannot go ahead: the shop
// (not enough money: watch an ad for money), the connection warning (no ad to show) and the
// no-gift warning. Each closes with its own button.
#include <string>

#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "controls/snd_player.hpp"
#include "garage/menu_manager.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

struct Offer {
  GameObject* screen;
  GameObject* panel;
};

// A shaded screen with a message panel and a close button at `closeAt` from the panel's bottom.
Offer OfferPanel(platform::Engine& engine, GameObject* canvas, const char* name, const char* title, const char* message,
                 float closeAt = 0.0f) {
  GameObject* screen = Stretched(engine, name, canvas);
  Box(screen, kMenuShade);
  GameObject* panel = MenuPanel(engine, "Panel", screen, Vec2(600.0f, 300.0f), title);
  MenuText(engine, "Pesan", panel, Vec2(0.0f, 20.0f), Vec2(540.0f, 90.0f), message, 24);
  const platform::Ref<GameObject> shown = screen;
  const auto close = [shown] {
    game::SndPlayer::playClick();
    if (shown) shown->SetActive(false);
  };
  ButtonAt(engine, (std::string("Tutup") + name).c_str(), panel, Vec2(0.5f, 0.0f), Vec2(closeAt, 50.0f), Vec2(200.0f, 56.0f),
           "Close", close, kMenuGrey);
  KeyScope(screen, close);
  return {screen, panel};
}

}  // namespace

void BuildOfferPanels(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = MenuCanvas(engine, "CanvasPopup", 5);
  const Offer shop = OfferPanel(engine, canvas, "Shop", "Not enough money",
                                "Drive a few more routes, or watch a short video for 1,000.", -120.0f);
  MenuButton(engine, menu, "ShopFreeMoney", shop.panel, Vec2(0.5f, 0.0f), Vec2(120.0f, 50.0f), Vec2(200.0f, 56.0f),
             "Watch: +1,000", &game::MenuManager::FreeMoney, kMenuGreen);
  const Offer warning = OfferPanel(engine, canvas, "WarningConnection", "No connection",
                                   "No video is available right now. Please try again later.");
  const Offer no_gift = OfferPanel(engine, canvas, "warningPanel", "No gifts left", "There are no gifts left for now.");
  for (const Offer& offer : {shop, warning, no_gift}) offer.screen->SetActive(false);
  menu.Shop = shop.screen;
  menu.WarningConnection = warning.screen;
  menu.warningPanel = no_gift.screen;
}

}  // namespace content
