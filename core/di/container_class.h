#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/di/container_key.h"
#include "core/di/injectable.h"
#include "core/di/object_provider.h"
#include "engine/object.h"

namespace engine {
class Node;
}

namespace core::di {

template <class T>
class ActivatorObjectProvider;
template <class T>
class SingletonProvider;
template <class T>
class InstanceProvider;
template <class T>
class ScenePathProvider;
template <class TBase, class TDerived>
class ResourceProvider;

// Loads the packaged template at a resource path and instantiates a live copy, whose creation hooks have run
// when it returns: the copy's root node (owned by the engine), or null when nothing can be loaded there.
using TemplateInstantiator = std::function<engine::Node*(std::string_view path)>;

// A class the container can create and build up: default-constructible and Injectable.
template <class T>
concept Buildable = std::default_initializable<T> && std::derived_from<T, Injectable>;

// The dependency-injection container. Every object is registered under a key (a type and an optional
// name) with one provider that produces it; keys are exact (no fallback from a named key to the unnamed
// one, no search of base types). Registering again under an equal key replaces the provider.
// Main thread only. Include core/di/container.h: this header holds the class alone, for the providers'
// headers.
class Container {
 public:
  Container();
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // A new object, built up, on every resolution; it belongs to whoever resolved it.
  template <class T>
    requires Buildable<T>
  Container& RegisterType(std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<T, T>(std::make_shared<ActivatorObjectProvider<T>>(), std::move(name));
  }
  template <class TBase, class TDerived>
    requires Buildable<TDerived> && std::derived_from<TDerived, TBase>
  Container& RegisterType(std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_shared<ActivatorObjectProvider<TDerived>>(), std::move(name));
  }

  // One object, created and built up on the first resolution and owned by the container.
  template <class T>
    requires Buildable<T>
  Container& RegisterSingleton(std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<T, T>(std::make_shared<SingletonProvider<T>>(), std::move(name));
  }
  template <class TBase, class TDerived>
    requires Buildable<TDerived> && std::derived_from<TDerived, TBase>
  Container& RegisterSingleton(std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_shared<SingletonProvider<TDerived>>(), std::move(name));
  }

  // One object under its own key and under the key of each interface, created and built up on the first
  // resolution under any of them and owned by the container: a class and the ports it implements resolve to
  // the same object.
  template <class T, class... TInterfaces>
    requires Buildable<T> && (std::derived_from<T, TInterfaces> && ...)
  Container& RegisterSingletonAs(std::optional<std::string> name = std::nullopt) {
    auto provider = std::make_shared<SingletonProvider<T>>();
    RegisterProvider<T, T>(provider, name);
    (RegisterProvider<TInterfaces, T>(provider, name), ...);
    return *this;
  }

  // A ready object, returned as given and never built up by the container.
  template <class T>
  Container& RegisterInstance(std::shared_ptr<T> object, std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<T, T>(std::make_shared<InstanceProvider<T>>(std::move(object)), std::move(name));
  }
  template <class TBase, class TDerived>
    requires std::derived_from<TDerived, TBase>
  Container& RegisterInstance(std::shared_ptr<TDerived> object, std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<TBase, TDerived>(std::make_shared<InstanceProvider<TDerived>>(std::move(object)),
                                             std::move(name));
  }

  // An object of the loaded scenes, found by a MaskFinder path: the node (T = engine::Node), its transform, or
  // its first component that is a T (a class or an interface). Kept until it is destroyed (a scene change),
  // then found again; returned as found, never built up by the container.
  template <class T>
    requires std::is_polymorphic_v<T>
  Container& RegisterSceneObject(std::string path, std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<T, T>(std::make_shared<ScenePathProvider<T>>(std::move(path)), std::move(name));
  }

  // A live copy of the packaged template at the path (see SetTemplateInstantiator): the copy's node or its
  // first component that is a TDerived, built up with the container. Loaded on the first resolution only; a
  // failed load is logged once and resolves to null from then on.
  template <class T>
    requires std::derived_from<T, engine::Object>
  Container& RegisterResource(std::string path, std::optional<std::string> name = std::nullopt) {
    return RegisterResource<T, T>(std::move(path), std::move(name));
  }
  template <class TBase, class TDerived>
    requires std::derived_from<TDerived, engine::Object> && std::derived_from<TDerived, TBase>
  Container& RegisterResource(std::string path, std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<TBase, TBase>(std::make_shared<ResourceProvider<TBase, TDerived>>(std::move(path)),
                                          std::move(name));
  }

  template <class T>
  Container& RegisterProvider(std::shared_ptr<IObjectProvider<T>> provider,
                              std::optional<std::string> name = std::nullopt) {
    return RegisterProvider<T, T>(std::move(provider), std::move(name));
  }
  template <class TBase, class TDerived>
    requires std::derived_from<TDerived, TBase>
  Container& RegisterProvider(std::shared_ptr<IObjectProvider<TDerived>> provider,
                              std::optional<std::string> name = std::nullopt) {
    Add(ContainerKey::Of<TBase>(std::move(name)),
        std::make_unique<ProviderWrapper<TBase, TDerived>>(std::move(provider)));
    return *this;
  }

  // Throws ContainerException when nothing is registered under the key.
  AnyObject Resolve(std::type_index type, const std::optional<std::string>& name = std::nullopt);
  template <class T>
  std::shared_ptr<T> Resolve(const std::optional<std::string>& name = std::nullopt) {
    return Resolve(std::type_index(typeid(T)), name).template As<T>();
  }

  // Null, silently, when nothing is registered or a scene-path registration finds nothing now (its scene is
  // not loaded); other failures inside a registered provider still propagate.
  AnyObject TryResolve(std::type_index type, const std::optional<std::string>& name = std::nullopt);
  template <class T>
  std::shared_ptr<T> TryResolve(const std::optional<std::string>& name = std::nullopt) {
    return TryResolve(std::type_index(typeid(T)), name).template As<T>();
  }

  template <class T>
  bool IsRegistered(const std::optional<std::string>& name = std::nullopt) const {
    return ResolveProvider(std::type_index(typeid(T)), name) != nullptr;
  }
  // Every key that has a provider, in no set order.
  std::vector<ContainerKey> RegisteredKeys() const;

  // Injects an existing object. keepAlive holds it until its Initialize has run; pass null only when the
  // caller keeps the object alive for the whole pass.
  void BuildUp(Injectable& object, std::shared_ptr<const void> keepAlive = nullptr) {
    DoBuildUp(object, std::move(keepAlive));
  }
  template <class T>
    requires std::derived_from<T, Injectable>
  void BuildUp(const std::shared_ptr<T>& object) {
    DoBuildUp(*object, object);
  }

  // How resource registrations load templates; until one is set, every resource load fails.
  void SetTemplateInstantiator(TemplateInstantiator instantiator) { instantiator_ = std::move(instantiator); }
  const TemplateInstantiator& GetTemplateInstantiator() const { return instantiator_; }

 protected:
  virtual void DoBuildUp(Injectable& object, std::shared_ptr<const void> keepAlive);

 private:
  IProviderWrapper* ResolveProvider(std::type_index type, const std::optional<std::string>& name) const;
  void Add(ContainerKey key, std::unique_ptr<IProviderWrapper> provider);

  std::unordered_map<ContainerKey, std::unique_ptr<IProviderWrapper>, ContainerKeyHash> providers_;
  // Replaced providers are kept, not destroyed: what they handed out (singletons behind unowned handles)
  // stays valid for as long as the container lives.
  std::vector<std::unique_ptr<IProviderWrapper>> retired_;
  TemplateInstantiator instantiator_;
};

}  // namespace core::di
