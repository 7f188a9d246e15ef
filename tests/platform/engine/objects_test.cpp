/*
 * Covers the object tree and what hangs on it: world and local poses, child order, lookups by
 * name, path, tag and type, weak references, templates and shared assets. Most cases build a small
 * tree, change it and read it back through the public calls. Removal takes a frame to complete, so
 * the test about reused slots steps the engine before creating the next object.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

namespace engine_test {
namespace {

using platform::GameObject;
using platform::Quat;
using platform::Ref;
using platform::Template;
using platform::Transform;
using platform::Vec3;

class Objects : public testing_support::HeadlessEngine {};

// Compares each axis with a small tolerance, since rotations leave rounding errors that exact
// equality would reject.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(Objects, ChildrenFollowTheirParentInWorldSpace) {
  GameObject* bus = engine.CreateGameObject("Bus");
  GameObject* door = engine.CreateGameObject("Door", &bus->transform());
  door->transform().SetLocalPosition({1, 0, 2});
  bus->transform().SetPosition({10, 0, 0});
  bus->transform().SetEulerAngles({0, 90, 0});  // positive yaw turns clockwise seen from above
  // A yaw of 90 degrees turns local +z to world +x and local +x to world -z, so the offset (1, 0,
  // 2) becomes (2, 0, -1), added to the bus at x = 10.
  ExpectNear(door->transform().position(), {12, 0, -1});
  ExpectNear(bus->transform().forward(), {1, 0, 0});
  ExpectNear(door->transform().InverseTransformPoint(door->transform().position()), {0, 0, 0});
}

TEST_F(Objects, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  GameObject* ferry = engine.CreateGameObject("Ferry");
  ferry->transform().SetPosition({100, 0, 0});
  ferry->transform().SetEulerAngles({0, 180, 0});
  GameObject* bus = engine.CreateGameObject("Bus");
  bus->transform().SetPosition({105, 1, 3});
  const std::uint64_t before = bus->transform().changeStamp();
  bus->transform().SetParent(&ferry->transform());
  ExpectNear(bus->transform().position(), {105, 1, 3});
  // The world offset from the ferry is (5, 1, 3); undoing its half turn flips x and z.
  ExpectNear(bus->transform().localPosition(), {-5, 1, -3});
  ferry->transform().Translate({0, 0, 10});  // the ferry's forward is world -z
  ExpectNear(bus->transform().position(), {105, 1, -7});
  EXPECT_NE(bus->transform().changeStamp(), before) << "a moved ancestor changes the child's stamp";

  // With false the local values are kept instead of the world pose, so (-5, 1, -3) becomes the
  // world position and the bus jumps.
  bus->transform().SetParent(nullptr, false);
  ExpectNear(bus->transform().position(), {-5, 1, -3});
  // An object that loses its parent joins the end of the scene's root list.
  EXPECT_EQ(bus->scene()->rootObjects().back(), bus);
}

TEST_F(Objects, ACycleInTheHierarchyIsRefused) {
  GameObject* a = engine.CreateGameObject("A");
  GameObject* b = engine.CreateGameObject("B", &a->transform());
  a->transform().SetParent(&b->transform());
  // The refused call leaves both links as they were: A stays a root and B stays its child.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(Objects, ChildrenAreFoundByIndexNameAndPath) {
  GameObject* tile = engine.CreateGameObject("Terrain 3 Data");
  for (const char* name : {"Crane", "Teleport 1", "Teleport 2", "Cinematic"}) engine.CreateGameObject(name, &tile->transform());
  engine.CreateGameObject("Point", &tile->transform().GetChild(3)->transform());
  EXPECT_EQ(tile->transform().GetChild(1)->name(), "Teleport 1");
  // An index past the last child gives null.
  EXPECT_EQ(tile->transform().GetChild(9), nullptr);
  ASSERT_NE(tile->transform().Find("Cinematic/Point"), nullptr);
  EXPECT_EQ(tile->transform().Find("Cinematic/Nothing"), nullptr);
  EXPECT_NE(engine.Find("Terrain 3 Data/Cinematic/Point"), nullptr);
  // A bare name is found at any depth, here two levels down; a path with slashes starts at a root.
  EXPECT_NE(engine.Find("Point"), nullptr);
  tile->transform().GetChild(2)->SetAsFirstSibling();
  // The order is now Teleport 2, Crane, Teleport 1, Cinematic.
  EXPECT_EQ(tile->transform().GetChild(0)->name(), "Teleport 2");
}

TEST_F(Objects, LookupsSeeOnlyActiveObjectsUnlessAsked) {
  struct Marker : platform::Behaviour {};
  GameObject* shown = engine.CreateGameObject("Shown");
  shown->SetTag("Finish");
  shown->AddComponent<Marker>();
  GameObject* hidden = engine.CreateGameObject("Hidden");
  hidden->SetTag("Finish");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Finish").size(), 1u);
  EXPECT_EQ(engine.FindWithTag("Finish"), shown);
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST_F(Objects, WeakReferencesNeverResolveToAReusedSlot) {
  Ref<GameObject> old_ref = engine.CreateGameObject("Old");
  Ref<Transform> old_transform = &old_ref->transform();
  engine.Destroy(old_ref.get());
  // Ends the frame so that the old object is really gone and its slot can be handed out again.
  Step();
  GameObject* fresh = engine.CreateGameObject("Fresh");  // may reuse the freed slot
  EXPECT_FALSE(old_ref);
  EXPECT_FALSE(old_transform);
  EXPECT_EQ(old_ref.get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(fresh));
  EXPECT_TRUE(old_ref == nullptr);
  // A reference to a derived type converts to one of its base and still resolves to the same
  // object.
  Ref<platform::Object> as_base = Ref<GameObject>(fresh);
  EXPECT_EQ(as_base.get(), fresh);
}

struct Wheel : platform::Behaviour {
  float radius = 0.0f;
  // Tells three outcomes apart: -1 means Awake never ran, 0 that it ran before the builder set the
  // radius, and 0.4 that it ran afterwards.
  float radius_seen_in_awake = -1.0f;
  void Awake() override { radius_seen_in_awake = radius; }
};

TEST_F(Objects, TemplateCopiesWakeAfterTheBuilderHasSetTheirFields) {
  engine.assets().Add<std::string>("Livery", std::make_shared<std::string>("red"));
  const Template car{"Car", [](platform::Engine& e) {
                       GameObject* root = e.CreateGameObject("Car");
                       GameObject* wheel = e.CreateGameObject("Wheel", &root->transform());
                       // On an ordinary active object Awake would run inside AddComponent, before
                       // this assignment. Instantiate holds it back until the builder is done.
                       wheel->AddComponent<Wheel>()->radius = 0.4f;
                       return root;
                     }};
  GameObject* first = engine.Instantiate(car, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
  GameObject* second = engine.Instantiate(car);
  auto* wheel = first->GetComponentInChildren<Wheel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_FLOAT_EQ(wheel->radius_seen_in_awake, 0.4f);
  // Each Instantiate runs the builder again, so the copies share no components.
  EXPECT_NE(wheel, second->GetComponentInChildren<Wheel>());
  ExpectNear(first->transform().position(), {5, 0, 0});
  *engine.assets().Find<std::string>("Livery") = "blue";  // one shared asset
  EXPECT_EQ(*engine.assets().Find<std::string>("Livery"), "blue");
  EXPECT_EQ(engine.assets().Find<int>("Livery"), nullptr) << "assets are typed";
}

TEST_F(Objects, LayersOutsideTheRangeAreRefused) {
  GameObject* object = engine.CreateGameObject("A");
  object->SetLayer(31);
  object->SetLayer(32);
  object->SetLayer(-1);
  // 31 is the highest layer accepted. The calls with 32 and -1 leave it unchanged and do not
  // clamp.
  EXPECT_EQ(object->layer(), 31);
}

TEST_F(Objects, QualityLevelIsClampedToTheSixLevels) {
  engine.SetQualityLevel(9);
  // Unlike layers, levels are clamped into 0 to 5, so 9 becomes 5 and -2 becomes 0.
  EXPECT_EQ(engine.qualityLevel(), 5);
  engine.SetQualityLevel(-2);
  EXPECT_EQ(engine.qualityLevel(), 0);
  EXPECT_EQ(platform::kQualityNames[2], "Simple");
}

}  // namespace
}  // namespace engine_test
