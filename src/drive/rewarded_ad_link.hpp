#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace game {

/// Ties a scene controller's pending-reward flags to the one rewarded ad they were set for.
/// Each requested ad gets a number that its events carry. When the ad closes, its flags are
/// cleared, so that a reward it did not pay is not paid by the next, unrelated ad; they are kept
/// aside only for that ad, whose reward may still arrive after its close (networks do not agree
/// on the order of the two events).
class RewardedAdLink {
 public:
  /// The controller's flags, in the order its reward handler grants them.
  explicit RewardedAdLink(std::vector<bool*> flags) : flags_(std::move(flags)) {}

  /// A new rewarded ad was requested; returns the number its events carry.
  int Requested() { return ++current_; }
  /// The ad `serial` closed. Returns whether it is the current ad (then its flags are cleared
  /// and kept aside for its late reward).
  bool Closed(int serial);
  /// The ad `serial` paid: `grant` runs with the flags that ad was shown for (those set now for
  /// the current ad; those kept at its close for the one before). Rewards of other ads, and a
  /// second reward of the same ad, find no flag set.
  void Earned(int serial, const std::function<void()>& grant);
  /// Whether any flag is set.
  bool pending() const;

 private:
  std::vector<bool> Values() const;
  void Set(const std::vector<bool>& values);

  std::vector<bool*> flags_;
  int current_ = 0;
  struct Kept {
    int serial;
    std::vector<bool> values;
  };
  std::optional<Kept> kept_;
};

}  // namespace game
