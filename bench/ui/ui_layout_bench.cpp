// Layout and hit-testing of a screenful of controls, and building their draw list.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_scene.hpp"

namespace {

using platform::Vec2;

// Panels of 10 buttons each (an image, a button and every fifth one a label), nested two deep.
void BuildControls(platform::Engine& engine, int count) {
  // The loop relies on i starting at 0: the first pass creates the panel that the next ten
  // controls hang from, and each further multiple of 10 replaces it.
  auto* root = engine.CreateGameObject("Canvas");
  root->AddComponent<platform::ui::Canvas>();
  platform::GameObject* panel = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) {
      panel = engine.CreateGameObject("Panel" + std::to_string(i / 10), &root->transform());
      auto* rt = panel->AddComponent<platform::ui::RectTransform>();
      // Ten panels to a row, 128 apart across and 144 apart between rows. Control 230 opens panel
      // 23: column 3 gives x = 64 + 3 × 128 = 448, and row 2 gives y = 36 + 2 × 144 = 324.
      rt->Place({0, 0}, {64.0f + (i / 10 % 10) * 128.0f, 36.0f + (i / 100) * 144.0f}, {120, 140});
    }
    auto* control = engine.CreateGameObject("Tombol" + std::to_string(i), &panel->transform());
    auto* rt = control->AddComponent<platform::ui::RectTransform>();
    // Each control takes its own tenth of the panel's height: control 13 is anchored from 0.3 to
    // 0.4. The float divisor matters, since whole-number division would give 0 here.
    rt->anchorMin = {0.0f, (i % 10) / 10.0f};
    rt->anchorMax = {1.0f, (i % 10 + 1) / 10.0f};
    rt->sizeDelta = {-4, -2};
    auto* image = control->AddComponent<platform::ui::Image>();
    // Every seventh control gets the radial fill, which makes 72 of 500 (0, 7, up to 497).
    image->fillMethod = i % 7 == 0 ? platform::ui::FillMethod::kRadial360 : platform::ui::FillMethod::kNone;
    image->SetFillAmount(0.6f);
    control->AddComponent<platform::ui::Button>();
    if (i % 5 == 0) {
      auto* label = engine.CreateGameObject("Label" + std::to_string(i), &control->transform());
      label->AddComponent<platform::ui::RectTransform>()->Stretch();
      label->AddComponent<platform::ui::Text>()->text = "Rp 5.000";
    }
  }
}

void BM_UiLayout(benchmark::State& state) {
  platform::Engine engine;
  BuildControls(engine, static_cast<int>(state.range(0)));
  engine.Frame(1.0f / 60.0f);
  int hits = 0;
  for (auto _ : state) {
    // One layout serves all sixteen hit tests, so an iteration's time is one layout plus sixteen
    // lookups.
    const auto layouts = platform::ui::UiScene::Layout(engine, {1920, 1080});
    for (int i = 0; i < 16; ++i) {
      // The points run diagonally from (37, 23) to (1792, 938), inside the 1920 × 1080 area laid
      // out above.
      const Vec2 p(37.0f + i * 117.0f, 23.0f + i * 61.0f);
      hits += platform::ui::UiScene::Raycast(layouts, p) != nullptr;
    }
  }
  // The total over all iterations is used here so that the hit tests cannot be dropped as unused
  // work.
  benchmark::DoNotOptimize(hits);
  state.counters["controls"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_UiLayout)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_UiDrawList(benchmark::State& state) {
  platform::Engine engine;
  BuildControls(engine, static_cast<int>(state.range(0)));
  engine.Frame(1.0f / 60.0f);
  std::size_t vertices = 0;
  std::vector<platform::ui::DrawList> lists;  // kept between frames, as the renderer does
  for (auto _ : state) {
    platform::ui::UiScene::BuildDrawLists(engine, lists);
    // Only the first list is counted, and the value is overwritten each time, so the counter shows
    // the last build; no lists at all gives 0.
    vertices = lists.empty() ? 0 : lists[0].vertices.size();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UiDrawList)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
