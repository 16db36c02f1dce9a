#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/di/object_provider.h"
#include "engine/object.h"

namespace core::di {

class Container;
class DependencySink;

// Base of every class the container builds up; a concrete class derives from it exactly once.
// A class lists its Dependency properties by overriding DeclareDependencies:
//
//   void DeclareDependencies(core::di::DependencySink& d) override {
//     d("SaveController", SaveController);             // Dependency
//     d("UiCamera", UiCamera, "UICamera");             // Dependency("UICamera")
//     Base::DeclareDependencies(d);                    // the base class's come after the class's own
//   }
class Injectable {
 public:
  virtual ~Injectable() = default;

 protected:
  friend class Container;
  virtual void DeclareDependencies(DependencySink& d);
};

// Called at the end of the object's own build-up.
class IDependent {
 public:
  virtual ~IDependent() = default;
  virtual void OnInjected() = 0;
  // The release counterpart of OnInjected. The container never calls it.
  virtual void OnDispose() {}
};

// Called once the outermost build-up pass that built the object up has ended.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// Receives one object's Dependency properties during its build-up. Each property is resolved and always
// assigned: a failure is logged and leaves the property null, and the build-up goes on.
// Services are held as std::shared_ptr<T>; engine objects found in the scene as engine::Ref<T>.
class DependencySink {
 public:
  DependencySink(const DependencySink&) = delete;
  DependencySink& operator=(const DependencySink&) = delete;

  template <class T>
  void operator()(std::string_view property, std::shared_ptr<T>& slot,
                  std::optional<std::string_view> name = std::nullopt) {
    slot = Resolve(property, std::type_index(typeid(T)), name).template As<T>();
  }

  // The property resolved as a Key and kept under its base T, for a slot that may also hold another T.
  template <class Key, class T>
    requires std::is_base_of_v<T, Key>
  void As(std::string_view property, std::shared_ptr<T>& slot, std::optional<std::string_view> name = std::nullopt) {
    slot = Resolve(property, std::type_index(typeid(Key)), name).template As<Key>();
  }

  template <class T>
  void operator()(std::string_view property, engine::Ref<T>& slot,
                  std::optional<std::string_view> name = std::nullopt) {
    slot = engine::Ref<T>(Resolve(property, std::type_index(typeid(T)), name).template As<T>());
  }

 private:
  friend class Container;
  friend class Injectable;

  DependencySink(Container& container, Injectable& object) : container_(container), object_(object) {}
  AnyObject Resolve(std::string_view property, std::type_index type, std::optional<std::string_view> name);

  Container& container_;
  Injectable& object_;
  // Set by Injectable's own DeclareDependencies: an override that does not end with its base's never gets there.
  bool reachedRoot_ = false;
};

}  // namespace core::di
