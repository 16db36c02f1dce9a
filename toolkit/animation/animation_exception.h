#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace toolkit {

// The animation library's error type; nothing in the game throws it.
class AnimationException : public std::runtime_error {
 public:
  AnimationException() : std::runtime_error("") {}
  explicit AnimationException(const std::string& message) : std::runtime_error(message) {}
  AnimationException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  const std::exception_ptr& InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace toolkit
