#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

/// What a suspended routine waits for. Awaiters only record it in the
/// promise; the scheduler reads it after the routine suspends.
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };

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

  // What the routine waits for; only the fields of its kind are meaningful.
  // Kept small: the frame loop touches every waiting routine's promise.
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::unique_ptr<std::function<bool()>> predicate;
  RoutineCoroutine child;
};

inline void Routine::Reset() {
  if (handle_) handle_.destroy();
  handle_ = {};
}

/// Waits until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine handle) const noexcept { handle.promise().kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

/// Waits for `seconds` of scaled game time (at least until the next frame).
struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine handle) const noexcept {
    handle.promise().kind = WaitKind::Seconds;
    handle.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits for `seconds` of unscaled time (at least until the next frame).
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine handle) const noexcept {
    handle.promise().kind = WaitKind::RealSeconds;
    handle.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits until the end of the current frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine handle) const noexcept { handle.promise().kind = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

/// Waits until `predicate` holds; checked once per frame, goes on at once if it already holds.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(RoutineCoroutine handle) {
    handle.promise().kind = WaitKind::Until;
    handle.promise().predicate = std::make_unique<std::function<bool()>>(std::move(predicate));
  }
  void await_resume() const noexcept {}
};

namespace detail {
struct ChildAwaiter {
  RoutineCoroutine child;
  bool await_ready() const noexcept { return !child; }
  void await_suspend(RoutineCoroutine handle) noexcept {
    handle.promise().kind = WaitKind::Child;
    handle.promise().child = std::exchange(child, {});
  }
  void await_resume() const noexcept {}
  ~ChildAwaiter() {
    if (child) child.destroy();
  }
};
}  // namespace detail

inline auto Routine::operator co_await() && { return detail::ChildAwaiter{Release()}; }

/// Names a started routine so that it can be stopped; reads as finished once it ends.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace platform
