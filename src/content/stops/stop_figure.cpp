/*
 * Builds low-poly people out of boxes and the animation that moves them. A figure is a plain root
 * for the caller to place, with an animated child that holds the body, arms and two-part legs. The
 * clips find the limbs by path from that child, so the part names in the clips and in the
 * hierarchy must stay the same. Controllers are shared per kind of figure and meshes per outfit,
 * through the engine's asset store, so a new person costs only objects and an animator.
 */
#include "content/stops/stop_figure.hpp"

#include <array>

#include "content/vehicles/vehicle_parts.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Vec3;

// Hip height standing, and how far the hips drop onto a seat.
constexpr float kHip = 0.92f;
// Thigh and shin add up to the hip height, 0.46 + 0.46 = 0.92, so a straight leg ends at the
// figure's origin. Changing one of the three alone makes the feet float or sink.
constexpr float kThigh = 0.46f;
constexpr float kShin = 0.46f;
constexpr float kSeatDrop = 0.44f;

const std::array<Color, 7> kShirts = {Color(0.80f, 0.22f, 0.20f, 1), Color(0.20f, 0.45f, 0.75f, 1), Color(0.95f, 0.78f, 0.25f, 1),
                                      Color(0.30f, 0.62f, 0.35f, 1), Color(0.92f, 0.92f, 0.90f, 1), Color(0.55f, 0.30f, 0.62f, 1),
                                      Color(0.95f, 0.55f, 0.20f, 1)};
const std::array<Color, 4> kTrousers = {Color(0.15f, 0.18f, 0.30f, 1), Color(0.25f, 0.22f, 0.20f, 1), Color(0.42f, 0.40f, 0.36f, 1),
                                        Color(0.10f, 0.10f, 0.11f, 1)};
const std::array<Color, 3> kSkins = {Color(0.80f, 0.62f, 0.47f, 1), Color(0.62f, 0.45f, 0.32f, 1), Color(0.45f, 0.32f, 0.22f, 1)};

// Returns an empty clip for the caller to fill with curves. The length is set here and not taken
// from the keys, so the last key of a moving curve should fall on it.
std::shared_ptr<platform::AnimationClip> Clip(const char* name, bool loop, float length) {
  auto clip = std::make_shared<platform::AnimationClip>();
  clip->name = name;
  clip->loop = loop;
  clip->length = length;
  return clip;
}

// Legs and arms swinging by `legs` and `arms` degrees over one cycle of `length` seconds.
void Stride(platform::AnimationClip& clip, float legs, float arms, float length, float knee) {
  const float h = length * 0.5f, q = length * 0.25f;
  // The last key repeats the first, so the cycle closes without a jump. The right leg runs half a
  // cycle apart from the left, and each arm swings against the leg on its own side.
  clip.Rotations("KakiKiri", {{0.0f, Vec3(-legs, 0, 0)}, {h, Vec3(legs, 0, 0)}, {length, Vec3(-legs, 0, 0)}});
  clip.Rotations("KakiKanan", {{0.0f, Vec3(legs, 0, 0)}, {h, Vec3(-legs, 0, 0)}, {length, Vec3(legs, 0, 0)}});
  clip.Rotations("KakiKiri/BetisKiri", {{0.0f, Vec3(0, 0, 0)}, {q, Vec3(knee, 0, 0)}, {h, Vec3(0, 0, 0)}, {length, Vec3(0, 0, 0)}});
  clip.Rotations("KakiKanan/BetisKanan", {{0.0f, Vec3(0, 0, 0)}, {h, Vec3(0, 0, 0)}, {h + q, Vec3(knee, 0, 0)}, {length, Vec3(0, 0, 0)}});
  clip.Rotations("LenganKiri", {{0.0f, Vec3(arms, 0, 0)}, {h, Vec3(-arms, 0, 0)}, {length, Vec3(arms, 0, 0)}});
  clip.Rotations("LenganKanan", {{0.0f, Vec3(-arms, 0, 0)}, {h, Vec3(arms, 0, 0)}, {length, Vec3(-arms, 0, 0)}});
  // The body rises twice in a cycle, at q and h + q, when the legs pass each other upright.
  clip.Positions("", {{0.0f, Vec3(0, 0, 0)}, {q, Vec3(0, 0.03f, 0)}, {h, Vec3(0, 0, 0)}, {h + q, Vec3(0, 0.03f, 0)}, {length, Vec3(0, 0, 0)}});
}

}  // namespace

// Both kinds get the same motions and differ only in the name of the idle state. The result is
// cached under one key per kind, so the clips are built once and shared, and a change to them
// would show on every figure of that kind.
std::shared_ptr<const platform::AnimatorController> FigureController(platform::Engine& engine, FigureKind kind) {
  const bool passenger = kind == FigureKind::Penumpang;
  const char* idle_name = passenger ? "idle" : "idle1";
  return engine.assets().GetOrCreate<platform::AnimatorController>(passenger ? "Stops/Figure/Penumpang" : "Stops/Figure/Pejalan", [&] {
    // Waiting: a slow sway of the arms and a small shift of weight.
    auto idle = Clip(idle_name, true, 3.0f);
    idle->Rotations("LenganKiri", {{0.0f, Vec3(2, 0, -3)}, {1.5f, Vec3(-3, 0, -5)}, {3.0f, Vec3(2, 0, -3)}});
    idle->Rotations("LenganKanan", {{0.0f, Vec3(-2, 0, 3)}, {1.5f, Vec3(3, 0, 5)}, {3.0f, Vec3(-2, 0, 3)}});
    idle->Rotations("", {{0.0f, Vec3(0, 0, 1.5f)}, {1.5f, Vec3(0, 0, -1.5f)}, {3.0f, Vec3(0, 0, 1.5f)}});
    auto walk = Clip("walk", true, 1.0f);
    Stride(*walk, 24.0f, 20.0f, 1.0f, 30.0f);
    // Seated: thighs forward, shins down, hips on the cushion; held until told otherwise.
    auto sit = Clip("sit", true, 1.0f);
    // The hips come down to 0.92 - 0.44 = 0.48. With the thighs level and the shins hanging 0.46
    // below them, the feet stay close to the floor the figure stood on.
    sit->Positions("", {{0.0f, Vec3(0, -kSeatDrop, 0)}});
    sit->Rotations("KakiKiri", {{0.0f, Vec3(-88, 0, 0)}});
    sit->Rotations("KakiKanan", {{0.0f, Vec3(-88, 0, 0)}});
    // Cancels the thigh's -88 degrees, since the shin is its child and turns with it; the shin
    // ends up vertical.
    sit->Rotations("KakiKiri/BetisKiri", {{0.0f, Vec3(88, 0, 0)}});
    sit->Rotations("KakiKanan/BetisKanan", {{0.0f, Vec3(88, 0, 0)}});
    sit->Rotations("LenganKiri", {{0.0f, Vec3(-35, 0, 0)}});
    sit->Rotations("LenganKanan", {{0.0f, Vec3(-35, 0, 0)}});
    // A short run, two strides, then back to waiting.
    auto run = Clip("run", false, 1.2f);
    // Stride fills only the first 0.6 of the clip's 1.2 seconds; the loop below adds the second
    // half.
    Stride(*run, 40.0f, 45.0f, 0.6f, 70.0f);
    for (platform::TransformCurve& curve : run->curves) {
      // Taken before the loop because the curve grows inside it.
      const std::size_t keys = curve.times.size();
      // Key 0 is left out, as its pose is already there as the last key of the first stride. Keys
      // at 0, 0.3 and 0.6 become 0, 0.3, 0.6, 0.9 and 1.2.
      for (std::size_t k = 1; k < keys; ++k) {
        curve.times.push_back(curve.times[k] + 0.6f);
        curve.values.push_back(curve.values[k]);
      }
    }
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = passenger ? "Penumpang" : "Pejalan";
    platform::AnimatorLayer& layer = controller->AddLayer("Base");
    layer.defaultState = idle_name;
    controller->AddState(0, idle_name, idle);
    controller->AddState(0, "walk", walk);
    controller->AddState(0, "sit", sit);
    platform::AnimatorState& running = controller->AddState(0, "run", run);
    // The run is the one clip that does not loop, so it names the state that follows it. This must
    // match the idle name used for this kind above.
    running.exitTo = idle_name;
    return controller;
  });
}

namespace {

// Clothes and skin of one of the few outfits; their meshes are shared by every figure wearing
// it and made all at once, so that tiles coming and going never add to them.
constexpr std::uint32_t kOutfits = 12;

struct FigureMeshes {
  std::shared_ptr<platform::Mesh> body, thigh, shin, arm;
};

// Gets the four meshes of an outfit, building those not yet in the asset store. The keys hold only
// the outfit number, so whatever shapes or colours a mesh must follow from that number alone.
FigureMeshes MeshesOf(platform::Engine& engine, std::uint32_t outfit) {
  // The different steps through the lists keep the twelve outfits distinct. Outfits 0 and 7 share
  // shirt 0, but take trousers 1 and 22 % 4 = 2.
  const Color s = kShirts[outfit % kShirts.size()], t = kTrousers[(outfit * 3 + 1) % kTrousers.size()];
  const Color k = kSkins[(outfit / 2) % kSkins.size()];
  const std::string key = std::to_string(outfit);
  FigureMeshes m;
  m.body = engine.assets().GetOrCreate<platform::Mesh>("Stops/Figure/Body/" + key, [&] {
    return platform::MeshBuilder()
        .AddBox(Vec3(0.0f, kHip + 0.05f, 0.0f), Vec3(0.34f, 0.14f, 0.2f), t)
        .AddBox(Vec3(0.0f, kHip + 0.38f, 0.0f), Vec3(0.38f, 0.54f, 0.22f), s)
        .AddBox(Vec3(0.0f, kHip + 0.7f, 0.0f), Vec3(0.1f, 0.08f, 0.1f), k)
        .AddBox(Vec3(0.0f, kHip + 0.85f, 0.0f), Vec3(0.2f, 0.24f, 0.22f), k)
        .AddBox(Vec3(0.0f, kHip + 0.98f, -0.02f), Vec3(0.22f, 0.06f, 0.24f), Color(0.12f, 0.09f, 0.07f, 1))
        .Build("Stops/Figure/Body/" + key);
  });
  // Limb meshes hang down from their own origin, so that turning the object swings the limb about
  // its hip, knee or shoulder.
  m.thigh = engine.assets().GetOrCreate<platform::Mesh>("Stops/Figure/Thigh/" + key, [&] {
    return platform::MeshBuilder().AddBox(Vec3(0.0f, -kThigh * 0.5f, 0.0f), Vec3(0.14f, kThigh, 0.16f), t).Build("Stops/Figure/Thigh/" + key);
  });
  m.shin = engine.assets().GetOrCreate<platform::Mesh>("Stops/Figure/Shin/" + key, [&] {
    return platform::MeshBuilder()
        .AddBox(Vec3(0.0f, -kShin * 0.5f + 0.03f, 0.0f), Vec3(0.12f, kShin - 0.06f, 0.14f), t)
        .AddBox(Vec3(0.0f, -kShin + 0.04f, 0.05f), Vec3(0.13f, 0.08f, 0.26f), Color(0.08f, 0.08f, 0.08f, 1))
        .Build("Stops/Figure/Shin/" + key);
  });
  m.arm = engine.assets().GetOrCreate<platform::Mesh>("Stops/Figure/Arm/" + key, [&] {
    return platform::MeshBuilder()
        .AddBox(Vec3(0.0f, -0.2f, 0.0f), Vec3(0.1f, 0.4f, 0.12f), s)
        .AddBox(Vec3(0.0f, -0.48f, 0.0f), Vec3(0.08f, 0.16f, 0.09f), k)
        .Build("Stops/Figure/Arm/" + key);
  });
  return m;
}

}  // namespace

platform::GameObject* BuildFigure(platform::Engine& engine, const std::string& name, platform::Transform& parent,
                                  FigureKind kind, std::uint32_t look) {
  // The body of outfit 0 stands for the whole set: if it is missing, all twelve outfits are made
  // now, 48 meshes in all.
  if (!engine.assets().Peek<platform::Mesh>("Stops/Figure/Body/0")) {
    for (std::uint32_t outfit = 0; outfit < kOutfits; ++outfit) MeshesOf(engine, outfit);
  }
  // Any look value is accepted and wrapped, so 1000 wears outfit 1000 % 12 = 4.
  const FigureMeshes meshes = MeshesOf(engine, look % kOutfits);
  const auto& body = meshes.body;
  const auto& thigh = meshes.thigh;
  const auto& shin = meshes.shin;
  const auto& arm = meshes.arm;

  platform::GameObject* root = AddVehiclePart(engine, name, parent, Vec3(0.0f));
  // The clips move and tilt this child, which leaves the root's own position and rotation to the
  // caller.
  platform::GameObject* figure = AddVehiclePart(engine, "Figur", root->transform(), Vec3(0.0f));
  AddVehiclePart(engine, "Badan", figure->transform(), Vec3(0.0f), body);
  for (const float side : {-1.0f, 1.0f}) {
    const std::string which = side < 0 ? "Kiri" : "Kanan";
    platform::GameObject* leg = AddVehiclePart(engine, "Kaki" + which, figure->transform(), Vec3(side * 0.095f, kHip, 0.0f), thigh);
    // A child of the thigh, so the knee follows the hip; this gives the path "KakiKiri/BetisKiri"
    // that the clips use.
    AddVehiclePart(engine, "Betis" + which, leg->transform(), Vec3(0.0f, -kThigh, 0.0f), shin);
    AddVehiclePart(engine, "Lengan" + which, figure->transform(), Vec3(side * 0.245f, kHip + 0.62f, 0.0f), arm);
  }
  // Sits on "Figur" because the clip paths start there, with "" meaning this object itself.
  auto* animator = figure->AddComponent<platform::Animator>();
  animator->SetController(FigureController(engine, kind));
  return root;
}

}  // namespace content
