#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace core::di {

// The error of the container, its providers, the build-up bookkeeping and the scene path finders.
class ContainerException : public std::runtime_error {
 public:
  ContainerException();
  explicit ContainerException(const std::string& message);
  ContainerException(const std::string& message, std::exception_ptr inner);

  // The exception this one wraps, or null.
  std::exception_ptr InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

// A scene-path registration whose path, or whose node's component, finds nothing in the loaded scenes now.
// Resolve reports it like any failure; TryResolve answers none, since the object may simply not be loaded.
class SceneObjectMissing : public ContainerException {
 public:
  using ContainerException::ContainerException;
};

}  // namespace core::di
