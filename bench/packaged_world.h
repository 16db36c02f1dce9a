#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/localization/localization.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace bench {

// The packaged assets over a fresh data folder, preferences and texts, with an engine and an empty container.
// Log lines other than information are counted, not kept; the data folder and the log sink are given back at
// the end.
struct PackagedWorld {
  engine::TempFolder data;
  std::filesystem::path previousData = engine::FileSystem::PersistentDataPath();
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  std::int64_t complaints = 0;
  engine::Log::Sink previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view, const engine::Object*) {
    if (level != engine::LogLevel::Info) ++complaints;
  });
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder container;

  PackagedWorld() { engine::FileSystem::SetPersistentDataPath(data.Path()); }
  PackagedWorld(const PackagedWorld&) = delete;
  PackagedWorld& operator=(const PackagedWorld&) = delete;
  ~PackagedWorld() {
    engine::Log::SetSink(previousSink);
    engine::FileSystem::SetPersistentDataPath(previousData);
  }
};

}  // namespace bench
