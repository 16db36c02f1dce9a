#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/localization/byte_reader.h"
#include "app/localization/composite_format.h"
#include "engine/event.h"
#include "engine/resources.h"

namespace app {

// The game's one multi-language text table, looked up by key.
//
// The table ships as the packaged text "Localization" (comma-separated, see ByteReader) with its version
// number in "LocalizationVersion". At the first load of a run the table is copied to
// PathToPersistentFile() whenever that copy is missing or the packaged version differs from the stored
// preference "LocalizationVersion"; the game then reads the copy, which UpdateLocalizationFile can replace.
// The selected language is the preference "Language", a column name of the table.
//
// Nothing loads until the first knownLanguages(), dictionary(), language() or Get(). Main thread only.
// Process-wide state; tests give each case a fresh one with ScopedLocalization.
class Localization {
 public:
  using LoadFunction = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view path)>;
  using OnLocalizeNotification = std::function<void()>;
  // Key to one text per language, in the column order of knownLanguages().
  using Dictionary = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;

  static constexpr const char* KeyLocalizationVersion = "LocalizationVersion";
  static constexpr const char* KeyLanguage = "Language";
  static constexpr const char* DefaultLanguage = "English";

  // When set, the table ("Localization") and the single-language fallbacks (by language name) are read
  // through it instead of the persistent copy and the packaged resources.
  static LoadFunction& loadFunction();
  // Called after a language is selected or a table is loaded. A table loaded from inside it is merged into
  // the current one.
  static OnLocalizeNotification& onLocalize();
  // Raised by SetLanguage.
  static engine::Event<>& ChangeLanguage();

  // The selected language; when none is, the preference "Language" (default "English") is loaded and
  // selected first.
  static std::string language();
  // Selects another language (loading the table if needed).
  static void language(std::string_view value);
  // The languages of the loaded table (empty when nothing is loaded); loads it when no load has happened.
  static const std::vector<std::string>& knownLanguages();
  static const Dictionary& dictionary();
  // Replaces the table; absent empties it and marks it as not loaded.
  static void dictionary(std::optional<Dictionary> value);
  static bool isActive() { return true; }

  // The folder "Localization" in the persistent data folder, file "Localization.txt".
  static std::filesystem::path PathToPersistentFile();

  // The text of the key in the selected language. The entry "<key> Controller" wins when it exists; a
  // missing or empty text of the selected language falls back to the first language's; a key the table
  // lacks gives the key itself. Absent for an empty key and when no table is loaded.
  static std::optional<std::string> Get(std::string_view key);
  static std::optional<std::string> Localize(std::string_view key) { return Get(key); }

  // Get(key) filled with the parameters ("{0}", "{1}", ...). A malformed text is logged and comes back
  // unfilled.
  template <class... Args>
  static std::optional<std::string> Format(std::string_view key, const Args&... parameters) {
    const std::string texts[] = {FormatArgument(parameters)..., std::string()};
    return FormatText(key, std::span<const std::string>(texts, sizeof...(Args)));
  }

  // Whether "<key> Mobile" or the key has an entry in either table.
  static bool Exists(std::string_view key);
  static bool HasLanguage(std::string_view name);
  // Selects the language when the table has it, else "English", then raises ChangeLanguage.
  static void SetLanguage(std::string_view language);

  // Loads a comma-separated table: replaces the current one, or with merge (or while onLocalize runs after
  // a load) adds its languages and entries to it. False when the bytes hold no header of two fields or
  // more, or a header that names a language twice.
  static bool LoadCSV(std::span<const std::uint8_t> bytes, bool merge = false);
  static bool LoadCSV(const engine::TextResource& asset, bool merge = false);

  // Single-language tables ("key = value" lines, or a ready map): the language becomes the only one and
  // is selected and stored in the preference "Language".
  static bool Load(const engine::TextResource& asset);
  static void Set(std::string_view language, std::span<const std::uint8_t> bytes);
  static void Set(std::string_view language, TextMap dictionary);
  // One text of the single-language table.
  static void Set(std::string_view key, std::string_view value);
  // One text of the multi-language table; a language the table lacks is added as a new column, which
  // starts as a copy of the first language's texts.
  static void Set(std::string_view language, std::string_view key, std::string_view text);
  // An override that wins over both tables; an empty value removes it.
  static void ReplaceKey(std::string_view key, std::string_view value);
  static void ClearReplacements();

  // Replaces the persistent copy with a downloaded table, when its header has at least two fields. The
  // stored version and the loaded table stay as they are.
  static void UpdateLocalizationFile(std::span<const std::uint8_t> bytes);

 private:
  friend class ScopedLocalization;
  struct State;
  static State& S();
  static std::unique_ptr<State>& Slot();

  static std::string SavedLanguage();
  static bool LoadDictionary(std::string_view value);
  static bool LoadAndSelect(std::string_view value);
  static bool SelectLanguage(std::string_view language);
  static void AddCSV(const std::vector<std::string>& fields, const std::vector<std::string>* newLanguages,
                     const std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>& columns);
  static std::vector<std::string> ExtractStrings(
      const std::vector<std::string>& fields, const std::vector<std::string>* newLanguages,
      const std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>& columns,
      const std::vector<std::string>* existing);
  static void SetCurrentVersion();
  static void CopyPackagedTableWhenStale();
  static std::optional<std::vector<std::uint8_t>> ReadTableBytes();
  static bool CreateDirectoryForPersistentFile();
  static int SavedVersion();
  static void SavedVersion(int version);
  static void RaiseOnLocalize();
  static std::optional<std::string> FormatText(std::string_view key, std::span<const std::string> parameters);
};

// Gives Localization a fresh state for its lifetime and restores the previous one after (for tests).
class ScopedLocalization {
 public:
  ScopedLocalization();
  ~ScopedLocalization();
  ScopedLocalization(const ScopedLocalization&) = delete;
  ScopedLocalization& operator=(const ScopedLocalization&) = delete;

 private:
  std::unique_ptr<Localization::State> previous_;
};

}  // namespace app
