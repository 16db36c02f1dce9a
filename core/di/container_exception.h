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

}  // namespace core::di
