#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One level of the project's quality table.
struct QualityLevelSettings {
  std::string name;
  // Antialiasing samples, 0 = off.
  int antiAliasing = 0;
  bool operator==(const QualityLevelSettings&) const = default;
};

// The project's quality levels and the current one, process-wide. The table is the packaged
// "Config/QualitySettings" ({"levels": [{"name": ..., "antiAliasing": n}, ...], "current": i}), read on first
// use; tests install their own with ScopedQualitySettings. Main thread only.
class QualitySettings {
 public:
  static constexpr std::string_view kTableResource = "Config/QualitySettings";

  static std::vector<std::string> Names();
  static int GetQualityLevel();
  // Out-of-range levels are refused with a warning. Headless there is nothing expensive to apply; the flag is
  // taken for the callers' sake.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // The current level's antialiasing samples (0 without levels).
  static int GetAntiAliasing();

  static const std::vector<QualityLevelSettings>& Levels();
  static void Install(std::vector<QualityLevelSettings> levels, int current = 0);
  // Forgets the table, so the next use loads it again.
  static void Reset();
};

class ScopedQualitySettings {
 public:
  explicit ScopedQualitySettings(std::vector<QualityLevelSettings> levels, int current = 0);
  ~ScopedQualitySettings();
  ScopedQualitySettings(const ScopedQualitySettings&) = delete;
  ScopedQualitySettings& operator=(const ScopedQualitySettings&) = delete;

 private:
  struct Saved {
    std::vector<QualityLevelSettings> levels;
    int current;
  };
  std::optional<Saved> previous_;
};

}  // namespace engine
