/*
 * Lays out the root canvases in drawing order, builds their draw lists, and finds and calls the
 * objects that answer pointer events. Layout supplies the order the rest depends on:
 * BuildDrawLists follows it, and Raycast walks it backwards so that what is drawn last is hit
 * first. Dispatch then climbs from the given object through its parents.
 */
#include "platform/ui/ui_scene.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/text/font.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/screen.hpp"

namespace platform::ui {
namespace {

// Only an enabled canvas above counts, so a canvas nested under a disabled one is treated as a
// root.
bool IsRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (const auto* above = t->gameObject().GetComponent<Canvas>(); above && above->enabled()) return false;
  }
  return true;
}

// The components of one object that answer `kind`.
std::vector<PointerHandler*> HandlersOf(GameObject& object, PointerEventKind kind) {
  std::vector<PointerHandler*> found;
  for (const auto& c : object.components()) {
    if (c->destroyed()) continue;
    auto* handler = dynamic_cast<PointerHandler*>(c.get());
    if (!handler) continue;
    const Behaviour* b = c->AsBehaviour();
    // A component that is not a Behaviour has no enabled state to test and stays eligible.
    if (b && !b->isActiveAndEnabled()) continue;
    if (handler->HandlesPointer(kind)) found.push_back(handler);
  }
  return found;
}

}  // namespace

std::vector<CanvasLayout> UiScene::Layout(Engine& engine, Vec2 screenSize) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    if (c->enabled() && IsRootCanvas(*c)) canvases.push_back(c);
  }
  // The stable sort keeps canvases with equal sortingOrder in the order they were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<CanvasLayout> layouts;
  layouts.reserve(canvases.size());
  for (Canvas* c : canvases) layouts.push_back(CanvasLayout::Compute(*c, screenSize));
  return layouts;
}

std::vector<DrawList> UiScene::BuildDrawLists(Engine& engine) {
  std::vector<DrawList> lists;
  BuildDrawLists(engine, lists);
  return lists;
}

void UiScene::BuildDrawLists(Engine& engine, std::vector<DrawList>& lists) {
  const auto layouts = Layout(engine, Screen::Size());
  // A glyph atlas that had to start again mid-build leaves earlier text pointing at old places:
  // build once more (every glyph is in the new atlas by then).
  for (int attempt = 0; attempt < 2; ++attempt) {
    // If the counter is unchanged after the pass, the lists are good and the loop ends; if it went
    // from 3 to 4, say, a second pass follows.
    const auto restarts = text::Font::AtlasRestarts();
    lists.resize(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      lists[i].Clear();
      layouts[i].Build(lists[i]);
    }
    if (text::Font::AtlasRestarts() == restarts) break;
  }
}

GameObject* UiScene::Raycast(const std::vector<CanvasLayout>& layouts, Vec2 screenPoint, float* canvasScale) {
  for (auto it = layouts.rbegin(); it != layouts.rend(); ++it) {
    if (GameObject* hit = it->Raycast(screenPoint)) {
      if (canvasScale) *canvasScale = it->scale();
      return hit;
    }
  }
  return nullptr;
}

GameObject* UiScene::FindHandler(GameObject* start, PointerEventKind kind) {
  for (GameObject* o = start; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!HandlersOf(*o, kind).empty()) return o;
  }
  return nullptr;
}

GameObject* UiScene::Dispatch(GameObject* start, PointerEventKind kind, PointerEventData& data) {
  GameObject* first = nullptr;
  if (start && !data.target) data.target = start;
  for (GameObject* o = start; o && !data.used;) {
    const Ref<GameObject> keep(o);
    const auto handlers = HandlersOf(*o, kind);
    // Recorded even if the handler leaves the event unused, so a non-null result means something
    // listened, not that it was consumed.
    if (!handlers.empty() && !first) first = o;
    for (PointerHandler* h : handlers) {
      h->OnPointer(kind, data);
      // Once the object is destroyed, the remaining handler pointers may dangle, so they are not
      // called.
      if (data.used || !keep) break;
    }
    if (!keep) break;  // destroyed by a handler
    // The parent is read after the handlers ran, so the climb follows any reparenting they did.
    o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
  }
  return first;
}

}  // namespace platform::ui
