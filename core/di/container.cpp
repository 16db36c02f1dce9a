/*
 * Looks up the provider for an exact key and lets it produce the object, and injects existing
 * objects. Injection pushes the object on the shared BuildUpStack, has it declare its dependencies
 * through a sink, then pops it. Resolving a dependency can build up another object, so passes
 * nest, and the Pop that empties the stack runs the queued Initialize calls.
 */
#include "core/di/container.h"

#include "core/di/build_up_stack.h"
#include "core/di/container_exception.h"
#include "engine/type_name.h"

namespace core::di {

Container::Container() = default;
Container::~Container() = default;

AnyObject Container::Resolve(std::type_index type, const std::optional<std::string>& name) {
  auto* provider = ResolveProvider(type, name);
  if (!provider) {
    std::string message = "Can't resolve type " + engine::TypeName(type);
    if (name) message += " registered with name \"" + *name + "\"";
    throw ContainerException(message);
  }
  return provider->GetObject(*this);
}

AnyObject Container::TryResolve(std::type_index type, const std::optional<std::string>& name) {
  auto* provider = ResolveProvider(type, name);
  if (!provider) return AnyObject{nullptr, type};
  try {
    return provider->GetObject(*this);
  } catch (const SceneObjectMissing&) {
    return AnyObject{nullptr, type};
  }
}

std::vector<ContainerKey> Container::RegisteredKeys() const {
  std::vector<ContainerKey> keys;
  keys.reserve(providers_.size());
  for (const auto& [key, provider] : providers_) keys.push_back(key);
  return keys;
}

IProviderWrapper* Container::ResolveProvider(std::type_index type, const std::optional<std::string>& name) const {
  auto it = providers_.find(ContainerKey(type, name));
  return it == providers_.end() ? nullptr : it->second.get();
}

void Container::Add(ContainerKey key, std::unique_ptr<IProviderWrapper> provider) {
  auto [it, inserted] = providers_.try_emplace(std::move(key));
  // An existing key keeps its old provider through try_emplace, so that one is retired before the
  // slot is overwritten.
  if (!inserted) retired_.push_back(std::move(it->second));
  it->second = std::move(provider);
}

void Container::DoBuildUp(Injectable& object, std::shared_ptr<const void> keepAlive) {
  // Stays outside the try: at the depth limit it throws before adding an entry, and a Pop here
  // would then remove the enclosing object's.
  BuildUpStack::PushObject(object, std::move(keepAlive));
  // A throw leaves the build-up only after its entry is popped (which may end the pass and run the queued
  // Initialize calls); an exception from that Pop replaces the one in flight.
  try {
    DependencySink sink(*this, object);
    object.DeclareDependencies(sink);
    if (!sink.reachedRoot_)
      throw ContainerException(engine::TypeName(std::type_index(typeid(object))) +
                               "::DeclareDependencies must end by calling its base class's");
    // Runs while the object's entry is still on the stack, so before its queued Initialize.
    if (auto* dependent = dynamic_cast<IDependent*>(&object)) dependent->OnInjected();
  } catch (...) {
    BuildUpStack::Pop();
    throw;
  }
  BuildUpStack::Pop();
}

}  // namespace core::di
