#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The system's URL handler, headless: an opened address is logged and recorded, never handed to a shell or
// another program. Main thread only.
class UrlHandler {
 public:
  static void Open(std::string_view url);
  static const std::vector<std::string>& Opened();
  static void Clear();
};

}  // namespace engine
