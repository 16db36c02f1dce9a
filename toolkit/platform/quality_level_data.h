#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/field_binder.h"

namespace toolkit {

// One quality level of the project: its name and antialiasing samples (0 = off).
struct QualityLevel {
  std::string Name;
  std::int32_t AntiAliasing = 0;

  // The current engine quality level's name and antialiasing.
  static QualityLevel InitFrimQualitySettings();

  void DeclareFields(engine::FieldSink& f) {
    f("Name", Name);
    f("AntiAliasing", AntiAliasing);
  }
  bool operator==(const QualityLevel&) const = default;
};

// The packaged list of the project's quality levels.
class QualityLevelData : public engine::DataAsset {
 public:
  static constexpr const char* FileName = "QualityLevelData";

  std::vector<QualityLevel> Levels;

  // The packaged asset; null, with an error line, when it is missing.
  static std::shared_ptr<QualityLevelData> Load();
  // Editor tool: visits every engine quality level in order (logging "Dump quality settings: <name>") and
  // records it, then restores the current level.
  static std::shared_ptr<QualityLevelData> CreateFromQualitySettings();

 protected:
  void DeclareFields(engine::FieldSink& f) override { f("Levels", Levels); }
};

}  // namespace toolkit
