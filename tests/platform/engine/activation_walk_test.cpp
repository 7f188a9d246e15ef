// Walks over a tree when it is switched on or off, with hooks that change the tree meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::GameObject;

/// Records its enable and disable hooks and runs an action after them, once armed.
class Meddler : public platform::Behaviour {
 public:
  Meddler(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnEnable() override {
    journal_.push_back(label_ + ".OnEnable");
    if (onEnable) std::exchange(onEnable, {})();
  }
  void OnDisable() override {
    journal_.push_back(label_ + ".OnDisable");
    if (onDisable) std::exchange(onDisable, {})();
  }
  std::function<void()> onEnable;
  std::function<void()> onDisable;

 private:
  Journal& journal_;
  std::string label_;
};

class ActivationWalk : public testing_support::HeadlessEngine {
 protected:
  GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
    GameObject* object = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    meddlers[name] = object->AddComponent<Meddler>(journal, name);
    return object;
  }
  std::map<std::string, Meddler*> meddlers;
};

// Car with children A, B, C; a second tree X with child X1. While the walk is at A, A's hook
// moves C out to the root Other and switches X: the walk then goes on with B and leaves C,
// which is no longer its child; X is walked at once, inside.
TEST_F(ActivationWalk, HooksThatMoveChildrenOrSwitchOtherTreesMidWalk) {
  struct Case {
    const char* name;
    bool switchOn;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"switching on", true, {"Car.OnEnable", "A.OnEnable", "X.OnEnable", "X1.OnEnable", "C.OnEnable", "B.OnEnable"}},
      {"switching off", false, {"Car.OnDisable", "A.OnDisable", "X.OnDisable", "X1.OnDisable", "C.OnDisable", "B.OnDisable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    meddlers.clear();
    GameObject* car = Node("Car");
    Node("A", car);
    Node("B", car);
    GameObject* moved = Node("C", car);
    GameObject* x = Node("X");
    Node("X1", x);
    // Other is where C goes: active when switching on, so that C wakes there; inactive when off.
    GameObject* other = engine.CreateGameObject("Other");
    if (c.switchOn) {
      car->SetActive(false);
      x->SetActive(false);
    } else {
      other->SetActive(false);
    }
    journal.clear();
    auto meddle = [=] {
      x->SetActive(c.switchOn);
      moved->transform().SetParent(&other->transform());
    };
    if (c.switchOn) meddlers["A"]->onEnable = meddle;
    else meddlers["A"]->onDisable = meddle;
    car->SetActive(c.switchOn);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(moved->activeInHierarchy(), c.switchOn);
    for (GameObject* root : {car, x, other}) engine.Destroy(root);
    Step();
  }
}

}  // namespace
}  // namespace engine_test
