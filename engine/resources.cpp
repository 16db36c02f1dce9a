/*
 * Turns resource names into files under one process-wide root and reads them as text, bytes or
 * JSON. Names and folders pass through UnderRoot, which asserts the thread and refuses a path
 * outside the root; Resolve then picks the file that the single-file loaders read. The folder
 * functions build on one another: List walks the disk, LoadAllText reads its entries and
 * LoadAllJson parses those texts. The root and its owning thread live in function-local statics,
 * which SetRoot updates together.
 */
#include "engine/resources.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/owner_thread.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The order is the lookup order of Resolve and, through ExtensionRank, the tie-break of List:
// moving an entry changes which of two files with the same resource name wins.
constexpr std::array<std::string_view, 9> kExtensions = {".txt",   ".json", ".csv",   ".xml",     ".bytes",
                                                         ".png",   ".jpg",  ".scene", ".template"};

// Built on first use, so a call during another file's static initialisation still finds it
// constructed.
fs::path& RootPath() {
  static fs::path root = "assets";
  return root;
}

OwnerThread& RootOwner() {
  static OwnerThread owner;
  return owner;
}

// The path under the root, or absent (with the error line) when the name would leave it.
std::optional<fs::path> UnderRoot(std::string_view name) {
  assert(RootOwner().IsCurrent() && "Resources are used from the main thread only");
  std::string why;
  auto path = FileSystem::SafeJoin(RootPath(), name, &why);
  if (!path) Log::Error("[Resources] Refused resource name " + FileSystem::Quote(name) + ": " + why);
  return path;
}

// Position of the file's extension in resolution order; -1 when it has none that the store knows.
int ExtensionRank(const fs::path& file) {
  // The comparison is case-sensitive: "a.PNG" ranks -1 and so keeps its extension in the listed
  // name.
  const std::string extension = file.extension().string();
  for (std::size_t i = 0; i < kExtensions.size(); ++i)
    if (extension == kExtensions[i]) return static_cast<int>(i);
  return -1;
}

std::optional<nlohmann::json> ParseJson(std::string_view name, const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    Log::Error("[Resources] Can't parse JSON resource " + FileSystem::Quote(name) + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace

void Resources::SetRoot(fs::path root) {
  RootOwner().Claim();
  RootPath() = std::move(root);
}

const fs::path& Resources::Root() { return RootPath(); }

std::span<const std::string_view> Resources::Extensions() { return kExtensions; }

std::optional<fs::path> Resources::Resolve(std::string_view name) {
  auto base = UnderRoot(name);
  // A name with no segment left would resolve against the root folder itself (and "<root>.txt" beside it).
  if (!base || *base == RootPath()) return std::nullopt;
  if (FileSystem::IsFile(*base)) return base;
  for (std::string_view extension : kExtensions) {
    fs::path candidate = *base;
    // Appends to the last segment instead of replacing an extension, so "v1.2" is tried as
    // "v1.2.txt".
    candidate += extension;
    if (FileSystem::IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view name) { return Resolve(name).has_value(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto file = Resolve(name);
  if (!file) return std::nullopt;
  return FileSystem::ReadAllText(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
  auto file = Resolve(name);
  if (!file) return std::nullopt;
  return FileSystem::ReadAllBytes(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
  auto text = LoadText(name);
  if (!text) return std::nullopt;
  return ParseJson(name, *text);
}

std::vector<ResourceEntry> Resources::List(std::string_view folder) {
  auto base = UnderRoot(folder);
  if (!base || !FileSystem::IsDirectory(*base)) return {};
  struct Found {
    ResourceEntry entry;
    int rank;
  };
  std::vector<Found> found;
  std::error_code error;
  // A walk error ends the loop and is logged below, but the files found before it are still
  // returned.
  for (fs::recursive_directory_iterator it(*base, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    // Kept apart from the walk's error, so an entry whose type can't be read is skipped without
    // ending the walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    fs::path relative = it->path().lexically_relative(RootPath());
    int rank = ExtensionRank(relative);
    if (rank >= 0) relative.replace_extension();
    found.push_back({{relative.generic_string(), it->path()}, rank});
  }
  if (error) Log::Error("[Resources] Can't list folder " + FileSystem::Quote(base->string()) + ": " + error.message());
  // A bare file "a" (rank -1) and "a.txt" (rank 0) are both named "a"; the bare one sorts first,
  // just as Resolve prefers the exact name.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.entry.name, a.rank) < std::tie(b.entry.name, b.rank);
  });
  std::vector<ResourceEntry> entries;
  entries.reserve(found.size());
  for (auto& f : found) entries.push_back(std::move(f.entry));
  return entries;
}

std::vector<TextResource> Resources::LoadAllText(std::string_view folder) {
  std::vector<TextResource> texts;
  // A file that can't be read is left out, so the result may be shorter than the listing.
  for (auto& entry : List(folder))
    if (auto text = FileSystem::ReadAllText(entry.file)) texts.push_back({std::move(entry.name), std::move(*text)});
  return texts;
}

std::vector<JsonResource> Resources::LoadAllJson(std::string_view folder) {
  std::vector<JsonResource> documents;
  for (auto& text : LoadAllText(folder))
    if (auto json = ParseJson(text.name, text.value)) documents.push_back({std::move(text.name), std::move(*json)});
  return documents;
}

// The old root is copied before the body replaces it; nested scopes therefore unwind to the outer
// scope's root.
ScopedResourceRoot::ScopedResourceRoot(fs::path root) : previous_(Resources::Root()) {
  Resources::SetRoot(std::move(root));
}

ScopedResourceRoot::~ScopedResourceRoot() { Resources::SetRoot(std::move(previous_)); }

}  // namespace engine
