// Contacts after a step: trigger enter / stay / exit and impacts.
#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world_bullet.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {
namespace {

// Turns the contact manifolds left by a step into trigger events and impacts. CollectContacts
// resolves Bullet objects to colliders through ColliderOf, gathers this step's trigger pairs and
// solid touches in scratch lists, and compares them with the sorted lists kept from the last step.
// A trigger pair's key puts the smaller serial in the high half, so (7, 3) and (3, 7) both give 3
// << 32 | 7 and count as one pair. Collecting only fills events_ and impacts_; DeliverEvents calls
// the behaviours later, through Deliver, once for each side of a pair.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

}  // namespace

// The user index tells what the user pointer holds, so it is checked before either cast; any other
// index gives null. For a body, childIndex picks from colliders_, so the compound's children must
// keep the order of that list. An index out of range, such as -1 for no child information, falls
// back to the first collider.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == Bullet::kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != Bullet::kBodyObject) return nullptr;
  const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
  if (body->colliders_.empty()) return nullptr;
  if (childIndex >= 0 && childIndex < static_cast<int>(body->colliders_.size())) return body->colliders_[childIndex];
  return body->colliders_.front();
}

// Reads Bullet's contact manifolds: trigger overlaps become enter / stay / exit events,
// new solid contacts of bodies that listen become impacts.
void PhysicsWorld::CollectContacts() {
  scratch_pairs_.clear();
  scratch_touches_.clear();
  btDispatcher& dispatcher = bullet_->dispatcher;
  const int count = dispatcher.getNumManifolds();
  for (int m = 0; m < count; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    // Bullet keeps a manifold while the bounds overlap, even when the shapes have no contact
    // point.
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    if (trigger) {
      int touching = -1;
      // Bullet also keeps points that are slightly apart, with a positive distance; a trigger
      // needs at least one point that really touches.
      for (int p = 0; p < points && touching < 0; ++p) {
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) touching = p;
      }
      if (touching < 0) continue;
      const btManifoldPoint& point = manifold->getContactPoint(touching);
      Collider* a = ColliderOf(o0, point.m_index0);
      Collider* b = ColliderOf(o1, point.m_index1);
      if (!Live(a) || !Live(b)) continue;
      // The trigger hears first; between two triggers, the older one.
      if ((!a->is_trigger_ && b->is_trigger_) || (a->is_trigger_ == b->is_trigger_ && b->serial_ < a->serial_)) {
        std::swap(a, b);
      }
      scratch_pairs_.push_back({a, b, PairKey(a->serial_, b->serial_)});
      continue;
    }
    // Impacts, only for bodies that asked for them.
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* self = side == 0 ? o0 : o1;
      const btCollisionObject* other = side == 0 ? o1 : o0;
      if (self->getUserIndex() != Bullet::kBodyObject) continue;
      auto* body = static_cast<RigidBody*>(self->getUserPointer());
      if (!body->impact_listener_) continue;
      const btManifoldPoint& point = manifold->getContactPoint(0);
      Collider* hit = ColliderOf(other, side == 0 ? point.m_index1 : point.m_index0);
      if (!Live(hit)) continue;
      // Unlike PairKey this key is not ordered by size: the listening body is always the high
      // half, so two bodies that both listen get an entry each.
      const std::uint64_t key = (std::uint64_t{body->serial_} << 32) | hit->serial_;
      // Recorded before the test for an old touch. If lasting touches were left out, the next step
      // would take them for new ones and report them again.
      scratch_touches_.push_back(key);
      if (std::binary_search(touches_.begin(), touches_.end(), key)) continue;
      float impulse = 0.0f;
      for (int p = 0; p < points; ++p) impulse += manifold->getContactPoint(p).getAppliedImpulse();
      const btVector3 normal = side == 0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      // Dividing the summed impulse by the mass gives a change of speed: points of 3 and 5 on a
      // mass of 4 give 2. The lower bound on the mass avoids a division by zero.
      impacts_.push_back({body, Impact{hit, FromBullet(side == 0 ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
                                       FromBullet(normal), impulse / std::max(body->mass_, 1e-3f)}});
    }
  }
  std::sort(scratch_touches_.begin(), scratch_touches_.end());
  scratch_touches_.erase(std::unique(scratch_touches_.begin(), scratch_touches_.end()), scratch_touches_.end());
  touches_.swap(scratch_touches_);

  std::sort(scratch_pairs_.begin(), scratch_pairs_.end(),
            [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
  scratch_pairs_.erase(std::unique(scratch_pairs_.begin(), scratch_pairs_.end(),
                                   [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                       scratch_pairs_.end());
  // Merge the sorted lists of the last step and this one.
  events_.clear();
  // With keys {1, 4} from the last step and {4, 6} from this one, 1 exits, 4 stays and 6 enters.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs_.size() || j < scratch_pairs_.size()) {
    if (j == scratch_pairs_.size() || (i < pairs_.size() && pairs_[i].key < scratch_pairs_[j].key)) {
      events_.push_back({TriggerEvent::Exit, pairs_[i].a, pairs_[i].b});
      ++i;
    } else if (i == pairs_.size() || scratch_pairs_[j].key < pairs_[i].key) {
      events_.push_back({TriggerEvent::Enter, scratch_pairs_[j].a, scratch_pairs_[j].b});
      ++j;
    } else {
      events_.push_back({TriggerEvent::Stay, scratch_pairs_[j].a, scratch_pairs_[j].b});
      ++i;
      ++j;
    }
  }
  // Clears the counts through the old list first, so a collider whose last pair just ended drops
  // to zero.
  for (const TriggerPair& p : pairs_) p.a->trigger_pairs_ = p.b->trigger_pairs_ = 0;
  pairs_.swap(scratch_pairs_);
  for (const TriggerPair& p : pairs_) {
    ++p.a->trigger_pairs_;
    ++p.b->trigger_pairs_;
  }
}

void PhysicsWorld::DeliverEvents(std::vector<PendingEvent>& events) {
  if (events.empty()) return;
  std::vector<PendingEvent> batch;
  batch.swap(events);
  for (const PendingEvent& e : batch) {
    // An exit still goes out when one side is no longer live, so the other side can hear that the
    // overlap ended.
    if (e.kind != TriggerEvent::Exit && (!Live(e.a) || !Live(e.b))) continue;
    Deliver(*e.a, *e.b, e.kind);
    Deliver(*e.b, *e.a, e.kind);
  }
  batch.clear();
  if (events.empty()) events.swap(batch);  // keep the capacity
}

// Hands one event to the behaviours of `self`'s object, and of its body's object when
// that is another one. The receiving side must still be there.
void PhysicsWorld::Deliver(Collider& self, Collider& other, TriggerEvent kind) {
  if (self.destroyed() || !self.gameObject().activeInHierarchy()) return;
  // The receivers are gathered before any is called, because a handler may add or remove
  // components while the list is walked.
  std::vector<Ref<Behaviour>> refs;
  auto collect = [&](GameObject& object) {
    for (const auto& c : object.components()) {
      if (!(c->hooks() & kHookTriggers) || c->destroyed()) continue;
      if (Behaviour* b = c->AsBehaviour()) refs.emplace_back(b);
    }
  };
  collect(self.gameObject());
  RigidBody* body = self.body_;
  if (body && &body->gameObject() != &self.gameObject()) collect(body->gameObject());
  for (const Ref<Behaviour>& ref : refs) {
    Behaviour* b = ref.get();
    if (!b || !b->isActiveAndEnabled() || self.destroyed()) continue;
    switch (kind) {
      case TriggerEvent::Enter: b->OnTriggerEnter(other); break;
      case TriggerEvent::Stay: b->OnTriggerStay(other); break;
      case TriggerEvent::Exit: b->OnTriggerExit(other); break;
    }
    if (kind != TriggerEvent::Exit && !Live(&other)) break;
  }
}

}  // namespace platform
