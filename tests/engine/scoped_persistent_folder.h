#pragma once

#include <filesystem>

#include "engine/file_system.h"

namespace testing_support {

// Points the persistent data folder somewhere for the holder's life, then back where it was.
class ScopedPersistentFolder {
 public:
  explicit ScopedPersistentFolder(const std::filesystem::path& folder)
      : previous_(engine::FileSystem::PersistentDataPath()) {
    engine::FileSystem::SetPersistentDataPath(folder);
  }
  ~ScopedPersistentFolder() { engine::FileSystem::SetPersistentDataPath(previous_); }
  ScopedPersistentFolder(const ScopedPersistentFolder&) = delete;
  ScopedPersistentFolder& operator=(const ScopedPersistentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace testing_support
