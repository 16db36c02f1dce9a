/*
 * Works on paths as text, accepting both slashes as separators; only GetExistingDirectoryName
 * looks at the disk. Normalize is the common step: the joining methods pass their inputs or their
 * result through it, and MakeRelative needs it before the two paths are compared character by
 * character. Dot segments are resolved in MakeRelative alone, so the joining methods leave ".." in
 * place.
 */
#include "core/path_utils.h"

#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/string_extensions.h"
#include "core/text.h"

namespace core {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string JoinTwo(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  if (first.empty() || PathUtils::IsRooted(second)) return std::string(second);
  std::string joined(first);
  if (!IsSeparator(joined.back())) joined += '/';
  joined += second;
  return joined;
}

// RFC 3986 dot-segment removal for an absolute path.
std::string RemoveDotSegments(std::string_view path) {
  std::vector<std::string> out;
  // The leading '/' is cut off here and put back at the end, so `path` must not be empty.
  // "/a/b/../c/." leaves a, c and an empty last part, which gives "/a/c/".
  auto parts = Split(path.substr(1), '/');
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    if (parts[i] == ".") {
      if (last) out.emplace_back();
    } else if (parts[i] == "..") {
      if (!out.empty()) out.pop_back();
      if (last) out.emplace_back();
    } else {
      out.push_back(parts[i]);
    }
  }
  std::string result = "/";
  result += Join(out, "/");
  return result;
}

// The relative reference from `base` to `target`, both absolute paths.
std::string PathDifference(const std::string& base, const std::string& target) {
  // For base "/a/b/fake" and target "/a/c/d" the match stops at i = 3 with lastSlash = 2. The rest
  // of base, "b/fake", holds one slash and adds one "../"; the target from index 3 follows, giving
  // "../c/d".
  std::size_t i = 0;
  std::size_t lastSlash = std::string::npos;
  std::size_t common = std::min(base.size(), target.size());
  for (; i < common && base[i] == target[i]; ++i)
    if (base[i] == '/') lastSlash = i;
  if (i == 0) return target;
  if (i == base.size() && i == target.size()) return {};
  std::string relative;
  for (; i < base.size(); ++i)
    if (base[i] == '/') relative += "../";
  // The target is the directory that holds base, as with "/a/fake" and "/a/"; an empty result is
  // kept for two identical paths.
  if (relative.empty() && target.size() - 1 == lastSlash) return "./";
  return relative + target.substr(lastSlash + 1);
}

std::string ParentDirectory(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {};
  // The parent of "/x" is "/", and that of "/" is empty, which ends the loop in
  // GetExistingDirectoryName.
  if (slash == 0) return path.size() > 1 ? "/" : "";
  return path.substr(0, slash);
}

}  // namespace

bool PathUtils::IsRooted(std::string_view path) { return !path.empty() && IsSeparator(path.front()); }

std::string PathUtils::Normalize(std::string_view path) {
  if (StringExtensions::IsBlank(path)) return {};
  std::string text(path);
  for (char& c : text)
    if (c == '\\') c = '/';
  std::string collapsed;
  for (char c : text)
    if (!(c == '/' && !collapsed.empty() && collapsed.back() == '/')) collapsed += c;
  return collapsed;
}

std::string PathUtils::MakeRelative(std::string_view root, std::string_view path) {
  std::string normalizedRoot = Normalize(root);
  if (!IsRooted(normalizedRoot)) throw ArgumentError("root path is not absolute : '" + std::string(root) + "'");
  std::string normalizedPath = Normalize(path);
  if (!IsRooted(normalizedPath)) return normalizedPath;
  // "fake" stands in for a file inside root, because a relative reference starts from the
  // directory of its base. Without it, root "/a/b" and path "/a/b/c" would give "b/c" instead of
  // "c".
  return PathDifference(RemoveDotSegments(Normalize(normalizedRoot + "/fake")), RemoveDotSegments(normalizedPath));
}

std::string PathUtils::MakeFull(std::string_view root, std::string_view path) {
  std::string normalizedPath = Normalize(path);
  if (IsRooted(normalizedPath)) return normalizedPath;
  return JoinTwo(Normalize(root), normalizedPath);
}

std::string PathUtils::Combine(const std::vector<std::string>& chunks) {
  std::string joined;
  for (const auto& chunk : chunks)
    if (!chunk.empty()) joined = JoinTwo(joined, chunk);
  return Normalize(joined);
}

std::string PathUtils::Combine(std::initializer_list<std::string_view> chunks) {
  return Combine(std::vector<std::string>(chunks.begin(), chunks.end()));
}

std::string PathUtils::ReplaceExtension(std::string_view file, std::string_view ext) {
  while (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  std::size_t dot = file.rfind('.');
  std::size_t separator = file.find_last_of("/\\");
  if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator))
    file = file.substr(0, dot);
  std::string result(file);
  if (StringExtensions::IsNotBlank(ext)) {
    result += '.';
    result += ext;
  }
  return result;
}

std::string PathUtils::GetExistingDirectoryName(std::string_view path) {
  std::string current(path);
  // Passing an error code keeps is_directory from throwing on file system errors; a path that
  // can't be examined counts as no directory, and the search moves up.
  std::error_code error;
  while (!current.empty() && !std::filesystem::is_directory(current, error)) current = ParentDirectory(current);
  return current;
}

}  // namespace core
