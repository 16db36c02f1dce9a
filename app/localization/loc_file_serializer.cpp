/*
 * Loads the packaged JSON string tables on the first request and keeps them for the serializer's
 * lifetime. GetLocRecords triggers LoadResource, which passes the JSON document to Parse and
 * stores the result in _locs; Parse itself touches no state. One malformed entry rejects the whole
 * document, so a partly read table is never returned.
 */
#include "app/localization/loc_file_serializer.h"

#include "core/errors.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace app {

using core::NoResult;

const std::map<std::string, LocFileSerializer::Records, std::less<>>& LocFileSerializer::GetLocRecords() {
  if (!_locs) LoadResource();
  return _locs->Languages;
}

void LocFileSerializer::LoadResource() {
  // Filled before anything can fail: GetLocRecords dereferences _locs right after this call, and
  // an engaged empty value also keeps a failed load from being tried again.
  _locs.emplace();
  auto document = engine::Resources::LoadJson(ResourcePath);
  if (!document) {
    // A present resource that is not JSON has been reported by the resource store already.
    if (!engine::Resources::Exists(ResourcePath))
      engine::Log::Error(std::string("[LocFileSerializer] No resource ") + ResourcePath);
    return;
  }
  std::string why;
  if (auto parsed = Parse(*document, &why)) {
    _locs = std::move(*parsed);
  } else {
    engine::Log::Error(std::string("[LocFileSerializer] Can't read ") + ResourcePath + ": " + why);
  }
}

std::optional<LocFileSerializer::Localizations> LocFileSerializer::Parse(const nlohmann::json& document,
                                                                         std::string* why) {
  if (!document.is_object()) return NoResult(why, "the document is not an object");
  Localizations result;
  for (const auto& [member, languages] : document.items()) {
    if (member != "Languages") return NoResult(why, "unknown member '" + member + "'");
    if (languages.is_null()) continue;
    if (!languages.is_object()) return NoResult(why, "'Languages' is not an object");
    for (const auto& [language, records] : languages.items()) {
      // Created before the null test, so a language given as null is still listed, with no
      // records.
      auto& target = result.Languages[language];
      if (records.is_null()) continue;
      if (!records.is_object()) return NoResult(why, "the records of '" + language + "' are not an object");
      for (const auto& [key, text] : records.items()) {
        if (text.is_null()) {
          // The subscript alone creates the entry, with an empty text.
          target[key];
          continue;
        }
        if (!text.is_string()) return NoResult(why, "the text of '" + key + "' in '" + language + "' is not a string");
        target[key] = text.get<std::string>();
      }
    }
  }
  return result;
}

}  // namespace app
