// The daily gift at the top left of the garage: the gift button with its count (the counting
// GiftManager), the gift panel (take the gift as a short video for money, or keep it for
// later), and the countdown to the next gifts once both are spent. The privacy panel over
// everything until the player accepts the policy.
#include <memory>

#include "ads/gdpr.hpp"
#include "content/menu/menu_screens.hpp"
#include "content/menu/menu_style.hpp"
#include "content/modal_ui.hpp"
#include "garage/gift_manager.hpp"
#include "garage/menu_manager.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace content {
namespace {

using platform::GameObject;
using platform::Vec2;

// Drives the menu's countdown from the counting gift button: with both gifts spent the
// countdown runs and shows; when it ends the gifts are back. A countdown stored by an earlier
// visit carries on.
class GiftCountdown : public platform::Behaviour {
 public:
  platform::Ref<game::MenuManager> menu;
  platform::Ref<game::GiftManager> gift;
  platform::Ref<platform::GameObject> clock;

 private:
  int lastGifts_ = game::GiftManager::kMaxGifts;

 public:

  void Start() override {
    if (platform::PlayerPrefs::HasKey("TargetTime") && gift) gift->counter = 0;
    if (gift) {
      gift->start();
      if (gift->giftButton) gift->giftButton->SetActive(gift->counter > 0);
    }
  }
  void Update() override {
    game::MenuManager* m = menu.get();
    game::GiftManager* g = gift.get();
    if (!m || !g) return;
    // Only changes of the gift count steer the menu's count, which keeps its own value otherwise.
    if (g->counter != lastGifts_) {
      if (g->counter == 0) {
        m->counter = 0;
      } else if (lastGifts_ == 0 && m->counter == 0) {
        // A gift given back (Later on the panel) ends the countdown: gifts are left again.
        m->counter = game::GiftManager::kMaxGifts;
        platform::PlayerPrefs::DeleteKey("TargetTime");
      }
      lastGifts_ = g->counter;
    }
    const bool counting = m->counter == 0;
    m->getSecondsLeft();
    if (counting && m->counter != 0) {
      g->counter = game::GiftManager::kMaxGifts;
      lastGifts_ = g->counter;
      g->start();
      if (g->giftButton) g->giftButton->SetActive(true);
    }
    if (clock) clock->SetActive(m->counter == 0);
  }
};

}  // namespace

void BuildGiftPanels(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* garage = menu.CanvasGarage.get();
  auto* gift = garage->AddComponent<game::GiftManager>();

  // Under the money, in the garage's safe area; shown while gifts are left.
  platform::Transform* area = garage->transform().Find("SafeArea");
  GameObject* corner = area ? &area->gameObject() : garage;
  GameObject* button = ButtonAt(engine, "giftButton", corner, Vec2(0.0f, 1.0f), Vec2(56.0f, -136.0f), Vec2(100.0f, 80.0f), "Gift",
                                [ref = platform::Ref<game::GiftManager>(gift)] {
                                  if (game::GiftManager* g = ref.get()) g->TombolGift();
                                },
                                kMenuAccent);
  GameObject* badge = Control(engine, "Badge", button, Vec2(1.0f, 1.0f), Vec2(-6.0f, -6.0f), Vec2(30.0f, 30.0f));
  Box(badge, platform::Color(0.78f, 0.12f, 0.12f, 1.0f))->raycastTarget = false;
  gift->giftNumber = Label(engine, badge, "giftNumber", "2", 18, kUiWhite);
  View(button, "Gift");
  gift->giftButton = button;
  menu.giftButton = button;
  menu.giftNumber = gift->giftNumber;

  GameObject* clock = Control(engine, "GiftClock", corner, Vec2(0.0f, 1.0f), Vec2(196.0f, -136.0f), Vec2(160.0f, 56.0f));
  Box(clock, kMenuPanel);
  LabelAt(engine, "Label", clock, Vec2(0.0f, 1.0f), Vec2(80.0f, -12.0f), Vec2(150.0f, 20.0f), "Next gifts in", 15);
  menu.tampilJam = LabelAt(engine, "tampilJam", clock, Vec2(0.0f, 0.0f), Vec2(80.0f, 18.0f), Vec2(150.0f, 32.0f), "30:00", 28);
  clock->SetActive(false);

  GameObject* canvas = MenuCanvas(engine, "CanvasGift", 6);
  const ModalParts panel = ModalScreen(engine, "giftPanel", canvas, Vec2(600.0f, 300.0f), "Daily gift");
  MenuText(engine, "Pesan", panel.panel, Vec2(0.0f, 20.0f), Vec2(560.0f, 90.0f),
           "Watch a short video and take 1,000 as a gift.", 24);
  const platform::Ref<game::GiftManager> counting = gift;
  const platform::Ref<game::MenuManager> target = &menu;
  const platform::Ref<GameObject> shown = panel.screen;
  const auto later = [counting] {
    if (game::GiftManager* g = counting.get()) g->TombolCancelGift();
  };
  ButtonAt(engine, "TombolCancelGift", panel.panel, Vec2(0.5f, 0.0f), Vec2(-130.0f, 50.0f), Vec2(220.0f, kTouchMin), "Later", later,
           kMenuGrey);
  ButtonAt(engine, "TombolAmbilGift", panel.panel, Vec2(0.5f, 0.0f), Vec2(130.0f, 50.0f), Vec2(220.0f, kTouchMin), "Take gift",
           [target, shown] {
             // The gift stays spent: the panel closes without giving it back.
             if (GameObject* s = shown.get()) s->SetActive(false);
             if (game::MenuManager* m = target.get()) m->FreeMoney();
           },
           kMenuGreen);
  panel.screen->GetComponent<platform::ui::FocusScope>()->onCancel = later;
  gift->giftPanel = panel.screen;
  menu.giftPanel = panel.screen;

  auto* countdown = garage->AddComponent<GiftCountdown>();
  countdown->menu = &menu;
  countdown->gift = gift;
  countdown->clock = clock;
}

void BuildPrivacyPanel(platform::Engine& engine, game::MenuManager& menu) {
  GameObject* canvas = MenuCanvas(engine, "CanvasPrivacy", 7);
  auto* gdpr = canvas->AddComponent<game::GDPR>();
  const ModalParts panel = ModalScreen(engine, "PanelPrivacy", canvas, Vec2(720.0f, 340.0f), "Your privacy");
  MenuText(engine, "Pesan", panel.panel, Vec2(0.0f, 30.0f), Vec2(660.0f, 120.0f),
           "We use your data to show ads and improve the game. Please read and accept our privacy policy.", 22);
  const platform::Ref<game::GDPR> ref = gdpr;
  GameObject* accept = ButtonAt(engine, "AcceptPrivacyPolicy", panel.panel, Vec2(0.5f, 0.0f), Vec2(150.0f, 56.0f),
                                Vec2(240.0f, kTouchMin), "Accept", [ref] {
                                  if (game::GDPR* g = ref.get()) g->AcceptPrivacyPolicy();
                                },
                                kMenuGreen);
  ButtonAt(engine, "TombolPrivacyPolicy", panel.panel, Vec2(0.5f, 0.0f), Vec2(-150.0f, 56.0f), Vec2(240.0f, kTouchMin),
           "Privacy policy", [ref] {
             if (game::GDPR* g = ref.get()) g->TombolPrivacyPolicy();
           },
           kMenuGrey);
  auto* scope = panel.screen->GetComponent<platform::ui::FocusScope>();
  scope->firstFocus = {accept->GetComponent<platform::ui::Button>()};
  gdpr->PanelPrivacy = panel.screen;
  gdpr->WarningBrowser = menu.WarningBrowser;
  menu.gDPR = gdpr;
}

}  // namespace content
