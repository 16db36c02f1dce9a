#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace app {

// The JSON string tables of the packaged resource "Config/Localization":
// {"Languages": {"<language>": {"<key>": "<text>", ...}, ...}}.
class LocFileSerializer {
 public:
  static constexpr const char* FilePath = "Assets/Resources/Config/Localization.json";
  static constexpr const char* ResourcePath = "Config/Localization";

  using Records = std::map<std::string, std::string, std::less<>>;
  struct Localizations {
    std::map<std::string, Records, std::less<>> Languages;
  };

  // Language name to that language's records, read on the first call. A missing or unreadable resource is
  // logged and gives no languages.
  const std::map<std::string, Records, std::less<>>& GetLocRecords();

  // Reads the document strictly: a member the record does not have, or a text that is not a string, makes
  // it unreadable (absent, with the reason in *why). Members present as null are accepted as empty.
  static std::optional<Localizations> Parse(const nlohmann::json& document, std::string* why = nullptr);

 private:
  void LoadResource();

  std::optional<Localizations> _locs;
};

}  // namespace app
