#include "platform/engine/object.hpp"

#include <vector>

namespace platform {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// The one process-wide identity table. Slots are reused only after their
// object is gone from memory, with a new generation.
struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
  std::vector<std::uint32_t> free;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& table = Table();
  std::uint32_t index;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  id_ = {index, table.slots[index].generation};
}

Object::~Object() {
  ObjectTable& table = Table();
  Slot& slot = table.slots[id_.index];
  if (slot.generation == id_.generation) ++slot.generation;
  slot.object = nullptr;
  table.free.push_back(id_.index);
}

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  ++Table().slots[id_.index].generation;
}

Object* Object::Resolve(ObjectId id) {
  const ObjectTable& table = Table();
  if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace platform
