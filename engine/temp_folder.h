#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A fresh, empty, uniquely named folder under the system's temporary folder, removed with everything in it
// when this object goes. For tests that need a data folder or a resource root of their own.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "glimmerhold");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
