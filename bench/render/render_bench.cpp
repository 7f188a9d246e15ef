// Frame-building costs of the renderer: the draw list of 5,000 objects with culling against the
// cost of computing their world matrices alone.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_world.hpp"

namespace {

using namespace platform;

// A grid of boxes around the camera, half of them behind it, and the camera itself.
struct City {
  // Lays the boxes 6 units apart in rows of 100, centred on the origin by whole-number division.
  // With 5,000 boxes there are 50 rows: box 0 lands at x = (0 - 50) × 6 = -300 and z = (0 - 25) ×
  // 6 = -150.
  explicit City(int count) {
    auto mesh = MeshBuilder().AddBox(Vec3(0), Vec3(2)).Build("box");
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) materials.push_back(std::make_shared<Material>("M" + std::to_string(i)));
    const int side = 100;
    for (int i = 0; i < count; ++i) {
      GameObject* object = engine.CreateGameObject("Box");
      object->transform().SetPosition(Vec3((i % side - side / 2) * 6.0f, 0.0f, (i / side - count / side / 2) * 6.0f));
      auto* renderer = object->AddComponent<MeshRenderer>();
      renderer->SetMesh(mesh);
      // The eight materials are dealt out in turn, so neighbours in creation order never share
      // one.
      renderer->SetSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
      transforms.push_back(&object->transform());
    }
    GameObject* eye = engine.CreateGameObject("Eye");
    eye->transform().SetPosition(Vec3(0, 20, 0));
    eye->transform().SetRotation(math::Euler(20, 0, 0));
    camera = eye->AddComponent<Camera>();
    // The farthest box centre is about 336 units from the camera, so this distance excludes none
    // of the 5,000. The same 400 is written again in BM_DrawListBuild's view; change both
    // together.
    camera->farClipPlane = 400.0f;
    engine.Frame(1.0f / 60.0f);
  }

  // Moves every object a little, as a frame of traffic would.
  void Move(int frame) {
    // Odd frames go up and even ones down by the same amount, so the grid does not drift however
    // many iterations run, yet every matrix has to follow a new position.
    const float dy = (frame % 2) ? 0.01f : -0.01f;
    for (Transform* t : transforms) t->SetLocalPosition(t->localPosition() + Vec3(0, dy, 0));
  }

  // Declared first and so destroyed last, after the raw pointers below that refer to its objects.
  Engine engine;
  std::vector<Transform*> transforms;
  Camera* camera = nullptr;
};

// Moves the objects exactly as BM_DrawListBuild does, so the difference between the two times is
// what the draw list costs beyond updating matrices.
void BM_TransformBaseline(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    city.Move(++frame);
    float sum = 0.0f;
    // Element [3][1] is the matrix's y translation; summing it makes each matrix's result count.
    for (Transform* t : city.transforms) sum += t->localToWorldMatrix()[3][1];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformBaseline)->Arg(5000);

void BM_DrawListBuild(benchmark::State& state) {
  City city(static_cast<int>(state.range(0)));
  const auto& renderers = RenderWorld::Of(city.engine).renderers.items();
  // The camera stays still, so its matrices are taken once, outside the timing.
  ViewInfo view{city.camera->worldToCameraMatrix(), city.camera->projectionMatrix(), city.camera->transform().position(), 400.0f,
                0xffffffffu};
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    city.Move(++frame);
    BuildDrawList(renderers, view, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  // Both counters describe the list as the last iteration left it, not a sum over the run.
  state.counters["drawn"] = static_cast<double>(list.opaque.size());
  state.counters["culled"] = static_cast<double>(list.culled);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawListBuild)->Arg(5000);


}  // namespace
