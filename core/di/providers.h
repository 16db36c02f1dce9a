#pragma once

#include <memory>

#include "core/di/container_class.h"
#include "core/di/object_provider.h"

namespace core::di {

// A new T on every call, built up with the container; the caller owns it.
template <class T>
class ActivatorObjectProvider final : public IObjectProvider<T> {
 public:
  std::shared_ptr<T> GetObject(Container& container) override {
    auto object = std::make_shared<T>();
    container.BuildUp(*object, object);
    return object;
  }
};

// One T, stored before its build-up so that a cycle of singletons ends at the stored object.
template <class T>
class SingletonProvider final : public IObjectProvider<T> {
 public:
  std::shared_ptr<T> GetObject(Container& container) override {
    if (instance_) return handle_;
    instance_ = std::make_shared<T>();
    handle_ = Unowned(*instance_);
    container.BuildUp(*instance_, instance_);
    return handle_;
  }

 private:
  std::shared_ptr<T> instance_;
  // Handed out instead of instance_, so singletons that hold each other do not keep each other alive.
  std::shared_ptr<T> handle_;
};

// The registered object, as given.
template <class T>
class InstanceProvider final : public IObjectProvider<T> {
 public:
  explicit InstanceProvider(std::shared_ptr<T> instance) : instance_(std::move(instance)) {}
  std::shared_ptr<T> GetObject(Container&) override { return instance_; }

 private:
  std::shared_ptr<T> instance_;
};

}  // namespace core::di
