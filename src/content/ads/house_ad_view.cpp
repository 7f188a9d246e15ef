/*
 * Builds the ad screen once, hidden, and reuses it for each ad by filling in its widgets and
 * switching it on and off. StartHouseAds wires the widgets into a HouseAdView and gives that view
 * to the network as its screen. The view passes frame time to the network and shows the state it
 * is handed; the close button and the cancel action go to the network, not to the view.
 */
#include "content/ads/house_ad_view.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "content/ads/house_ad_posters.hpp"
#include "content/ui_builder.hpp"
#include "controls/snd_player.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/modal.hpp"

namespace content {
namespace {

using platform::AdFormat;
using platform::GameObject;
using platform::Vec2;

const platform::Color kAdBackdrop(0.02f, 0.02f, 0.03f, 1.0f);
const platform::Color kAdBand(0.0f, 0.0f, 0.0f, 0.55f);
const platform::Color kAdAccent(0.98f, 0.66f, 0.10f, 1.0f);
const platform::Color kAdClose(0.25f, 0.27f, 0.30f, 1.0f);

const char* KindOf(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Advertisement";
    case AdFormat::Rewarded: return "Rewarded video";
    case AdFormat::RewardedInterstitial: return "Rewarded video: unlimited fuel";
    case AdFormat::AppOpen: return "Advertisement";
  }
  // Reached only by a value outside the four formats above.
  return "Advertisement";
}

}  // namespace

void HouseAdView::Update() {
  // Unscaled time keeps the countdown moving while the ad itself holds the game still.
  if (network) network->Tick(engine().time().unscaledDeltaTime);
}

void HouseAdView::OnDestroy() {
  // The network is shared and can outlive this view, so it must not keep a pointer to it.
  if (network) network->SetScreen(nullptr);
}

void HouseAdView::Open(const platform::HouseAdShowing& showing) {
  if (poster) poster->sprite = showing.creative.sprite;
  if (title) title->text = showing.creative.title;
  if (caption) caption->text = showing.creative.caption;
  if (kind) kind->text = KindOf(showing.format);
  if (GameObject* shown = screen.get()) {
    // An ad that counts down holds the game still, as a phone does under a full-screen ad.
    if (auto* modal = shown->GetComponent<platform::ui::Modal>()) modal->pausesGame = showing.countdown > 0.0f;
    shown->SetActive(true);
  }
  // Replaces the countdown, bar and button state left from the last ad.
  Refresh(showing);
}

void HouseAdView::Refresh(const platform::HouseAdShowing& showing) {
  const int left = showing.secondsLeft();
  if (countdown) {
    // A rewarded ad goes by the earned flag, not by the seconds left; the others show nothing once
    // the count reaches 0.
    if (showing.rewarded) {
      countdown->text = showing.earned ? std::string("Reward earned") : fmt::format("Reward in {} s", left);
    } else {
      countdown->text = left > 0 ? fmt::format("Close in {} s", left) : std::string();
    }
  }
  // 2 s into a countdown of 5 fills 0.4 of the bar; an ad without a countdown shows it full, which
  // also avoids dividing by zero.
  if (progress) progress->SetFillAmount(showing.countdown > 0.0f ? std::min(1.0f, showing.elapsed / showing.countdown) : 1.0f);
  if (close) close->SetInteractable(showing.canClose);
  // The label depends on the reward alone, whether or not the button can be pressed yet.
  if (closeText) closeText->text = showing.rewarded && !showing.earned ? "Skip (no reward)" : "Close";
}

void HouseAdView::Close() {
  if (GameObject* shown = screen.get()) shown->SetActive(false);
}

HouseAdView* StartHouseAds(platform::Engine& engine, std::shared_ptr<platform::HouseAdNetwork> network) {
  RegisterHouseAdPosters(engine);
  GameObject* root = engine.CreateGameObject("HouseAds");
  engine.DontDestroyOnLoad(root);
  // Over everything the scenes draw.
  root->AddComponent<platform::ui::Canvas>()->sortingOrder = 100;

  // The screen is a child of the object that carries the view, so hiding it leaves the view
  // running and the network's time passing.
  GameObject* shown = Stretched(engine, "IklanLayar", root);
  Box(shown, kAdBackdrop);  // takes every touch meant for the game under it
  GameObject* picture = Control(engine, "Poster", shown, Vec2(0.5f), Vec2(0.0f, 20.0f), Vec2(1120.0f, 630.0f));
  auto* poster = Box(picture, platform::Color(1.0f));
  poster->raycastTarget = false;

  GameObject* band = Control(engine, "Judul", shown, Vec2(0.5f, 0.0f), Vec2(0.0f, 95.0f), Vec2(1120.0f, 130.0f));
  Box(band, kAdBand)->raycastTarget = false;
  auto* title = Label(engine, Control(engine, "Title", band, Vec2(0.5f, 1.0f), Vec2(0.0f, -40.0f), Vec2(1080.0f, 60.0f)), "Text",
                      "", 44, kUiWhite);
  auto* caption = Label(engine, Control(engine, "Caption", band, Vec2(0.5f, 0.0f), Vec2(0.0f, 32.0f), Vec2(1080.0f, 40.0f)),
                        "Text", "", 26, kAdAccent);

  auto* kind = LabelAt(engine, "Jenis", shown, Vec2(0.0f, 1.0f), Vec2(230.0f, -36.0f), Vec2(420.0f, 44.0f), "", 24);
  auto* countdown = Label(engine, Control(engine, "Hitung", shown, Vec2(0.5f, 1.0f), Vec2(0.0f, -36.0f), Vec2(400.0f, 44.0f)),
                          "Text", "", 30, kAdAccent);
  GameObject* bar = Control(engine, "Progres", shown, Vec2(0.5f, 1.0f), Vec2(0.0f, -70.0f), Vec2(400.0f, 8.0f));
  auto* progress = Box(bar, kAdAccent);
  progress->raycastTarget = false;
  progress->fillMethod = platform::ui::FillMethod::kHorizontal;

  // A weak pointer keeps the button and cancel handlers from holding the network alive; once it is
  // gone, a press only makes the click sound.
  const std::weak_ptr<platform::HouseAdNetwork> weak = network;
  const auto press_close = [weak] {
    game::SndPlayer::playClick();
    if (const auto n = weak.lock()) n->CloseShowing();
  };
  GameObject* button = ButtonAt(engine, "TutupIklan", shown, Vec2(1.0f, 1.0f), Vec2(-130.0f, -40.0f), Vec2(220.0f, 56.0f), "Close",
                                press_close, kAdClose);
  shown->AddComponent<platform::ui::Modal>();
  auto* scope = shown->AddComponent<platform::ui::FocusScope>();
  scope->firstFocus = {button->GetComponent<platform::ui::Button>()};
  // Cancel shares the button's handler, so both ask the network to close the showing and neither
  // hides the screen directly.
  scope->onCancel = press_close;
  shown->SetActive(false);

  auto* view = root->AddComponent<HouseAdView>();
  // Without this, a pausing ad would stop the updates that run its own countdown.
  view->runWhilePaused = true;
  view->network = network;
  view->screen = shown;
  view->poster = poster;
  view->title = title;
  view->caption = caption;
  view->kind = kind;
  view->countdown = countdown;
  view->progress = progress;
  view->close = button->GetComponent<platform::ui::Button>();
  // Relies on the label being the button's first child; anything put before it would break this
  // lookup.
  view->closeText = button->transform().GetChild(0)->gameObject().GetComponent<platform::ui::Text>();
  // Comes after the wiring, so an ad opened through the view finds its widgets in place.
  network->SetScreen(view);
  return view;
}

}  // namespace content
