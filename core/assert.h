#pragma once

#include <source_location>
#include <string_view>

namespace core {

class Assert {
 public:
  Assert() = delete;

  // Throws std::runtime_error "ASSERT[ : message] (at file:line)" naming the caller's source file and line
  // when `condition` is false.
  static void Is(bool condition, std::string_view message = {},
                 std::source_location location = std::source_location::current());
};

}  // namespace core
