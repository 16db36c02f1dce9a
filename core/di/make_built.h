#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "core/di/builder.h"
#include "core/di/container_exception.h"
#include "core/di/injectable.h"
#include "engine/type_name.h"

namespace core::di {

// Creates a T and builds it up through the current builder. Objects that are not created by the container
// (commands, scenario actions) come from here: a constructor cannot build itself up, since during it the
// object's class is not yet the derived one and the derived members would overwrite what was injected.
template <class T, class... Args>
  requires std::derived_from<T, Injectable>
std::shared_ptr<T> MakeBuilt(Args&&... args) {
  IBuilder* builder = CurrentBuilder();
  if (!builder) throw ContainerException("No builder to build up " + engine::TypeName<T>());
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  builder->BuildUp(*object, object);
  return object;
}

}  // namespace core::di
