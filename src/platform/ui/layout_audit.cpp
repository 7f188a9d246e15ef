/*
 * Checks a scene's layout at a given screen size without showing anything for real: it lays the
 * canvases out with shown/hidden overrides and measures the result. One pass shows all grouped
 * views with the stand-alone ones hidden, then each stand-alone view gets a pass of its own on top
 * of that base. All passes add to one set of findings: touch controls and captions outside the
 * safe area, touch controls that overlap, and the smallest touch control in millimetres. The
 * passes write into the scene's own rectangles, so the normal layout must be run again at the end.
 */
#include "platform/ui/layout_audit.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_layout.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_scene.hpp"

namespace platform::ui {
namespace {

// Slack for rounding at the edges, canvas units.
constexpr float kSlack = 0.5f;

struct View {
  GameObject* object = nullptr;
  std::string group;  // empty: shown on its own
};

// Box around the four mapped corners, so a turned or mirrored rectangle is still covered; two
// opposite corners would not be enough.
Rect Bounds(const RectTransform& rt) {
  const Rect r = rt.rect();
  const Affine2& m = rt.toCanvas();
  const Vec2 corners[4] = {m.Apply(r.min), m.Apply(r.max), m.Apply(Vec2(r.min.x, r.max.y)), m.Apply(Vec2(r.max.x, r.min.y))};
  Rect b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.min = glm::min(b.min, c);
    b.max = glm::max(b.max, c);
  }
  return b;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack &&
         inner.max.y <= outer.max.y + kSlack;
}

// An overlap has to be deeper than the slack on both axes, so controls that merely touch or share
// 0.5 units do not count.
bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool IsAncestor(const GameObject& above, const GameObject& below) {
  for (const Transform* t = below.transform().parent(); t; t = t->parent()) {
    if (&t->gameObject() == &above) return true;
  }
  return false;
}

bool TakesTouches(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->destroyed()) continue;
    // A touch target counts even when its component is disabled; a pointer handler has to be
    // enabled.
    if (dynamic_cast<const TouchTarget*>(c.get())) return true;
    if (dynamic_cast<const PointerHandler*>(c.get()) && c->enabledSelf()) return true;
  }
  return false;
}

// A control's name as the report gives it: captions and other generic parts with their parent's.
std::string NameOf(const GameObject& object) {
  const Transform* parent = object.transform().parent();
  if (parent && (object.GetComponent<Text>() || object.name() == "Panel")) return parent->gameObject().name() + "/" + object.name();
  return object.name();
}

std::vector<Canvas*> RootCanvases(Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>(true)) {
    if (!c->enabled()) continue;
    bool root = true;
    for (const Transform* t = c->transform().parent(); t && root; t = t->parent()) {
      // Only an enabled canvas above makes this one nested; below a disabled one it still counts
      // as a root.
      if (const auto* above = t->gameObject().GetComponent<Canvas>(); above && above->enabled()) root = false;
    }
    if (root) canvases.push_back(c);
  }
  // Lowest first, so that later entries of the audit lie on top; equal orders keep the order in
  // which they were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void CollectViews(GameObject& object, std::vector<View>& views) {
  // Parents go in before their children, and a layout view's group wins over a modal on the same
  // object.
  if (const auto* view = object.GetComponent<LayoutView>()) {
    views.push_back({&object, view->group});
  } else if (object.GetComponent<Modal>()) {
    views.push_back({&object, {}});
  }
  for (Transform* child : object.transform().children()) CollectViews(child->gameObject(), views);
}

void ShowWithAncestors(ShownAs& as, GameObject& object) {
  // The override runs up to the root, so no hidden ancestor is left above the object.
  for (Transform* t = &object.transform(); t; t = t->parent()) as.objects[&t->gameObject()] = true;
}

// The views of a group that `object` lies under: group name → the view.
std::map<std::string, const GameObject*> GroupsOver(const GameObject& object, const std::vector<View>& views) {
  std::map<std::string, const GameObject*> over;
  for (const View& v : views) {
    // Views are listed parents first, so with nested views of one group the innermost is kept.
    if (!v.group.empty() && (v.object == &object || IsAncestor(*v.object, object))) over[v.group] = v.object;
  }
  return over;
}

// Findings of all passes; the sets keep a name or pair seen in several passes from being reported
// twice.
struct Finder {
  std::set<std::string> outside;
  std::set<std::pair<std::string, std::string>> overlapping;
  std::optional<float> smallestMm;
  std::string smallest;
};

struct Placed {
  // Points into the layouts of the running pass, so entries must not outlive them.
  const UiNode* node;
  Rect bounds;
  bool touch;
  bool inTouch = false;  // part of a touch control (its caption, its lamp)
};

void AuditOne(const std::vector<Canvas*>& canvases, Vec2 screen, float pixelsPerMm, const ShownAs& as,
              const std::vector<View>& views, Finder& found) {
  std::vector<CanvasLayout> layouts;
  layouts.reserve(canvases.size());
  for (Canvas* c : canvases) layouts.push_back(CanvasLayout::Compute(*c, screen, &as));
  std::vector<Placed> placed;
  // Runs parallel to `placed`: both get an entry only after the clip test, so one index serves
  // both.
  std::vector<float> scales;
  for (const CanvasLayout& layout : layouts) {
    for (const UiNode& node : layout.nodes()) {
      const bool touch = node.reachable && node.catchesPointer && TakesTouches(*node.object);
      Rect b = Bounds(*node.rect);
      if (node.clip) {
        // Only the visible part is judged, e.g. a row from 80 to 120 in a clip ending at 100
        // counts as 80 to 100.
        b = {glm::max(b.min, node.clip->min), glm::min(b.max, node.clip->max)};
        if (b.max.x <= b.min.x || b.max.y <= b.min.y) continue;  // scrolled out of view
      }
      placed.push_back({&node, b, touch});
      scales.push_back(layout.scale());
    }
  }
  std::set<const GameObject*> touchObjects;
  for (const Placed& p : placed) {
    if (p.touch) touchObjects.insert(p.node->object);
  }
  for (Placed& p : placed) {
    for (const Transform* t = p.node->object->transform().parent(); t && !p.inTouch; t = t->parent()) {
      p.inTouch = touchObjects.count(&t->gameObject()) > 0;
    }
  }
  // Touches go to the topmost control: a backdrop catching the pointer over a whole control
  // (a popup's dim screen) leaves that control out while it is shown.
  const auto covered = [&](std::size_t i) {
    const GameObject& object = *placed[i].node->object;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& p = placed[j];
      // Other touch controls and their parts are no cover here; controls that meet are left to the
      // overlap test below.
      if (p.touch || p.inTouch || !p.node->reachable || !p.node->catchesPointer) continue;
      if (!Inside(placed[i].bounds, p.bounds)) continue;
      if (IsAncestor(*p.node->object, object) || IsAncestor(object, *p.node->object)) continue;
      return true;
    }
    return false;
  };
  std::vector<std::size_t> touches;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Rect safePixels = Screen::SafeRect(screen);
    // Pixels become canvas units: at scale 2 a safe edge at 100 pixels lies at 50 units.
    const Rect safe{safePixels.min / scales[i], safePixels.max / scales[i]};
    const auto* text = p.node->object->GetComponent<Text>();
    const bool caption = text && text->enabled() && !text->text.empty() && p.node->alpha > 0.0f;
    if (!p.touch && !caption) continue;
    if (p.touch && covered(i)) continue;
    if (!Inside(p.bounds, safe)) found.outside.insert(NameOf(*p.node->object));
    if (!p.touch) continue;
    touches.push_back(i);
    const Vec2 size = p.node->rect->rect().size();
    const Affine2& m = p.node->rect->toCanvas();
    // The matrix columns' lengths give the scale along each axis, so turning a control does not
    // change its size as its bounding box would. A 40-unit side at scale 2 with 10 pixels per mm
    // is 8 mm.
    const float shortSide = std::min(size.x * glm::length(m.x), size.y * glm::length(m.y));
    const float mm = shortSide * scales[i] / pixelsPerMm;
    if (!found.smallestMm || mm < *found.smallestMm) {
      found.smallestMm = mm;
      found.smallest = NameOf(*p.node->object);
    }
  }
  for (std::size_t a = 0; a < touches.size(); ++a) {
    const Placed& pa = placed[touches[a]];
    const auto groupsA = GroupsOver(*pa.node->object, views);
    for (std::size_t b = a + 1; b < touches.size(); ++b) {
      const Placed& pb = placed[touches[b]];
      if (!Overlap(pa.bounds, pb.bounds)) continue;
      const GameObject& oa = *pa.node->object;
      const GameObject& ob = *pb.node->object;
      if (IsAncestor(oa, ob) || IsAncestor(ob, oa)) continue;
      bool apart = false;  // under two views of one group: never shown together
      for (const auto& [group, view] : GroupsOver(ob, views)) {
        const auto it = groupsA.find(group);
        if (it != groupsA.end() && it->second != view) apart = true;
      }
      if (apart) continue;
      std::string na = NameOf(oa), nb = NameOf(ob);
      // Ordered by name, so that a pair found the other way round in another pass is the same
      // entry.
      if (nb < na) std::swap(na, nb);
      found.overlapping.insert({na, nb});
    }
  }
}

}  // namespace

void LayoutAuditResult::Merge(const LayoutAuditResult& other) {
  audited += other.audited;
  std::set<std::string> out(outside.begin(), outside.end());
  out.insert(other.outside.begin(), other.outside.end());
  outside.assign(out.begin(), out.end());
  std::set<std::pair<std::string, std::string>> pairs(overlapping.begin(), overlapping.end());
  pairs.insert(other.overlapping.begin(), other.overlapping.end());
  overlapping.assign(pairs.begin(), pairs.end());
  // A result without a smallest target changes nothing here; on a tie the present name stays.
  if (other.smallestTargetMm && (!smallestTargetMm || *other.smallestTargetMm < *smallestTargetMm)) {
    smallestTargetMm = other.smallestTargetMm;
    smallestTarget = other.smallestTarget;
  }
}

float PixelsPerMillimetre(Vec2 screen, float diagonalInches) {
  const float diagonal = glm::length(screen);
  // The negated tests also catch NaN. With the fallback of 1, sizes given as millimetres are in
  // fact pixels.
  if (!(diagonalInches > 0.0f) || !std::isfinite(diagonalInches) || !(diagonal > 0.0f)) return 1.0f;
  // 600 x 800 pixels at 10 inches: 1000 / 254, about 3.94 pixels per mm.
  return diagonal / (diagonalInches * 25.4f);
}

LayoutAuditResult AuditLayout(Engine& engine, Vec2 screen, float diagonalInches) {
  LayoutAuditResult result;
  result.size = screen;
  const float pixelsPerMm = PixelsPerMillimetre(screen, diagonalInches);
  const std::vector<Canvas*> canvases = RootCanvases(engine);
  std::vector<View> views;
  for (Canvas* c : canvases) CollectViews(c->gameObject(), views);

  // Every grouped view shown; screens and panels hidden.
  ShownAs base;
  for (const View& v : views) {
    if (!v.group.empty()) ShowWithAncestors(base, *v.object);
  }
  // Runs after the loop above, so a stand-alone view that holds a grouped one, shown there as its
  // ancestor, ends up hidden again.
  for (const View& v : views) {
    if (v.group.empty()) base.objects[v.object] = false;
  }
  Finder found;
  AuditOne(canvases, screen, pixelsPerMm, base, views, found);
  result.audited = 1;
  for (const View& v : views) {
    if (!v.group.empty()) continue;
    ShownAs shown = base;
    // Brings back the view along with the stand-alone views it is nested in; the others stay
    // hidden.
    ShowWithAncestors(shown, *v.object);
    AuditOne(canvases, screen, pixelsPerMm, shown, views, found);
    ++result.audited;
  }
  result.outside.assign(found.outside.begin(), found.outside.end());
  result.overlapping.assign(found.overlapping.begin(), found.overlapping.end());
  result.smallestTargetMm = found.smallestMm;
  result.smallestTarget = found.smallest;
  // The rectangles hold the audit's layouts now: lay the UI out again as it is.
  UiScene::Layout(engine, Screen::Size());
  return result;
}

}  // namespace platform::ui
