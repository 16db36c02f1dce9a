#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace core::di {

class Container;

// A resolved object without its static type: the pointer is already converted to the key's type.
struct AnyObject {
  std::shared_ptr<void> Value;
  std::type_index Type = std::type_index(typeid(void));

  explicit operator bool() const { return Value != nullptr; }

  // The object as T, which must be the key type it was resolved under; a null result stays null.
  template <class T>
  std::shared_ptr<T> As() const {
    if (!Value) return nullptr;
    if (Type != std::type_index(typeid(T))) throw std::bad_cast();
    return std::static_pointer_cast<T>(Value);
  }
};

// Decides how the object of one registration is produced. The container passes itself so that a
// provider can build up what it creates with the same container.
template <class T>
class IObjectProvider {
 public:
  virtual ~IObjectProvider() = default;
  virtual std::shared_ptr<T> GetObject(Container& container) = 0;
};

// Lets providers of different types live in one table.
class IProviderWrapper {
 public:
  virtual ~IProviderWrapper() = default;
  virtual AnyObject GetObject(Container& container) = 0;
};

// Wraps a provider of TProduced registered under the key type TKey (TProduced is a TKey).
template <class TKey, class TProduced = TKey>
class ProviderWrapper final : public IProviderWrapper {
 public:
  explicit ProviderWrapper(std::shared_ptr<IObjectProvider<TProduced>> provider) : provider_(std::move(provider)) {}

  AnyObject GetObject(Container& container) override {
    std::shared_ptr<TKey> object = provider_->GetObject(container);
    return AnyObject{std::move(object), std::type_index(typeid(TKey))};
  }

 private:
  std::shared_ptr<IObjectProvider<TProduced>> provider_;
};

// A handle to an object someone else owns: copies share one control block that never deletes, so weak
// handles (engine::Ref) made from it work while any copy lives, and no copy keeps the object alive.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

}  // namespace core::di
