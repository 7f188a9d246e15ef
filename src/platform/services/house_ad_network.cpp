/*
 * Runs ads as a small state machine driven by frame time. The network and its ads share one State:
 * an ad's Load puts it on the loading list, Tick finishes it, and Show hands it to State::Present,
 * which fills the single showing record. Game handlers are not called directly; their events are
 * queued in State::due and run at the end of Tick. The State holds the ad on the screen strongly
 * while ads hold the State weakly, so an ad kept past its network does nothing when asked to load
 * or show.
 */
#include "platform/services/house_ad_network.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/log.hpp"

namespace platform {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
    case AdFormat::AppOpen: return "app_open";
  }
  return "unknown";
}

AdRequest& AdRequest::AddKeyword(std::string keyword) {
  if (!keyword.empty()) keywords.push_back(std::move(keyword));
  return *this;
}

int HouseAdShowing::secondsLeft() const {
  const float left = countdown - elapsed;
  return left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
}

namespace {

constexpr double kRewardAmount = 1.0;
constexpr const char* kRewardType = "Reward";
constexpr double kPaidValue = 0.01;

bool Rewarded(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

}  // namespace

class HouseAd;

struct HouseAdNetwork::State {
  HouseAdSettings settings;
  std::vector<HouseAdCreative> creatives;
  HouseAdScreen* screen = nullptr;
  double clock = 0.0;
  std::uint64_t shows = 0;
  // Ads loading, with the clock value at which they are done.
  std::vector<std::pair<std::weak_ptr<HouseAd>, double>> loading;
  // Owning pointer: an ad whose caller let go of it stays alive until it closes. Null means the
  // screen is free, and `showing` then holds stale data.
  std::shared_ptr<HouseAd> showingAd;
  HouseAdShowing showing;
  // Events waiting for the next Tick, in the order they happened.
  std::vector<std::function<void()>> due;

  void Post(std::function<void()> event) { due.push_back(std::move(event)); }
  void Present(const std::shared_ptr<HouseAd>& ad);
  void Close();
};

class HouseAd : public Ad, public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(std::weak_ptr<HouseAdNetwork::State> network, AdFormat format, std::string unitId)
      : network_(std::move(network)), format_(format), unit_(std::move(unitId)) {}

  AdFormat format() const override { return format_; }
  bool IsLoaded() const override { return loaded_; }

  void Load(const AdRequest& /*request*/) override {
    const auto network = network_.lock();
    // One ad object shows at most once: after Show, shown_ blocks further loads. A failed load
    // leaves all three flags false, so Load may be tried again.
    if (!network || loading_ || loaded_ || shown_) return;
    if (unit_.empty()) {
      Log::Warning("House ads: no ad unit identifier is set for the {} format; set it in the ads settings",
                   AdFormatName(format_));
      FailLoad(*network, "No ad unit identifier is set");
      return;
    }
    loading_ = true;
    // Only a weak reference is listed, so waiting does not keep a dropped ad alive. Begun at clock
    // 10 with a delay of 1.5, the load ends in the first Tick that brings the clock to 11.5 or
    // later.
    network->loading.emplace_back(weak_from_this(), network->clock + std::max(0.0f, network->settings.loadSeconds));
  }

  void Show() override {
    const auto network = network_.lock();
    if (!network) return;
    if (!loaded_) {
      Deliver(*network, [](const AdEvents& e) {
        if (e.failedToShow) e.failedToShow("The ad has not loaded");
      });
    } else if (network->showingAd) {
      Deliver(*network, [](const AdEvents& e) {
        if (e.failedToShow) e.failedToShow("Another ad is on the screen");
      });
    } else {
      loaded_ = false;
      shown_ = true;
      network->Present(shared_from_this());
    }
  }

  // Called by the network's Tick when the load delay is over.
  void FinishLoad(HouseAdNetwork::State& network) {
    loading_ = false;
    // Tested when the delay ends, not when Load was called, so going offline also fails loads
    // already under way.
    if (network.settings.offline) {
      FailLoad(network, "No connection: the ad network cannot be reached");
      return;
    }
    loaded_ = true;
    Deliver(network, [](const AdEvents& e) {
      if (e.loaded) e.loaded();
    });
  }

  // Queues one event; the handler is looked up when it is delivered, so handlers set or
  // cleared in the meantime count. The queue keeps the ad alive until then.
  void Deliver(HouseAdNetwork::State& network, std::function<void(const AdEvents&)> call) {
    network.Post([self = shared_from_this(), call = std::move(call)] {
      const AdEvents handlers = self->events();
      call(handlers);
    });
  }

 private:
  void FailLoad(HouseAdNetwork::State& network, std::string error) {
    Deliver(network, [error = std::move(error)](const AdEvents& e) {
      if (e.failedToLoad) e.failedToLoad(error);
    });
  }

  std::weak_ptr<HouseAdNetwork::State> network_;
  AdFormat format_;
  std::string unit_;
  bool loading_ = false;
  bool loaded_ = false;
  bool shown_ = false;
};

void HouseAdNetwork::State::Present(const std::shared_ptr<HouseAd>& ad) {
  showingAd = ad;
  showing = HouseAdShowing{};
  showing.format = ad->format();
  showing.rewarded = Rewarded(ad->format());
  if (creatives.empty()) {
    showing.creative = {"bussim", "Drive every road", ""};
  } else {
    // `shows` counts ads of every format, so the picture and the rewarded countdown below draw on
    // the same counter.
    showing.creative = creatives[shows % creatives.size()];
  }
  if (settings.instant) {
    showing.countdown = 0.0f;
  } else if (showing.rewarded) {
    // With 10 to 15, span is 6: a count of 0 gives 10 seconds, 5 gives 15 and 6 gives 10 again. A
    // maximum below the minimum gives a span of 1, which keeps the modulo from dividing by zero.
    const int low = std::max(0, settings.rewardedSecondsMin);
    const int span = std::max(0, settings.rewardedSecondsMax - low) + 1;
    showing.countdown = static_cast<float>(low + static_cast<int>(shows % static_cast<std::uint64_t>(span)));
  } else {
    showing.countdown = std::max(0.0f, settings.closeAfterSeconds);
  }
  showing.canClose = showing.rewarded || showing.countdown <= 0.0f;
  ++shows;
  ad->Deliver(*this, [](const AdEvents& e) {
    if (e.presented) e.presented();
  });
  ad->Deliver(*this, [](const AdEvents& e) {
    if (e.impression) e.impression();
  });
  ad->Deliver(*this, [](const AdEvents& e) {
    if (e.paid) e.paid(kPaidValue);
  });
  if (screen) screen->Open(showing);
}

void HouseAdNetwork::State::Close() {
  // The local pointer keeps the ad alive for the closed event, and the slot is empty before the
  // screen is told, so showing() already returns null there.
  const std::shared_ptr<HouseAd> ad = std::move(showingAd);
  showingAd = nullptr;
  if (screen) screen->Close();
  ad->Deliver(*this, [](const AdEvents& e) {
    if (e.closed) e.closed();
  });
}

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, std::vector<HouseAdCreative> creatives)
    : state_(std::make_shared<State>()) {
  state_->settings = settings;
  state_->creatives = std::move(creatives);
}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::function<void()> done) {
  if (done) state_->Post(std::move(done));
}

std::shared_ptr<Ad> HouseAdNetwork::Create(AdFormat format, const std::string& unitId) {
  return std::make_shared<HouseAd>(state_, format, unitId);
}

void HouseAdNetwork::Tick(float seconds) {
  State& s = *state_;
  s.clock += std::max(0.0f, seconds);

  // Loads that are due, in the order they began.
  std::vector<std::shared_ptr<HouseAd>> finished;
  std::erase_if(s.loading, [&](const auto& entry) {
    const std::shared_ptr<HouseAd> ad = entry.first.lock();
    if (!ad) return true;
    if (entry.second > s.clock) return false;
    finished.push_back(ad);
    return true;
  });
  for (const auto& ad : finished) ad->FinishLoad(s);

  if (s.showingAd) {
    HouseAdShowing& on = s.showing;
    on.elapsed += std::max(0.0f, seconds);
    // The earned flag makes the reward go out once, though elapsed stays past the countdown on
    // later ticks.
    if (on.rewarded && !on.earned && on.elapsed >= on.countdown) {
      on.earned = true;
      s.showingAd->Deliver(s, [](const AdEvents& e) {
        if (e.earned) e.earned(AdReward{kRewardAmount, kRewardType});
      });
    }
    on.canClose = on.rewarded || on.elapsed >= on.countdown;
    // An instant rewarded ad has queued its reward just above, so earned precedes closed in the
    // queue, and both are delivered in this same Tick.
    if (s.settings.instant && on.canClose && (!on.rewarded || on.earned)) {
      s.Close();
    } else if (s.screen) {
      s.screen->Refresh(on);
    }
  }

  // Events posted while these run wait for the next Tick.
  std::vector<std::function<void()>> now;
  // Swapping empties the queue first: a handler that calls Load or Show may post more events,
  // which would otherwise grow the vector being walked. An ad presented by a handler here starts
  // its countdown in the next Tick.
  now.swap(s.due);
  for (auto& event : now) event();
}

bool HouseAdNetwork::CloseShowing() {
  if (!state_->showingAd || !state_->showing.canClose) return false;
  state_->Close();
  return true;
}

const HouseAdShowing* HouseAdNetwork::showing() const { return state_->showingAd ? &state_->showing : nullptr; }

// The pointer is not owned: the screen must stay alive until it is replaced here or the network is
// gone.
void HouseAdNetwork::SetScreen(HouseAdScreen* screen) { state_->screen = screen; }

void HouseAdNetwork::SetOffline(bool offline) { state_->settings.offline = offline; }

const HouseAdSettings& HouseAdNetwork::settings() const { return state_->settings; }

}  // namespace platform
