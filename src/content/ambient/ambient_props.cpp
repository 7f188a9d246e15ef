/*
 * Builds small scenery figures from coloured boxes and returns the root node of the one asked for.
 * A builder places the root under `parent`, hangs pieces from it at their joints, then adds the
 * components that animate or move it. Clips address pieces by node name, so a piece and its
 * rotation track must be renamed together. Meshes, materials and controllers are looked up by name
 * in the engine's asset store and shared between figures; whatever changes a mesh's shape or
 * colour must therefore be part of its name.
 */
#include "content/ambient/ambient_props.hpp"

#include <cmath>
#include <string>

#include "ambient/flag_animated_mesh.hpp"
#include "ambient/idle_anim_controller.hpp"
#include "ambient/waypoint_walkers.hpp"
#include "platform/animation/animator.hpp"
#include "platform/kits/waypoint_mover.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"

namespace content {
namespace {

using platform::AnimationClip;
using platform::AnimatorController;
using platform::Color;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Vec3;

// One material serves the boxed pieces of the figures, because the colours are given to the mesh
// builder box by box and not to the material.
std::shared_ptr<platform::Material> Plain(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Material>("Ambient/Plain", [] { return std::make_shared<platform::Material>("Ambient/Plain"); });
}

// A piece of a figure: a node at `pivot` under `parent`, drawing `mesh` (built around the pivot).
GameObject* Piece(platform::Engine& engine, const std::string& name, platform::Transform& parent, const Vec3& pivot,
                  const std::string& meshName, const std::function<void(MeshBuilder&)>& build) {
  GameObject* node = engine.CreateGameObject(name, &parent);
  node->transform().SetLocalPosition(pivot);
  // `build` is there for the case that no mesh is stored under `meshName` yet. A second piece with
  // the same name gets the stored mesh, whatever its own `build` would have drawn.
  auto mesh = engine.assets().GetOrCreate<platform::Mesh>(meshName, [&] {
    MeshBuilder b;
    build(b);
    return b.Build(meshName);
  });
  auto* renderer = node->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterial(Plain(engine));
  return node;
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  // Clips repeat, so the tracks below end in the pose they start from; a different last key would
  // make the figure jump at the seam.
  clip->loop = true;
  return clip;
}

// A four-legged grazer: body, head on the neck, four legs hung at the hips.
struct Quadruped {
  // Names the root node and is part of the asset names, so two quadrupeds of different size or
  // colour need different kinds.
  const char* kind;
  Vec3 body;  // width, height, length
  // Also the height of the hips, since the legs hang from there down to the root's origin.
  float legLength;
  Color coat;
  // Colours the flank patch and the front of the head.
  Color patch;
};

// The clips take nothing from `q` except the name they are stored under: they turn nodes by name,
// and BuildQuadruped gives cow and goat the same node names. The state names are what the driving
// components are given in `animNames`.
std::shared_ptr<const AnimatorController> QuadrupedController(platform::Engine& engine, const Quadruped& q) {
  return engine.assets().GetOrCreate<AnimatorController>(std::string("Ambient/") + q.kind + "/Animator", [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = Clip("idle", 2.0f);
    idle->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(6, 0, 0)}, {2.0f, Vec3(0, 0, 0)}});
    auto idle1 = Clip("idle1", 3.0f);
    // The keys are spaced for an even pace: 28 degrees in 0.75 s, 56 degrees across in 1.5 s, then
    // 28 degrees back in 0.75 s.
    idle1->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {0.75f, Vec3(0, 28, 0)}, {2.25f, Vec3(0, -28, 0)}, {3.0f, Vec3(0, 0, 0)}});
    auto eat = Clip("eat", 1.6f);
    // The head stays down for the whole loop, nodding between 48 and 58 degrees, so the clip holds
    // no lowering or raising of its own.
    eat->Rotations("Kepala", {{0.0f, Vec3(48, 0, 0)}, {0.8f, Vec3(58, 6, 0)}, {1.6f, Vec3(48, 0, 0)}});
    auto walk = Clip("walk", 1.0f);
    const char* legs[4] = {"Kaki 1", "Kaki 2", "Kaki 3", "Kaki 4"};
    for (int i = 0; i < 4; ++i) {
      // Diagonal legs swing together, as in a trot: legs 1 and 4 start at +22 degrees while 2 and
      // 3 start at -22, and half a second later the pairs have changed places. This relies on the
      // leg order in BuildQuadruped: front pair first, then the back pair, with the -x leg before
      // the +x one.
      const float s = (i == 0 || i == 3) ? 1.0f : -1.0f;
      walk->Rotations(legs[i], {{0.0f, Vec3(22 * s, 0, 0)}, {0.5f, Vec3(-22 * s, 0, 0)}, {1.0f, Vec3(22 * s, 0, 0)}});
    }
    walk->Rotations("Kepala", {{0.0f, Vec3(4, 0, 0)}, {0.5f, Vec3(10, 0, 0)}, {1.0f, Vec3(4, 0, 0)}});
    c->AddState(0, "idle", idle);
    c->AddState(0, "idle1", idle1);
    c->AddState(0, "eat", eat);
    c->AddState(0, "walk", walk);
    return c;
  });
}

// Works out the whole figure from the few sizes in `q`, with the root's origin on the ground
// between the feet. It adds the animator but no driving component; the caller picks that, which
// lets the standing and the walking cow share this code.
GameObject* BuildQuadruped(platform::Engine& engine, platform::Transform& parent, const Quadruped& q, const Vec3& at, float yaw) {
  GameObject* root = engine.CreateGameObject(q.kind, &parent);
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  const std::string base = std::string("Ambient/") + q.kind + "/";
  const float hip = q.legLength;
  // Half the body's height above the hips puts its underside level with the leg tops: for the cow
  // the centre is at 0.75 + 0.425 = 1.175 and the underside at 0.75.
  Piece(engine, "Badan", root->transform(), Vec3(0, hip + q.body.y * 0.5f, 0), base + "Badan", [&](MeshBuilder& b) {
    b.AddBox(Vec3(0), q.body, q.coat);
    // The patch is a thin slab sunk into the +x flank. On the cow it spans x 0.449 to 0.469 while
    // the flank is at 0.45, so its face stands clear of the coat and the two don't flicker.
    b.AddBox(Vec3(q.body.x * 0.51f, q.body.y * 0.1f, -q.body.z * 0.1f), Vec3(0.02f, q.body.y * 0.5f, q.body.z * 0.35f), q.patch);
    b.AddBox(Vec3(0, q.body.y * 0.2f, -q.body.z * 0.55f), Vec3(0.06f, 0.06f, q.body.z * 0.15f), q.coat);  // tail
  });
  const float hx = q.body.x * 0.32f, hz = q.body.z * 0.38f;
  // The order fixes which leg becomes "Kaki 1" to "Kaki 4", and the walk clip pairs the legs by
  // these numbers.
  const Vec3 legs[4] = {Vec3(-hx, hip, hz), Vec3(hx, hip, hz), Vec3(-hx, hip, -hz), Vec3(hx, hip, -hz)};
  for (int i = 0; i < 4; ++i) {
    // The four legs share one mesh. That holds as long as the box depends on `q` alone and not on
    // `i`.
    Piece(engine, "Kaki " + std::to_string(i + 1), root->transform(), legs[i], base + "Kaki", [&](MeshBuilder& b) {
      // The box hangs from its pivot, from 0 down to -hip, so turning the node swings the leg from
      // the hip and the foot rests at the root's height.
      b.AddBox(Vec3(0, -hip * 0.5f, 0), Vec3(q.body.x * 0.18f, hip, q.body.x * 0.18f), q.coat * 0.85f);
    });
  }
  // The neck pivot at the front top of the body; the head hangs forward of it.
  GameObject* head = Piece(engine, "Kepala", root->transform(), Vec3(0, hip + q.body.y * 0.8f, q.body.z * 0.45f), base + "Kepala",
                           [&](MeshBuilder& b) {
                             b.AddBox(Vec3(0, 0.05f, q.body.z * 0.18f), Vec3(q.body.x * 0.55f, q.body.y * 0.55f, q.body.z * 0.32f), q.coat);
                             b.AddBox(Vec3(0, -0.02f, q.body.z * 0.36f), Vec3(q.body.x * 0.4f, q.body.y * 0.3f, q.body.z * 0.08f), q.patch);
                           });
  head->transform().SetLocalRotation(platform::math::Euler(0, 0, 0));
  auto* animator = root->AddComponent<platform::Animator>();
  animator->SetController(QuadrupedController(engine, q));
  return root;
}

constexpr Quadruped kCow{"Sapi", Vec3(0.9f, 0.85f, 2.0f), 0.75f, Color(0.55f, 0.36f, 0.22f, 1), Color(0.92f, 0.9f, 0.86f, 1)};
constexpr Quadruped kGoat{"Kambing", Vec3(0.45f, 0.45f, 0.95f), 0.45f, Color(0.86f, 0.84f, 0.8f, 1), Color(0.3f, 0.28f, 0.26f, 1)};

// A template because the controllers are separate types that share just the two fields set here.
// `names` should be state names of the figure's own animator controller.
template <typename Controller>
void IdleFamily(GameObject& root, std::vector<std::string> names, std::uint64_t seed) {
  auto* c = root.AddComponent<Controller>();
  c->animNames = std::move(names);
  c->seed = seed;
}

// The holder takes world points, so the tile-local ones are converted with the transform `parent`
// has at the time of the call. An empty list gives a holder without points.
platform::WaypointsHolder* Path(platform::Engine& engine, platform::Transform& parent, const std::string& name,
                                const std::vector<Vec3>& points) {
  GameObject* holder = engine.CreateGameObject(name, &parent);
  auto* path = holder->AddComponent<platform::WaypointsHolder>();
  for (const Vec3& p : points) path->AddWorldPoint(parent.TransformPoint(p));
  return path;
}

// A picture for the roadside boards: a coloured field with bands and a disc, one per kind.
std::shared_ptr<platform::Texture> PictureTexture(int kind) {
  constexpr int kW = 128, kH = 64;
  const Color grounds[] = {Color(0.95f, 0.75f, 0.1f, 1), Color(0.15f, 0.45f, 0.8f, 1), Color(0.85f, 0.2f, 0.2f, 1), Color(0.2f, 0.6f, 0.3f, 1)};
  // Kinds from 4 up start the colours over; `kind` must not be negative, as the remainder would
  // then index before the array.
  const Color g = grounds[kind % 4];
  // Filled with 255 so that the alpha bytes are already opaque; the loop below writes just the
  // three colour bytes of a pixel.
  platform::Image image{kW, kH, std::vector<std::uint8_t>(kW * kH * 4, 255)};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Color c = g;
      const float dx = static_cast<float>(x - kW * 3 / 4), dy = static_cast<float>(y - kH / 2);
      // The disc has radius 18 around (96, 32): pixel (100, 40) gives 16 + 64 = 80, below 324, and
      // is white. It begins right of x 78 and the longest band ends at 69, so the order of these
      // tests doesn't affect the picture.
      if (dx * dx + dy * dy < 18.0f * 18.0f) c = Color(1.0f, 1.0f, 1.0f, 1);
      else if (y > 12 && y < 20 && x > 10 && x < 70) c = Color(1.0f, 1.0f, 1.0f, 1);
      else if (y > 30 && y < 36 && x > 10 && x < 55) c = g * 0.45f;
      else if (y > 42 && y < 48 && x > 10 && x < 62) c = g * 0.45f;
      // Rows are packed without padding, four bytes a pixel: pixel (100, 40) starts at byte (40 *
      // 128 + 100) * 4 = 20880.
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
      for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(c[i], 0.0f, 1.0f)));
    }
  }
  return std::make_shared<platform::Texture>("Ambient/Picture " + std::to_string(kind), std::move(image));
}

}  // namespace

// The names leave out "walk", which the shared controller also holds, because nothing here moves
// this cow along the ground.
GameObject* BuildCow(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  GameObject* cow = BuildQuadruped(engine, parent, kCow, at, yaw);
  IdleFamily<game::CattleController>(*cow, {"idle", "idle1", "eat"}, seed);
  return cow;
}

// Same skeleton and clips as the cow, with the sizes and colours of `kGoat`; its kind keeps its
// meshes apart from the cow's.
GameObject* BuildGoat(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  GameObject* goat = BuildQuadruped(engine, parent, kGoat, at, yaw);
  IdleFamily<game::GoatController>(*goat, {"idle", "idle1", "eat"}, seed);
  return goat;
}

// Has just two pieces: the legs belong to the body mesh, so the clips turn nothing but the head.
GameObject* BuildChicken(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  GameObject* root = engine.CreateGameObject("Ayam", &parent);
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  const Color white(0.95f, 0.93f, 0.88f, 1), red(0.85f, 0.1f, 0.08f, 1), yellow(0.95f, 0.7f, 0.1f, 1);
  Piece(engine, "Badan", root->transform(), Vec3(0, 0.28f, 0), "Ambient/Ayam/Badan", [&](MeshBuilder& b) {
    b.AddBox(Vec3(0), Vec3(0.24f, 0.22f, 0.34f), white);
    b.AddBox(Vec3(0, 0.08f, -0.2f), Vec3(0.12f, 0.16f, 0.08f), white);
    // The body's pivot is at 0.28, so the legs reach from 0.17, the underside of the body, to 0.01
    // below the root's origin.
    b.AddBox(Vec3(-0.05f, -0.2f, 0), Vec3(0.03f, 0.18f, 0.03f), yellow);
    b.AddBox(Vec3(0.05f, -0.2f, 0), Vec3(0.03f, 0.18f, 0.03f), yellow);
  });
  Piece(engine, "Kepala", root->transform(), Vec3(0, 0.38f, 0.14f), "Ambient/Ayam/Kepala", [&](MeshBuilder& b) {
    b.AddBox(Vec3(0, 0.06f, 0.04f), Vec3(0.12f, 0.13f, 0.12f), white);
    b.AddBox(Vec3(0, 0.15f, 0.04f), Vec3(0.03f, 0.06f, 0.08f), red);
    b.AddBox(Vec3(0, 0.05f, 0.12f), Vec3(0.04f, 0.03f, 0.06f), yellow);
  });
  auto* animator = root->AddComponent<platform::Animator>();
  animator->SetController(engine.assets().GetOrCreate<AnimatorController>("Ambient/Ayam/Animator", [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = Clip("idle", 1.2f);
    idle->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {0.6f, Vec3(-8, 0, 0)}, {1.2f, Vec3(0, 0, 0)}});
    auto idle1 = Clip("idle1", 1.6f);
    idle1->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {0.4f, Vec3(0, 35, 0)}, {1.2f, Vec3(0, -35, 0)}, {1.6f, Vec3(0, 0, 0)}});
    auto eat = Clip("eat", 0.6f);
    // A single peck: the head drops 70 degrees and is level again within 0.6 s, unlike the
    // grazers, whose heads stay down.
    eat->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {0.3f, Vec3(70, 0, 0)}, {0.6f, Vec3(0, 0, 0)}});
    c->AddState(0, "idle", idle);
    c->AddState(0, "idle1", idle1);
    c->AddState(0, "eat", eat);
    return c;
  }));
  IdleFamily<game::ChickenController>(*root, {"idle", "idle1", "eat"}, seed);
  return root;
}

// `seed` does two jobs: its remainder by 4 picks the shirt, and the whole value goes to the
// controller for its random numbers. The same seed therefore gives the same look.
GameObject* BuildPerson(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  GameObject* root = engine.CreateGameObject("Orang", &parent);
  root->SetTag("People");
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  const Color shirts[] = {Color(0.8f, 0.2f, 0.2f, 1), Color(0.2f, 0.4f, 0.8f, 1), Color(0.95f, 0.8f, 0.2f, 1), Color(0.3f, 0.65f, 0.35f, 1)};
  const int look = static_cast<int>(seed % 4);
  const Color shirt = shirts[look], skin(0.72f, 0.52f, 0.38f, 1), trousers(0.2f, 0.2f, 0.28f, 1);
  // The look is part of the mesh names because the shirt colour is baked into the meshes: seed 7
  // gives look 3 and "Ambient/Orang 3/Badan". Without it, the first person built would set the
  // shirt for everyone.
  const std::string base = "Ambient/Orang " + std::to_string(look) + "/";
  // The pivot is on the ground, so the box heights read as heights above it: trousers from 0 to
  // 0.9, shirt from 0.9 to 1.54.
  Piece(engine, "Badan", root->transform(), Vec3(0, 0.0f, 0), base + "Badan", [&](MeshBuilder& b) {
    b.AddBox(Vec3(-0.1f, 0.45f, 0), Vec3(0.16f, 0.9f, 0.2f), trousers);
    b.AddBox(Vec3(0.1f, 0.45f, 0), Vec3(0.16f, 0.9f, 0.2f), trousers);
    b.AddBox(Vec3(0, 1.22f, 0), Vec3(0.44f, 0.64f, 0.24f), shirt);
  });
  Piece(engine, "Kepala", root->transform(), Vec3(0, 1.55f, 0), base + "Kepala", [&](MeshBuilder& b) {
    b.AddBox(Vec3(0, 0.13f, 0), Vec3(0.22f, 0.26f, 0.22f), skin);
    b.AddBox(Vec3(0, 0.27f, -0.01f), Vec3(0.24f, 0.06f, 0.24f), Color(0.12f, 0.1f, 0.08f, 1));
  });
  // Both arms use one mesh, centred on its pivot in x; the side shows just in the node's place and
  // name. The pivot at 1.5 is the shoulder, and the arm hangs from there to 0.9.
  for (const float side : {-1.0f, 1.0f}) {
    Piece(engine, side < 0 ? "LenganKiri" : "LenganKanan", root->transform(), Vec3(0.28f * side, 1.5f, 0), base + "Lengan",
          [&](MeshBuilder& b) { b.AddBox(Vec3(0, -0.3f, 0), Vec3(0.12f, 0.6f, 0.12f), shirt); });
  }
  auto* animator = root->AddComponent<platform::Animator>();
  // One controller serves the four looks, as its clips know the pieces by name and not by colour.
  animator->SetController(engine.assets().GetOrCreate<AnimatorController>("Ambient/Orang/Animator", [] {
    auto c = std::make_shared<AnimatorController>();
    auto idle = Clip("idle", 3.0f);
    idle->Rotations("Kepala", {{0.0f, Vec3(0, 0, 0)}, {1.5f, Vec3(0, 15, 0)}, {3.0f, Vec3(0, 0, 0)}});
    idle->Rotations("LenganKiri", {{0.0f, Vec3(0, 0, 4)}, {1.5f, Vec3(4, 0, 6)}, {3.0f, Vec3(0, 0, 4)}});
    auto idle1 = Clip("idle1", 1.2f);
    // The right arm is held up and waved: turned 150 and then 120 degrees from hanging, it is 30
    // and then 60 degrees off straight up.
    idle1->Rotations("LenganKanan", {{0.0f, Vec3(0, 0, -150)}, {0.6f, Vec3(0, 0, -120)}, {1.2f, Vec3(0, 0, -150)}});
    // Two equal keys hold the head still at this tilt for the whole clip.
    idle1->Rotations("Kepala", {{0.0f, Vec3(-5, 0, 0)}, {1.2f, Vec3(-5, 0, 0)}});
    c->AddState(0, "idle", idle);
    c->AddState(0, "idle1", idle1);
    return c;
  }));
  IdleFamily<game::PeopleController>(*root, {"idle", "idle1"}, seed);
  return root;
}

// Starts the cow on the first point of its path, in the same tile-local space that Path converts
// from; with an empty path it stands at the parent's origin. `seed` goes into the path node's name
// and nowhere else.
GameObject* BuildWalkingCow(platform::Engine& engine, platform::Transform& parent, const std::vector<Vec3>& path, std::uint64_t seed) {
  GameObject* cow = BuildQuadruped(engine, parent, kCow, path.empty() ? Vec3(0.0f) : path.front(), 0.0f);
  auto* mover = cow->AddComponent<platform::WaypointMover>();
  mover->waypointsHolder = Path(engine, parent, "Jalur Sapi " + std::to_string(seed), path);
  mover->movementSpeed = 0.9f;
  mover->rotationSpeed = 60.0f;
  mover->endMode = platform::WaypointMover::EndMode::PingPong;
  cow->AddComponent<game::SapiWalk>();
  return cow;
}

// The rider's trunk, head and arms are part of the frame's mesh; wheels and legs are separate
// nodes because the clips turn them. The root is placed like the walking cow's, and here too
// `seed` just names the path node.
GameObject* BuildCyclist(platform::Engine& engine, platform::Transform& parent, const std::vector<Vec3>& path, std::uint64_t seed) {
  GameObject* root = engine.CreateGameObject("Sepeda", &parent);
  root->SetTag("People");
  root->transform().SetLocalPosition(path.empty() ? Vec3(0.0f) : path.front());
  const Color frame(0.1f, 0.3f, 0.75f, 1), tyre(0.08f, 0.08f, 0.08f, 1), shirt(0.9f, 0.45f, 0.1f, 1), trousers(0.2f, 0.2f, 0.25f, 1);
  Piece(engine, "Rangka", root->transform(), Vec3(0), "Ambient/Sepeda/Rangka", [&](MeshBuilder& b) {
    b.AddBox(Vec3(0, 0.55f, 0), Vec3(0.05f, 0.05f, 0.9f), frame);
    b.AddBox(Vec3(0, 0.75f, -0.25f), Vec3(0.05f, 0.4f, 0.05f), frame);
    b.AddBox(Vec3(0, 0.95f, -0.25f), Vec3(0.18f, 0.05f, 0.22f), tyre);  // saddle
    b.AddBox(Vec3(0, 0.95f, 0.4f), Vec3(0.5f, 0.04f, 0.04f), frame);   // bars
    b.AddBox(Vec3(0, 1.3f, -0.15f), Vec3(0.4f, 0.6f, 0.24f), shirt);    // rider
    b.AddBox(Vec3(0, 1.72f, -0.08f), Vec3(0.22f, 0.24f, 0.22f), Color(0.72f, 0.52f, 0.38f, 1));
    b.AddBox(Vec3(0.18f, 1.25f, 0.15f), Vec3(0.08f, 0.08f, 0.55f), shirt);
    b.AddBox(Vec3(-0.18f, 1.25f, 0.15f), Vec3(0.08f, 0.08f, 0.55f), shirt);
  });
  // The hub height equals the wheel's radius, 0.35, so the tyres touch the ground. The node names
  // must match those in the ride clip's wheel loop.
  for (const float z : {-0.45f, 0.45f}) {
    Piece(engine, z < 0 ? "Roda Belakang" : "Roda Depan", root->transform(), Vec3(0, 0.35f, z), "Ambient/Sepeda/Roda",
          [&](MeshBuilder& b) { b.AddCylinderX(Vec3(0), 0.35f, 0.05f, tyre); });
  }
  for (const float side : {-1.0f, 1.0f}) {
    Piece(engine, side < 0 ? "KakiKiri" : "KakiKanan", root->transform(), Vec3(0.12f * side, 0.95f, -0.2f), "Ambient/Sepeda/Kaki",
          [&](MeshBuilder& b) { b.AddBox(Vec3(0, -0.3f, 0.1f), Vec3(0.12f, 0.6f, 0.12f), trousers); });
  }
  auto* animator = root->AddComponent<platform::Animator>();
  animator->SetController(engine.assets().GetOrCreate<AnimatorController>("Ambient/Sepeda/Animator", [] {
    auto c = std::make_shared<AnimatorController>();
    auto ride = Clip("Take 001", 1.0f);
    // The legs pedal half a cycle apart: the left goes from -35 to 25 degrees while the right goes
    // from 25 to -35.
    ride->Rotations("KakiKiri", {{0.0f, Vec3(-35, 0, 0)}, {0.5f, Vec3(25, 0, 0)}, {1.0f, Vec3(-35, 0, 0)}});
    ride->Rotations("KakiKanan", {{0.0f, Vec3(25, 0, 0)}, {0.5f, Vec3(-35, 0, 0)}, {1.0f, Vec3(25, 0, 0)}});
    for (const char* wheel : {"Roda Depan", "Roda Belakang"}) {
      // 0 and 360 degrees are the same orientation, so two end keys alone would not say that the
      // wheel turns, or which way. The quarter steps settle both, and the loop still closes.
      ride->Rotations(wheel, {{0.0f, Vec3(0, 0, 0)}, {0.25f, Vec3(90, 0, 0)}, {0.5f, Vec3(180, 0, 0)}, {0.75f, Vec3(270, 0, 0)}, {1.0f, Vec3(360, 0, 0)}});
    }
    auto idle1 = Clip("idle1", 2.0f);
    // A still pose for standing: equal keys keep the left leg 12 degrees out to the side and the
    // right one bent, and the wheels get no track.
    idle1->Rotations("KakiKiri", {{0.0f, Vec3(0, 0, -12)}, {2.0f, Vec3(0, 0, -12)}});
    idle1->Rotations("KakiKanan", {{0.0f, Vec3(-20, 0, 0)}, {2.0f, Vec3(-20, 0, 0)}});
    c->AddState(0, "Take 001", ride);
    c->AddState(0, "idle1", idle1);
    return c;
  }));
  auto* mover = root->AddComponent<platform::WaypointMover>();
  mover->waypointsHolder = Path(engine, parent, "Jalur Sepeda " + std::to_string(seed), path);
  mover->movementSpeed = 4.0f;
  mover->rotationSpeed = 90.0f;
  mover->endMode = platform::WaypointMover::EndMode::PingPong;
  root->AddComponent<game::BicycleRun>();
  return root;
}

// Prepares one wave cycle as twelve meshes, parks them on a hidden branch and hands that branch to
// FlagAnimatedMesh, which sits on the cloth's own node. The cloth's renderer gets its material
// here but no mesh.
GameObject* BuildFlag(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  constexpr int kFrames = 12;
  constexpr float kPole = 6.0f, kWidth = 1.8f, kHeight = 1.1f;
  GameObject* root = engine.CreateGameObject("Bendera", &parent);
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  Piece(engine, "Tiang", root->transform(), Vec3(0), "Ambient/Bendera/Tiang",
        [&](MeshBuilder& b) { b.AddBox(Vec3(0, kPole * 0.5f, 0), Vec3(0.1f, kPole, 0.1f), Color(0.75f, 0.75f, 0.78f, 1)); });
  auto cloth = engine.assets().GetOrCreate<platform::Material>("Ambient/Bendera/Kain", [] {
    auto m = std::make_shared<platform::Material>("Ambient/Bendera/Kain");
    // The cloth is a single sheet without thickness, so both of its faces have to draw.
    m->doubleSided = true;
    return m;
  });
  // The frames: the cloth as a strip of panels rippling by a travelling wave, red over white.
  GameObject* frames = engine.CreateGameObject("Frames", &root->transform());
  // Inactive because these nodes are just a store of meshes; shown, the twelve frames would hang
  // at the foot of the pole.
  frames->SetActive(false);
  for (int f = 0; f < kFrames; ++f) {
    const std::string name = "Ambient/Bendera/Frame " + std::to_string(f);
    auto mesh = engine.assets().GetOrCreate<platform::Mesh>(name, [&] {
      MeshBuilder b;
      constexpr int kPanels = 8;
      // Twelve steps of 30 degrees: frame 3 is a quarter cycle on, and a frame 12 would equal
      // frame 0, so playing them in a ring shows no seam.
      const float phase = 6.2831853f * static_cast<float>(f) / kFrames;
      // The swing grows with the distance from the pole: nothing at x = 0, which keeps that edge
      // fixed, up to 0.09 halfway and 0.18 at the free edge. Subtracting the phase makes the
      // ripples run outward.
      auto wave = [&](float x) { return 0.18f * (x / kWidth) * std::sin(x * 3.2f - phase); };
      for (int i = 0; i < kPanels; ++i) {
        // The right edge of one panel is the left edge of the next, and the wave gives both the
        // same offset, so the strip has no gaps.
        const float x0 = kWidth * static_cast<float>(i) / kPanels, x1 = kWidth * static_cast<float>(i + 1) / kPanels;
        for (int half = 0; half < 2; ++half) {
          const float y0 = half == 0 ? kHeight * 0.5f : 0.0f, y1 = half == 0 ? kHeight : kHeight * 0.5f;
          const Color c = half == 0 ? Color(0.85f, 0.1f, 0.1f, 1) : Color(0.96f, 0.96f, 0.96f, 1);
          // `x` runs along the cloth and becomes the mesh's z; the wave pushes sideways along the
          // mesh's x.
          const Vec3 a(wave(x0), y0, x0), bq(wave(x1), y0, x1), cq(wave(x1), y1, x1), d(wave(x0), y1, x0);
          b.AddTriangle(a, bq, cq, c);
          b.AddTriangle(a, cq, d, c);
        }
      }
      return b.Build(name);
    });
    GameObject* holder = engine.CreateGameObject("Frame " + std::to_string(f), &frames->transform());
    holder->AddComponent<platform::MeshRenderer>()->SetMesh(mesh);
  }
  GameObject* flag = engine.CreateGameObject("Kain", &root->transform());
  // The cloth's top edge comes to 6 - 0.05 = 5.95, just under the pole's tip, and 0.06 sideways
  // clears the pole's half width of 0.05.
  flag->transform().SetLocalPosition(Vec3(0.06f, kPole - kHeight - 0.05f, 0.0f));
  auto* renderer = flag->AddComponent<platform::MeshRenderer>();
  renderer->SetSharedMaterial(cloth);
  renderer->castShadows = false;
  auto* animated = flag->AddComponent<game::FlagAnimatedMesh>();
  animated->meshContainerFBX = frames;
  animated->playSpeed = 14.0f;
  animated->playSpeedRandom = 3.0f;
  animated->randomSpeedLoop = true;
  animated->randomStartDelay = platform::Vec2(0.0f, 0.5f);
  animated->seed = seed;
  return root;
}

// The boards share their meshes, their material and the four pictures; which picture shows is left
// to RandomImage, which gets the list and the seed.
GameObject* BuildPicture(platform::Engine& engine, platform::Transform& parent, const Vec3& at, float yaw, std::uint64_t seed) {
  GameObject* root = engine.CreateGameObject("Papan", &parent);
  root->transform().SetLocalPosition(at);
  root->transform().SetLocalRotation(platform::math::Euler(0.0f, yaw, 0.0f));
  Piece(engine, "Tiang", root->transform(), Vec3(0), "Ambient/Papan/Tiang", [&](MeshBuilder& b) {
    b.AddBox(Vec3(-1.6f, 1.6f, 0.05f), Vec3(0.15f, 3.2f, 0.15f), Color(0.35f, 0.35f, 0.36f, 1));
    b.AddBox(Vec3(1.6f, 1.6f, 0.05f), Vec3(0.15f, 3.2f, 0.15f), Color(0.35f, 0.35f, 0.36f, 1));
    b.AddBox(Vec3(0, 3.3f, 0.08f), Vec3(4.2f, 2.2f, 0.08f), Color(0.25f, 0.25f, 0.26f, 1));
  });
  GameObject* board = engine.CreateGameObject("Gambar", &root->transform());
  // Centred on the backing panel, which at 4.2 by 2.2 leaves a 0.1 border around the 4 by 2
  // picture.
  board->transform().SetLocalPosition(Vec3(0, 3.3f, -0.0f));
  auto* renderer = board->AddComponent<platform::MeshRenderer>();
  renderer->SetMesh(engine.assets().GetOrCreate<platform::Mesh>("Ambient/Papan/Gambar", [] {
    return MeshBuilder().AddQuad(Vec3(0), platform::Vec2(4.0f, 2.0f)).Build("Ambient/Papan/Gambar");
  }));
  renderer->SetSharedMaterial(engine.assets().GetOrCreate<platform::Material>("Ambient/Papan", [] {
    return std::make_shared<platform::Material>("Ambient/Papan");
  }));
  auto* picture = board->AddComponent<game::RandomImage>();
  for (int kind = 0; kind < 4; ++kind) {
    picture->sprites.push_back(
        engine.assets().GetOrCreate<platform::Texture>("Ambient/Picture " + std::to_string(kind), [kind] { return PictureTexture(kind); }));
  }
  picture->seed = seed;
  return root;
}

}  // namespace content
