#pragma once

#include <string>

#include "core/di/container_exception.h"

namespace core::di::testing {

// The message of the ContainerException that `call` throws, or "<no exception>".
template <class F>
std::string ContainerErrorOf(F&& call) {
  try {
    call();
  } catch (const ContainerException& e) {
    return e.what();
  }
  return "<no exception>";
}

}  // namespace core::di::testing
