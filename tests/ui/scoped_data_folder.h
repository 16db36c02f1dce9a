#pragma once

#include <filesystem>

#include "engine/file_system.h"

namespace ui::testing {

// Points the persistent data folder somewhere for the fixture's life (the localisation keeps its table there).
class ScopedDataFolder {
 public:
  explicit ScopedDataFolder(const std::filesystem::path& folder)
      : previous_(engine::FileSystem::PersistentDataPath()) {
    engine::FileSystem::SetPersistentDataPath(folder);
  }
  ~ScopedDataFolder() { engine::FileSystem::SetPersistentDataPath(previous_); }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace ui::testing
