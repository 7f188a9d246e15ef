/*
 * Turns lifecycle calls into strings in a journal that several objects can share, so a test can
 * check the order of hooks across objects with one comparison.
 */
#pragma once

#include <string>

#include "platform/engine/engine.hpp"
#include "support/headless_engine.hpp"

namespace engine_test {

using testing_support::Journal;

/// A behaviour that writes every hook it gets into a journal as "<label>.<Hook>".
class Recorder : public platform::Behaviour {
 public:
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

 private:
  // Held by reference, so the journal has to outlive the behaviour, including its last OnDestroy.
  Journal& journal_;
  std::string label_;
};

}  // namespace engine_test
