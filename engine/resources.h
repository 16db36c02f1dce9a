#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One file of the resource store: its resource name (root-relative, "/"-separated, the known extension
// dropped) and the file on disk.
struct ResourceEntry {
  std::string name;
  std::filesystem::path file;
  bool operator==(const ResourceEntry&) const = default;
};

template <class T>
struct NamedResource {
  std::string name;
  T value;
  bool operator==(const NamedResource&) const = default;
};
using TextResource = NamedResource<std::string>;
using JsonResource = NamedResource<nlohmann::json>;

// The read-only store of packaged resources, rooted at the assets folder.
//
// A resource name has no extension and uses "/" or "\" between folders ("Version",
// "SavedSettings/CharControllers/Tree", "FSMs\QuestScenarios\"). A name resolves to the file of exactly
// that name when there is one, else to the name followed by the first extension of Extensions() that
// exists, in that order. Names that would leave the root (absolute, a ".." segment, a NUL byte) are
// refused with an error line and read as absent. A missing resource reads as absent without a log line:
// callers report it in their own words. Nothing is cached; every call reads the disk.
//
// Main-thread facility: the root is set once at start-up, by the thread that then does all the loading.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // .txt .json .csv .xml .bytes .png .jpg .scene .template
  static std::span<const std::string_view> Extensions();

  // The file that the name resolves to.
  static std::optional<std::filesystem::path> Resolve(std::string_view name);
  static bool Exists(std::string_view name);

  static std::optional<std::string> LoadText(std::string_view name);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
  // Absent, with an error line, when the text is not valid JSON.
  static std::optional<nlohmann::json> LoadJson(std::string_view name);

  // Every file under the folder and its sub-folders, sorted by name and then by extension order (so two
  // files that differ only by extension list in resolution order). Empty for a missing folder.
  static std::vector<ResourceEntry> List(std::string_view folder);
  static std::vector<TextResource> LoadAllText(std::string_view folder);
  // Files that are not valid JSON are reported and left out.
  static std::vector<JsonResource> LoadAllJson(std::string_view folder);
  // Forgets the loaded assets (Assets::Load) that nobody holds any more; an asset still held by anyone stays
  // loaded and shared. The number of entries dropped.
  static std::size_t UnloadUnusedAssets();
};

// Points the store at another root for its lifetime (tests fill a temporary folder), then restores it.
class ScopedResourceRoot {
 public:
  explicit ScopedResourceRoot(std::filesystem::path root);
  ~ScopedResourceRoot();
  ScopedResourceRoot(const ScopedResourceRoot&) = delete;
  ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace engine
