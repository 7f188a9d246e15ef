#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

/// What a suspended routine waits for. Awaiters only record it; the scheduler
/// reads it after the routine suspends.
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
  RoutineCoroutine child;  // a routine to run and wait for
};

/// A resumable routine: the return type of every coroutine the frame loop steps.
/// It owns its coroutine until a behaviour starts it.
class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  explicit Routine(RoutineCoroutine handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over to a scheduler.
  RoutineCoroutine Release() { return std::exchange(handle_, {}); }

  /// `co_await Child()` inside a routine runs the child under the same owner and
  /// resumes when it has finished.
  auto operator co_await() &&;

 private:
  void Reset();
  RoutineCoroutine handle_;
};

class RoutinePromise {
 public:
  Routine get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  /// An exception escaping a routine is logged and ends that routine only.
  void unhandled_exception();

  RoutineWait wait;
};

inline void Routine::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

namespace detail {
inline RoutineWait MakeWait(WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {}) {
  RoutineWait wait;
  wait.kind = kind;
  wait.seconds = seconds;
  wait.predicate = std::move(predicate);
  return wait;
}

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine handle) noexcept { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits until the next frame's routine step.
struct NextFrame {
  auto operator co_await() const { return detail::WaitAwaiter{detail::MakeWait(WaitKind::NextFrame)}; }
};

/// Waits for `seconds` of scaled game time (at least until the next frame).
struct Seconds {
  double seconds;
  auto operator co_await() const { return detail::WaitAwaiter{detail::MakeWait(WaitKind::Seconds, seconds)}; }
};

/// Waits for `seconds` of unscaled time (at least until the next frame).
struct RealSeconds {
  double seconds;
  auto operator co_await() const { return detail::WaitAwaiter{detail::MakeWait(WaitKind::RealSeconds, seconds)}; }
};

/// Waits until the end of the current frame, after drawing.
struct EndOfFrame {
  auto operator co_await() const { return detail::WaitAwaiter{detail::MakeWait(WaitKind::EndOfFrame)}; }
};

/// Waits until `predicate` holds; checked once per frame, continues at once if it already holds.
struct Until {
  std::function<bool()> predicate;
  auto operator co_await() const {
    struct Awaiter : detail::WaitAwaiter {
      bool await_ready() const { return wait.predicate && wait.predicate(); }
    };
    return Awaiter{{detail::MakeWait(WaitKind::Until, 0.0, predicate)}};
  }
};

inline auto Routine::operator co_await() && {
  RoutineWait wait = detail::MakeWait(WaitKind::Child);
  wait.child = Release();
  return detail::WaitAwaiter{std::move(wait)};
}

/// Names a started routine so that it can be stopped; reads as finished once it ends.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace platform
