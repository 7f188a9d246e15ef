#pragma once

#include <cstdint>

namespace platform {

/// The identity of an engine object: a slot and the generation it was given.
/// A handle to a destroyed object no longer matches its slot's generation.
struct ObjectId {
  std::uint32_t index = 0;  // 0 is never used: it is the null id
  std::uint32_t generation = 0;

  friend bool operator==(ObjectId, ObjectId) = default;
  explicit operator bool() const { return index != 0; }
};

/// Base of everything that can be referenced weakly: objects and components.
/// Identities live in one process-wide table so references survive any engine
/// and read as nothing once their object is destroyed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// This object's identity; weak references hold it.
  ObjectId id() const { return id_; }
  /// A number unique to this object for the life of the process.
  std::uint64_t instanceId() const { return (std::uint64_t{id_.generation} << 32) | id_.index; }
  /// True once the object was destroyed (it may still be in memory until the end of the frame).
  bool destroyed() const { return destroyed_; }

  /// Resolves an identity to a live object, or nullptr.
  static Object* Resolve(ObjectId id);

 private:
  friend class Engine;
  /// Makes every reference to this object read as nothing from now on.
  void MarkDestroyed();

  ObjectId id_;
  bool destroyed_ = false;
};

}  // namespace platform
