#include "drive/rewarded_ad_link.hpp"

#include <algorithm>

#include "platform/log/log.hpp"

namespace game {

std::vector<bool> RewardedAdLink::Values() const {
  std::vector<bool> values;
  for (const bool* flag : flags_) values.push_back(*flag);
  return values;
}

void RewardedAdLink::Set(const std::vector<bool>& values) {
  for (std::size_t i = 0; i < flags_.size() && i < values.size(); ++i) *flags_[i] = values[i];
}

bool RewardedAdLink::pending() const {
  return std::any_of(flags_.begin(), flags_.end(), [](const bool* flag) { return *flag; });
}

bool RewardedAdLink::Closed(int serial) {
  if (serial != current_) return false;
  kept_ = Kept{serial, Values()};
  Set(std::vector<bool>(flags_.size(), false));
  return true;
}

void RewardedAdLink::Earned(int serial, const std::function<void()>& grant) {
  if (serial == current_) {
    grant();
    return;
  }
  if (kept_ && kept_->serial == serial) {
    // A reward after its ad closed: grant what that ad was shown for, then put back what is
    // pending for the ad shown since.
    const std::vector<bool> now = Values();
    Set(kept_->values);
    kept_.reset();
    grant();
    Set(now);
    return;
  }
  platform::Log::Info("A reward of an ad that is no longer current was ignored");
}

}  // namespace game
