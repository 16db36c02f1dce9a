#pragma once

#include <cstddef>
#include <functional>

#include "engine/object.h"

namespace engine {

// A handle as the key of a map or a set: ordered and hashed by the engine object's instance id, which is
// never reused in a run, so a key keeps naming its own object after that one is destroyed and never a later
// object at the same address. Made from a live object; one made from an absent handle has id 0.
template <class T>
class RefKey {
 public:
  RefKey() = default;
  RefKey(const Ref<T>& ref) : ref_(ref), id_(IdOf(ref.Get())) {}
  // The key of an object from inside it, also while it is being destroyed (its handles read as absent then).
  template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>
  static RefKey Of(U* self) {
    RefKey key;
    key.ref_ = Ref<T>::FromThis(self);
    key.id_ = IdOf(self);
    return key;
  }

  const Ref<T>& Handle() const { return ref_; }
  T* Get() const { return ref_.Get(); }
  explicit operator bool() const { return ref_.IsAlive(); }
  int Id() const { return id_; }

  friend bool operator==(const RefKey& a, const RefKey& b) { return a.id_ == b.id_; }
  friend bool operator<(const RefKey& a, const RefKey& b) { return a.id_ < b.id_; }

 private:
  static int IdOf(const T* p) {
    if (!p) return 0;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(p)->GetInstanceID();
    } else {
      const auto* object = dynamic_cast<const Object*>(p);
      return object ? object->GetInstanceID() : 0;
    }
  }

  Ref<T> ref_;
  int id_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::RefKey<T>> {
  std::size_t operator()(const engine::RefKey<T>& key) const { return std::hash<int>()(key.Id()); }
};
