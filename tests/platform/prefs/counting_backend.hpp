/*
 * Wraps a profile backend so that tests can see how many writes and removals reach storage, while
 * results and stored data stay those of the wrapped one.
 */
#pragma once

#include <memory>
#include <utility>

#include "platform/prefs/profile_backend.hpp"

/// Passes every call to another backend and counts the ones that change storage.
class CountingBackend final : public platform::ProfileBackend {
 public:
  explicit CountingBackend(std::unique_ptr<platform::ProfileBackend> inner) : inner_(std::move(inner)) {}

  std::vector<platform::ProfileEntry> LoadAll() override { return inner_->LoadAll(); }
  // Counted before the call goes on, so a write that fails counts as well.
  bool Put(std::string_view key, const platform::ProfileValue& value) override {
    ++puts;
    return inner_->Put(key, value);
  }
  bool Remove(std::string_view key) override {
    ++removes;
    return inner_->Remove(key);
  }
  // Adds one however many entries go.
  bool RemoveAll() override {
    ++removes;
    return inner_->RemoveAll();
  }
  bool Checkpoint() override { return inner_->Checkpoint(); }
  bool IsPersistent() const override { return inner_->IsPersistent(); }
  platform::ProfileAccess Access() const override { return inner_->Access(); }
  platform::ProfileAccess TryReadWrite() override { return inner_->TryReadWrite(); }

  int puts = 0;
  int removes = 0;

 private:
  // Owned here and must not be null, since every call goes straight to it.
  std::unique_ptr<platform::ProfileBackend> inner_;
};
