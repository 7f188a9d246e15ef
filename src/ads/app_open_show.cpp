#include "ads/app_open_show.hpp"

#include "ads/app_open_ad_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void AppOpenShow::Awake() {
  if (firstOpen) AppOpenAdManager::Instance().LoadAd(engine().time().unscaledTime);
  if (AppOpenShow* surviving = instance.get(); surviving && surviving != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void AppOpenShow::Start() { StartRoutine(ScreenFadeOut(1.5f)); }

platform::Routine AppOpenShow::ScreenFadeOut(float speed) {
  if (!firstOpen) co_return;
  co_await platform::Seconds{kAdDelaySeconds};
  // The very first launch shows none; it only notes that the game has been opened. The ad
  // shows over the splash: a player who has already left the first menu (and its splash) is
  // not stopped by it.
  if (platform::PlayerPrefs::GetInt("IsFirst") != 0) {
    if (SplashScreen) AppOpenAdManager::Instance().ShowAdIfAvailable(engine().time().unscaledTime);
  } else {
    platform::PlayerPrefs::SetInt("IsFirst", 1);
  }
  co_await platform::Seconds{kFadeDelaySeconds};
  if (platform::ui::Image* image = SplashScreen.get()) {
    platform::Color color = image->color;
    while (color.a > 0.0f) {
      color.a -= engine().time().deltaTime * speed;
      image->color = color;
      if (splashGroup) splashGroup->SetAlpha(color.a);
      co_await platform::NextFrame{};
    }
    firstOpen = false;
    // Faded out, it takes no more drawing.
    image->gameObject().SetActive(false);
  }
  firstOpen = false;
}

void SplashScreen::Update() {
  platform::Transform& t = transform();
  t.SetLocalScale(platform::math::MoveTowards(t.localScale(), targetScale, transitionSpeed * engine().time().deltaTime));
}

}  // namespace game
