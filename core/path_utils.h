#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Path text operations; '/' separates the parts of the results. Combine and MakeFull let an absolute chunk
// replace what came before and pass ".." on: for a path built from outside input use
// engine::FileSystem::SafeJoin, which refuses to leave its root.
class PathUtils {
 public:
  PathUtils() = delete;

  // "" for a blank path; otherwise '\' becomes '/' and doubled slashes collapse.
  static std::string Normalize(std::string_view path);
  // The reference from the directory `root` to `path` by the rules of relative URI references ("../x/y");
  // a relative `path` is returned normalised. ArgumentError when `root` is not absolute.
  static std::string MakeRelative(std::string_view root, std::string_view path);
  // `path` when absolute, else `root` joined with it; both normalised.
  static std::string MakeFull(std::string_view root, std::string_view path);
  // The non-empty chunks joined left to right (an absolute chunk replaces what came before), normalised.
  static std::string Combine(const std::vector<std::string>& chunks);
  static std::string Combine(std::initializer_list<std::string_view> chunks);
  // `file` with its extension replaced by `ext` (leading dots dropped; a blank `ext` removes the extension).
  // Only a '.' after the last separator starts an extension, so directory names stay whole.
  static std::string ReplaceExtension(std::string_view file, std::string_view ext);
  // `path` or its nearest parent that is an existing directory; "" when none is.
  static std::string GetExistingDirectoryName(std::string_view path);

  static bool IsRooted(std::string_view path);
};

}  // namespace core
