// The localisation tables: a comma-separated table loaded in place of the current one, then merged into
// itself, every text looked up in every language; and the same bytes as a "key = value" list.

#include <string>
#include <vector>

#include "app/localization/byte_reader.h"
#include "app/localization/localization.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  const auto bytes = fuzz::AsBytes(data, size);
  app::ScopedLocalization scope;
  if (app::Localization::LoadCSV(bytes, false)) {
    app::Localization::LoadCSV(bytes, true);
    const std::vector<std::string> languages = app::Localization::knownLanguages();
    std::vector<std::string> keys;
    for (const auto& [key, texts] : app::Localization::dictionary()) keys.push_back(key);
    for (const auto& language : languages) {
      app::Localization::language(language);
      for (const auto& key : keys) {
        app::Localization::Get(key);
        app::Localization::Format(key, 1, "two");
      }
    }
  }
  app::ByteReader(bytes).ReadDictionary();
  return 0;
}
