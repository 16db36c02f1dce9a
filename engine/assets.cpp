/*
 * Loads assets through a cache of weak pointers, which finds a live object again without keeping
 * it alive. Cached runs the loader only when no live object matches the type and file; ReadData
 * fills data assets from JSON, and TextAsset::LoadAsset wraps plain text.
 */
#include "engine/assets.h"

#include <map>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

using Key = std::pair<std::type_index, std::string>;

std::map<Key, std::weak_ptr<Object>>& Cache() {
  static std::map<Key, std::weak_ptr<Object>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<TextAsset> TextAsset::LoadAsset(std::string_view path) {
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Error("[Assets] No text resource " + FileSystem::Quote(path));
    return nullptr;
  }
  return std::make_shared<TextAsset>(std::string(path), std::move(*text));
}

std::shared_ptr<Object> Assets::Cached(std::type_index type, std::string_view path, Loader load) {
  // Keyed by the file the path resolves to, so that "A/B", "A\B" and "A/B.json" are one asset.
  const auto file = Resources::Resolve(path);
  // A path that resolves to no file bypasses the cache and goes straight to the loader, which
  // deals with the failure.
  if (!file) return load(path);
  auto& cache = Cache();
  // The type is part of the key, so one file loaded as two types gives two objects and the static
  // cast in Load stays correct.
  Key key{type, file->string()};
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  auto asset = load(path);
  // Sweeping after each load keeps expired entries from piling up. A failed load stores nothing,
  // so the next request tries again.
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  if (asset) cache[std::move(key)] = asset;
  return asset;
}

// Only entries whose object is already gone are dropped; assets still held stay cached.
std::size_t Resources::UnloadUnusedAssets() {
  return std::erase_if(Cache(), [](const auto& entry) { return entry.second.expired(); });
}

std::size_t Assets::LiveCount() {
  std::size_t count = 0;
  for (const auto& [key, asset] : Cache()) count += asset.expired() ? 0 : 1;
  return count;
}

bool Assets::ReadData(std::string_view path, DataAsset& asset) {
  auto json = Resources::LoadJson(path);
  if (!json) {
    // A parse error was reported by the store; a missing file is ours to report.
    if (!Resources::Exists(path)) Log::Error("[Assets] No data asset " + FileSystem::Quote(path));
    return false;
  }
  asset.name_ = std::string(path);
  FieldReport report;
  const bool ok = FieldSink::Read(*json, asset, nullptr, report, "[Assets] " + FileSystem::Quote(path));
  for (const auto& line : report.warnings) Log::Warning(line);
  for (const auto& line : report.errors) Log::Error(line);
  return ok;
}

}  // namespace engine
