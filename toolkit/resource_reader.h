#pragma once

#include <istream>
#include <memory>
#include <string_view>

namespace toolkit {

// Opens packaged text resources as readers over their whole text.
class ResourceReader {
 public:
  virtual ~ResourceReader() = default;
  // TryOpenFile; throws std::runtime_error "Text Asset didn't load properly! <filename>" when it is missing.
  virtual std::unique_ptr<std::istream> OpenFile(std::string_view filename);
  // Null when the resource is missing.
  virtual std::unique_ptr<std::istream> TryOpenFile(std::string_view filename);
};

}  // namespace toolkit
