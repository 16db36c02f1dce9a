#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/di/container.h"
#include "core/di/object_provider.h"

namespace core::di {

// The object already registered under (TTarget, name): one object under several keys, for example a class's
// singleton under the interfaces that lower layers call it by.
template <class TTarget>
class AliasProvider final : public IObjectProvider<TTarget> {
 public:
  explicit AliasProvider(std::optional<std::string> targetName = std::nullopt) : targetName_(std::move(targetName)) {}
  std::shared_ptr<TTarget> GetObject(Container& container) override { return container.Resolve<TTarget>(targetName_); }

 private:
  std::optional<std::string> targetName_;
};

// Registers (TKey, name) as the object the container gives for TTarget.
template <class TKey, class TTarget>
  requires std::derived_from<TTarget, TKey>
void RegisterAlias(Container& container, std::optional<std::string> name = std::nullopt) {
  container.RegisterProvider<TKey, TTarget>(std::make_shared<AliasProvider<TTarget>>(), std::move(name));
}

}  // namespace core::di
