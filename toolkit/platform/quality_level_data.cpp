/*
 * Reads the engine's quality levels into records and loads the packaged list of them. Antialiasing
 * can be read here just for the level in force, so building the list switches the engine through
 * its levels one by one and puts the old level back afterwards.
 */
#include "toolkit/platform/quality_level_data.h"

#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/resources.h"

namespace toolkit {

QualityLevel QualityLevel::InitFrimQualitySettings() {
  QualityLevel level;
  auto names = engine::QualitySettings::Names();
  int current = engine::QualitySettings::GetQualityLevel();
  // An index outside the names leaves Name empty; AntiAliasing is still read.
  if (current >= 0 && current < static_cast<int>(names.size())) level.Name = names[static_cast<std::size_t>(current)];
  level.AntiAliasing = engine::QualitySettings::GetAntiAliasing();
  return level;
}

std::shared_ptr<QualityLevelData> QualityLevelData::Load() {
  // Asked first so a missing asset gets this line and not the loader's.
  if (!engine::Resources::Exists(FileName)) {
    engine::Log::Error("Can't load 'QualityLevelData' from resources.");
    return nullptr;
  }
  auto data = engine::Assets::Load<QualityLevelData>(FileName);
  if (!data) engine::Log::Error("Can't load 'QualityLevelData' from resources.");
  return data;
}

std::shared_ptr<QualityLevelData> QualityLevelData::CreateFromQualitySettings() {
  // Saved before the loop changes the engine-wide level: with three names, level 2 would otherwise
  // stay in force.
  const int remembered = engine::QualitySettings::GetQualityLevel();
  auto data = std::make_shared<QualityLevelData>();
  const auto names = engine::QualitySettings::Names();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    engine::QualitySettings::SetQualityLevel(i, true);
    engine::Log::Info("Dump quality settings: " + names[static_cast<std::size_t>(i)]);
    data->Levels.push_back(QualityLevel::InitFrimQualitySettings());
  }
  engine::QualitySettings::SetQualityLevel(remembered, true);
  return data;
}

}  // namespace toolkit
