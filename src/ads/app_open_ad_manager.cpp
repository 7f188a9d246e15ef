/*
 * Keeps at most one app-open ad and lets it be shown only while it is loaded and fresh. Loading
 * and showing both go through the same availability check, so their times must come from one
 * clock.
 */
#include "ads/app_open_ad_manager.hpp"

#include "ads/network_ad_service.hpp"
#include "platform/log/log.hpp"

namespace game {

AppOpenAdManager& AppOpenAdManager::Instance() {
  static AppOpenAdManager manager;
  return manager;
}

void AppOpenAdManager::LoadAd(double now) {
  const std::shared_ptr<NetworkAdService> service = NetworkAdService::Installed();
  if (!service) return;
  // A loaded, fresh ad is kept; anything else is replaced.
  if (IsAdAvailable(now)) return;
  // An ad that is still loading does not count as available, so another call replaces it too. Age
  // runs from this request, not from the end of loading: one asked for at 100 s expires at 14,500
  // s.
  ad_ = service->LoadAppOpen();
  requested_at_ = now;
  if (!ad_) return;
  platform::AdEvents events;
  events.failedToLoad = [](const std::string& error) { platform::Log::Info("App open ad failed to load: {}", error); };
  events.presented = [] { platform::Log::Info("App open ad presented."); };
  events.failedToShow = [](const std::string& error) { platform::Log::Info("App open ad failed to present: {}", error); };
  events.closed = [] { platform::Log::Info("App open ad dismissed."); };
  events.impression = [] { platform::Log::Info("App open ad recorded an impression."); };
  events.paid = [](double) { platform::Log::Info("App open ad has received a paid event."); };
  ad_->SetEvents(std::move(events));
}

bool AppOpenAdManager::IsAdAvailable(double now) const {
  return ad_ && ad_->IsLoaded() && now - requested_at_ < kMaxAgeSeconds;
}

void AppOpenAdManager::ShowAdIfAvailable(double now) {
  if (!IsAdAvailable(now)) return;
  ad_->Show();
}

void AppOpenAdManager::Reset() {
  // The handle is shared and may outlive this reference, so its callbacks are removed first.
  if (ad_) ad_->ClearEvents();
  ad_ = nullptr;
  requested_at_ = 0.0;
}

}  // namespace game
