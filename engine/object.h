#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code reaches through a handle to an object that no longer exists.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of every engine object (nodes, components, assets). The engine owns objects through a single
// std::shared_ptr; everyone else holds a Ref<T>, which reads as absent once the object is destroyed or
// scheduled for destruction.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Process-wide counter, never reused, so ids are safe as dictionary keys across the whole run.
  int GetInstanceID() const { return instanceId_; }

  // False from the moment Destroy is requested (the object is then only waiting for the end of the frame).
  bool IsAlive() const { return state_ == State::Alive; }
  bool IsPendingDestroy() const { return state_ == State::PendingDestroy; }
  bool IsDestroyed() const { return state_ == State::Destroyed; }

 protected:
  friend class ObjectLifetime;
  enum class State : unsigned char { Alive, PendingDestroy, Destroyed };
  State state_ = State::Alive;

 private:
  int instanceId_;
};

// Engine-internal: flips the lifetime state. Kept apart so game code cannot revive an object.
class ObjectLifetime {
 public:
  static void MarkPendingDestroy(Object& o) {
    if (o.state_ == Object::State::Alive) o.state_ = Object::State::PendingDestroy;
  }
  static void MarkDestroyed(Object& o) { o.state_ = Object::State::Destroyed; }
};

namespace detail {
template <class T>
bool PointeeAlive(const T* p) {
  if (!p) return false;
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object*>(p)->IsAlive();
  } else if constexpr (std::is_polymorphic_v<T>) {
    // An interface type: the object behind it may still be an engine object.
    if (auto* o = dynamic_cast<const Object*>(p)) return o->IsAlive();
    return true;
  } else {
    return true;
  }
}
}  // namespace detail

// "A destroyed engine object counts as absent": true for a live object, false for null or destroyed.
template <class T>
bool IsAlive(const T* p) {
  return detail::PointeeAlive(p);
}
template <class T>
bool IsAlive(const std::shared_ptr<T>& p) {
  return detail::PointeeAlive(p.get());
}

// A weak handle. Reads as absent once the object is destroyed or pending destruction; `WasAssigned`
// answers the plain "was it ever set" question that some callers ask instead.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : ptr_(p), assigned_(p != nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const std::shared_ptr<U>& p) : ptr_(std::shared_ptr<T>(p)), assigned_(p != nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), assigned_(other.assigned_) {}

  // A handle to an object from inside it (`this`); the object must already be owned by the engine.
  template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>
  static Ref FromThis(U* self) {
    if (!self) return {};
    auto owner = self->weak_from_this().lock();
    if (!owner) return {};
    return Ref(std::shared_ptr<T>(owner, static_cast<T*>(self)));
  }

  // The object, or null when absent. Valid until the object is destroyed; do not keep it past the frame.
  T* Get() const {
    T* p = Raw();
    return detail::PointeeAlive(p) ? p : nullptr;
  }
  // Shares ownership for the duration of a call that may destroy the object.
  std::shared_ptr<T> Lock() const {
    auto p = ptr_.lock();
    return detail::PointeeAlive(p.get()) ? p : nullptr;
  }

  T* operator->() const {
    T* p = Get();
    if (!p) throw MissingObjectError("The object behind this reference has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }

  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  bool WasAssigned() const { return assigned_; }
  void Reset() {
    ptr_.reset();
    assigned_ = false;
  }

  // Identity: two handles to the same object are equal whether or not it still lives.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return !ptr_.owner_before(other.ptr_) && !other.ptr_.owner_before(ptr_) && assigned_ == other.assigned_;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  T* Raw() const {
    // Lock only to read the address; the owner keeps the object alive between frames.
    auto p = ptr_.lock();
    return p.get();
  }
  std::weak_ptr<T> ptr_;
  bool assigned_ = false;
};

// Casts a handle down or across (dynamic_cast); absent when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(std::dynamic_pointer_cast<U>(ref.Lock()));
}

}  // namespace engine
