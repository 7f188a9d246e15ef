/*
 * Collects functions under a mutex and runs them in batches on the thread that calls RunPending().
 */
#include "platform/audio/main_thread_queue.hpp"

namespace platform {

MainThreadQueue& MainThreadQueue::Main() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

std::size_t MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the batch out and running it unlocked lets a function call Post() without deadlock;
    // what it posts waits for the next RunPending().
    batch.swap(work_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

}  // namespace platform
