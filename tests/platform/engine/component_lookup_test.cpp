// Components found by their own type, a base type or an interface, on objects of several kinds.
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::GameObject;

class Numbered {
 public:
  virtual ~Numbered() = default;
  virtual int number() const = 0;
};

// Data ahead of the interface, so that it sits at a different place in each type below.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};

class First final : public platform::Component, public Numbered {
 public:
  int number() const override { return 1; }
};
class Second : public platform::Behaviour, public Padding, public Numbered {
 public:
  int number() const override { return 2; }
};
class Third final : public Second {
 public:
  int number() const override { return 3; }
};

template <typename T>
std::vector<int> Numbers(const std::vector<T*>& found) {
  std::vector<int> numbers;
  for (T* t : found) numbers.push_back(dynamic_cast<const Numbered*>(t)->number());
  return numbers;
}

class ComponentLookup : public testing_support::HeadlessEngine {};

TEST_F(ComponentLookup, OwnTypeBaseTypeAndInterfaceAnswerAsACastWould) {
  GameObject* object = engine.CreateGameObject("Object");
  auto* first = object->AddComponent<First>();
  auto* second = object->AddComponent<Second>();
  auto* third = object->AddComponent<Third>();
  GameObject* other = engine.CreateGameObject("Other");
  auto* lone = other->AddComponent<Third>();
  // Twice: the second round answers from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(Numbers(object->GetComponents<Numbered>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Numbers(object->GetComponents<Second>()), (std::vector<int>{2, 3}));
    EXPECT_EQ(object->GetComponent<Numbered>(), static_cast<Numbered*>(first));
    EXPECT_EQ(object->GetComponent<First>(), first);
    EXPECT_EQ(object->GetComponent<Second>(), second);
    EXPECT_EQ(object->GetComponent<Third>(), third);
    EXPECT_EQ(object->GetComponent<platform::Behaviour>(), second);
    EXPECT_EQ(other->GetComponent<Numbered>(), static_cast<Numbered*>(lone));
    EXPECT_EQ(other->GetComponent<First>(), nullptr);
    EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
  }
  engine.Destroy(first);
  EXPECT_EQ(object->GetComponent<Numbered>(), static_cast<Numbered*>(second));
  engine.Destroy(third);
  EXPECT_EQ(object->GetComponent<Third>(), nullptr);
  EXPECT_EQ(Numbers(engine.FindObjectsOfType<Third>()), (std::vector<int>{3}));
}

}  // namespace
}  // namespace engine_test
