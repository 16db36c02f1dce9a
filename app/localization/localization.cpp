/*
 * Looks up localized texts by key in the current language, loading them on demand. The state is
 * shared by the static methods and lives in one State object behind Slot. LoadDictionary refreshes
 * the persistent copy of the table, reads it and passes it to LoadCSV, which fills mDictionary
 * with one text per language; if that fails, a single-language file goes through Set into
 * mOldDictionary. Get searches replacements, then the table, then the single-language texts.
 * Choosing a language sets the column Get uses and saves the name in the preferences.
 */
#include "app/localization/localization.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace app {

namespace {

using ColumnMap = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

constexpr std::string_view kTableResource = "Localization";
constexpr std::string_view kVersionResource = "LocalizationVersion";
constexpr std::string_view kControllerSuffix = " Controller";
constexpr std::string_view kMobileSuffix = " Mobile";

// Both conversions only reinterpret the same memory, so the result must not outlive the data it
// was made from.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A decimal int32 with optional blanks around it and an optional sign, the whole text.
std::optional<int> ParseVersion(std::string_view text, std::string& why) {
  // The blanks are cut by hand, since from_chars skips none: " 7\n" gives 7.
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    why = "the text is empty";
    return std::nullopt;
  }
  std::string_view number = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // from_chars accepts a leading '-' but not a '+'.
  if (number.starts_with('+')) number.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    why = "'" + std::string(number) + "' is out of range";
    return std::nullopt;
  }
  // The end check rejects trailing characters: "12a" parses as 12 but stops before the 'a'.
  if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
    why = "'" + std::string(number) + "' is not a decimal integer";
    return std::nullopt;
  }
  return value;
}

// Gives a pointer to the value inside the map, or null when the key is absent. It stays good until
// that entry is erased or the map is destroyed.
template <class Map>
auto FindEntry(const Map& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// Keeping everything in one object lets ScopedLocalization exchange the whole state at once.
struct Localization::State {
  LoadFunction loadFunction;
  OnLocalizeNotification onLocalize;
  // Set once a load has been attempted, even if no table was found, so that lookups do not start
  // the load again.
  bool localizationHasBeenSet = false;
  // The position in this list is the column: mLanguages[i] names the language of texts[i] in the
  // rows of mDictionary. Languages added later go at the end, so existing columns keep their
  // numbers.
  std::vector<std::string> mLanguages;
  // Key to text for a single language, filled by the Set overloads that take no separate text
  // column.
  TextMap mOldDictionary;
  Dictionary mDictionary;
  TextMap mReplacement;
  // Column of mLanguage in mLanguages; -1 means not worked out yet, and Get then does so.
  int mLanguageIndex = -1;
  std::string mLanguage;
  int _currentVersion = 0;
  engine::Event<> ChangeLanguage;
  // True while the onLocalize handler runs from RaiseOnLocalize; LoadCSV then merges even when not
  // asked to.
  bool mMerging = false;
  // Reused for "<key> Controller", so that a lookup allocates no key.
  std::string controllerKey;
  // The columns a "<key> Controller" row of the table left out (true where missing). A missing text is no
  // text: the lookup falls back to the key's own one, as it does for a missing row.
  std::unordered_map<std::string, std::vector<bool>, TextHash, std::equal_to<>> missingControllerTexts;

  void ClearTable() {
    mDictionary.clear();
    missingControllerTexts.clear();
  }
  // The text of that column is given from now on.
  void MarkGiven(std::string_view key, std::size_t column) {
    // Keys without an entry have nothing missing. Once the last missing column is given the entry
    // is erased, so the map holds only rows that still lack a text.
    auto it = missingControllerTexts.find(key);
    if (it == missingControllerTexts.end()) return;
    if (column < it->second.size()) it->second[column] = false;
    if (std::find(it->second.begin(), it->second.end(), true) == it->second.end()) missingControllerTexts.erase(it);
  }
  bool IsMissing(std::string_view key, std::size_t column) const {
    auto it = missingControllerTexts.find(key);
    // A column beyond the recorded ones, such as a language added later, counts as given.
    return it != missingControllerTexts.end() && column < it->second.size() && it->second[column];
  }
};

std::unique_ptr<Localization::State>& Localization::Slot() {
  static std::unique_ptr<State> state = std::make_unique<State>();
  return state;
}

Localization::State& Localization::S() { return *Slot(); }

// Installs a fresh state, so the first lookup in the scope loads again. Nested scopes must end in
// reverse order, since the destructor puts back the state that was found here.
ScopedLocalization::ScopedLocalization()
    : previous_(std::exchange(Localization::Slot(), std::make_unique<Localization::State>())) {}

ScopedLocalization::~ScopedLocalization() { Localization::Slot() = std::move(previous_); }

Localization::LoadFunction& Localization::loadFunction() { return S().loadFunction; }
Localization::OnLocalizeNotification& Localization::onLocalize() { return S().onLocalize; }
engine::Event<>& Localization::ChangeLanguage() { return S().ChangeLanguage; }

std::string Localization::SavedLanguage() {
  return engine::Preferences::Current().GetString(KeyLanguage, DefaultLanguage);
}

std::string Localization::language() {
  State& s = S();
  if (s.mLanguage.empty()) {
    s.mLanguage = SavedLanguage();
    // The argument is a copy because loading may assign to mLanguage while the view passed in is
    // still in use.
    LoadAndSelect(std::string(s.mLanguage));
  }
  return s.mLanguage;
}

void Localization::language(std::string_view value) {
  State& s = S();
  // Setting the current name again neither reloads nor notifies.
  if (s.mLanguage == value) return;
  s.mLanguage = value;
  LoadAndSelect(std::string(value));
}

const std::vector<std::string>& Localization::knownLanguages() {
  if (!S().localizationHasBeenSet) LoadDictionary(SavedLanguage());
  return S().mLanguages;
}

const Localization::Dictionary& Localization::dictionary() {
  if (!S().localizationHasBeenSet) LoadDictionary(SavedLanguage());
  return S().mDictionary;
}

// No value empties the table and clears the flag, so the next access loads it again. A given table
// counts as loaded; mLanguages stays as it is, so the rows must follow its column order.
void Localization::dictionary(std::optional<Dictionary> value) {
  State& s = S();
  s.localizationHasBeenSet = value.has_value();
  s.ClearTable();
  if (value) s.mDictionary = std::move(*value);
}

std::filesystem::path Localization::PathToPersistentFile() {
  return engine::FileSystem::PersistentDataPath() / "Localization" / "Localization.txt";
}

std::optional<std::string> Localization::Get(std::string_view key) {
  if (key.empty()) return std::nullopt;
  State& s = S();
  if (!s.localizationHasBeenSet) LoadDictionary(SavedLanguage());
  if (s.mLanguages.empty()) {
    engine::Log::Error("No localization data present");
    return std::nullopt;
  }

  // Called for its effect: it takes the saved language and selects it.
  if (s.mLanguage.empty()) language();
  if (s.mLanguageIndex == -1) {
    auto it = std::find(s.mLanguages.begin(), s.mLanguages.end(), s.mLanguage);
    if (it != s.mLanguages.end()) {
      s.mLanguageIndex = static_cast<int>(it - s.mLanguages.begin());
    } else if (!s.mLanguages.empty()) {
      // Falls back to the first column and makes that the current language, so the warning appears
      // once. The saved preference is left alone.
      const std::string missing = std::exchange(s.mLanguage, s.mLanguages[0]);
      s.mLanguageIndex = 0;
      engine::Log::Warning("Language not found: " + missing);
    }
  }
  const auto column = static_cast<std::size_t>(std::max(s.mLanguageIndex, 0));

  // The " Controller" form is tried in all three sources before the plain key. For "Jump", a table
  // text of "Jump Controller" therefore wins even over a replacement for "Jump".
  s.controllerKey.assign(key);
  s.controllerKey.append(kControllerSuffix);
  if (auto* text = FindEntry(s.mReplacement, s.controllerKey)) return *text;
  if (auto* texts = FindEntry(s.mDictionary, s.controllerKey);
      texts && column < texts->size() && !s.IsMissing(s.controllerKey, column))
    return (*texts)[column];
  if (auto* text = FindEntry(s.mOldDictionary, s.controllerKey)) return *text;

  if (auto* text = FindEntry(s.mReplacement, key)) return *text;
  if (auto* texts = FindEntry(s.mDictionary, key); texts && !texts->empty()) {
    // An empty or absent text falls back to the first language: {"Yes", ""} gives "Yes" for column
    // 1. A controller text that is present but empty is returned as it is.
    if (column < texts->size() && !(*texts)[column].empty()) return (*texts)[column];
    return texts->front();
  }
  if (auto* text = FindEntry(s.mOldDictionary, key)) return *text;
  // A key found nowhere is its own text.
  return std::string(key);
}

std::optional<std::string> Localization::FormatText(std::string_view key, std::span<const std::string> parameters) {
  auto text = Get(key);
  if (!text) return std::nullopt;
  std::string why;
  auto formatted = CompositeFormat(*text, parameters, &why);
  if (formatted) return formatted;
  // A text that can't be formatted is still shown, with its placeholders unfilled.
  engine::Log::Error("Can't format the localized text of '" + std::string(key) + "': " + why);
  return text;
}

bool Localization::Exists(std::string_view key) {
  State& s = S();
  if (!s.localizationHasBeenSet) language(SavedLanguage());
  // Either the " Mobile" form or the plain key is enough, in the table or in the single-language
  // texts. Replacements are not consulted.
  const std::string mobile = std::string(key) + std::string(kMobileSuffix);
  return s.mDictionary.contains(mobile) || s.mOldDictionary.contains(mobile) || s.mDictionary.contains(key) ||
         s.mOldDictionary.contains(key);
}

bool Localization::HasLanguage(std::string_view name) {
  const auto& languages = S().mLanguages;
  return std::find(languages.begin(), languages.end(), name) != languages.end();
}

void Localization::SetLanguage(std::string_view value) {
  const auto& languages = knownLanguages();
  // Decided before language() runs, because a load in there may replace the list that `languages`
  // refers to.
  const bool known = std::find(languages.begin(), languages.end(), value) != languages.end();
  language(known ? value : std::string_view(DefaultLanguage));
  // Raised even when the language stays the same and the setter returned early.
  S().ChangeLanguage.Raise();
}

bool Localization::LoadDictionary(std::string_view value) {
  State& s = S();
  std::optional<std::vector<std::uint8_t>> bytes;
  if (!s.localizationHasBeenSet) {
    // The order matters: the copy step compares against the version set here, and the read step
    // expects the refreshed copy.
    SetCurrentVersion();
    CopyPackagedTableWhenStale();
    bytes = ReadTableBytes();
    // Set before LoadCSV, which then keeps a language chosen earlier. With no language chosen,
    // LoadCSV clears the flag again and takes the saved one.
    s.localizationHasBeenSet = true;
  }
  if (bytes && LoadCSV(*bytes, false)) return true;

  // Reached when the table is absent or rejected, and directly when a load was already attempted.
  // The language name itself is the name of the resource to load.
  const std::string fallback(value.empty() ? std::string_view(s.mLanguage) : value);
  if (fallback.empty()) return false;
  auto single = s.loadFunction ? s.loadFunction(fallback) : engine::Resources::LoadBytes(fallback);
  if (!single) return false;
  Set(fallback, *single);
  return true;
}

void Localization::SetCurrentVersion() {
  State& s = S();
  // Reset first, so that a missing or unreadable version counts as 0.
  s._currentVersion = 0;
  auto text = engine::Resources::LoadText(kVersionResource);
  if (!text) {
    engine::Log::Warning("No localizationVersion asset. Setting current localization version to 0.");
    return;
  }
  std::string why;
  if (auto version = ParseVersion(*text, why)) {
    s._currentVersion = *version;
  } else {
    engine::Log::Error("Can't parse localization version from file. " + why);
  }
}

void Localization::CopyPackagedTableWhenStale() {
  const int current = S()._currentVersion;
  const auto path = PathToPersistentFile();
  // Any difference in version triggers the copy, not just a newer package: saved 4 and current 3
  // copies too. While the versions agree, a file written by UpdateLocalizationFile is kept.
  if (engine::FileSystem::Exists(path) && current == SavedVersion()) return;
  auto packaged = engine::Resources::LoadBytes(kTableResource);
  if (!packaged) return;
  if (!CreateDirectoryForPersistentFile() || !engine::FileSystem::WriteAtomic(path, AsText(*packaged))) {
    engine::Log::Error("Can not write initial localization file to persistent storage!");
    return;
  }
  // Saved only after the write succeeded, so a failed copy is tried again at the next load.
  SavedVersion(current);
}

std::optional<std::vector<std::uint8_t>> Localization::ReadTableBytes() {
  State& s = S();
  // An installed load function is the only source: when it gives nothing, neither the persistent
  // copy nor the packaged table is read.
  if (s.loadFunction) {
    auto bytes = s.loadFunction(kTableResource);
    if (bytes && bytes->empty()) return std::nullopt;
    return bytes;
  }
  auto bytes = engine::FileSystem::ReadAllBytes(PathToPersistentFile());
  if (bytes && !bytes->empty()) return bytes;
  // Without a readable copy (a data folder that cannot be written, say) the packaged table still serves.
  auto packaged = engine::Resources::LoadBytes(kTableResource);
  if (packaged && !packaged->empty()) {
    engine::Log::Warning("Persistent localization file can't be read; using the packaged table.");
    return packaged;
  }
  return std::nullopt;
}

bool Localization::CreateDirectoryForPersistentFile() {
  const auto folder = PathToPersistentFile().parent_path();
  if (folder.empty()) {
    engine::Log::Error("Can not create directory for persistent localization file!");
    return false;
  }
  return engine::FileSystem::CreateDirectories(folder);
}

int Localization::SavedVersion() { return engine::Preferences::Current().GetInt(KeyLocalizationVersion, 0); }

void Localization::SavedVersion(int version) { engine::Preferences::Current().SetInt(KeyLocalizationVersion, version); }

bool Localization::LoadCSV(const engine::TextResource& asset, bool merge) {
  return LoadCSV(AsBytes(asset.value), merge);
}

bool Localization::LoadCSV(std::span<const std::uint8_t> bytes, bool merge) {
  if (bytes.empty()) return false;
  ByteReader reader(bytes);
  const auto* header = reader.ReadCSV();
  if (!header || header->size() < 2) return false;
  // Copied, because the reader reuses its list for the next record. The first header cell belongs
  // to the key column and names no language.
  std::vector<std::string> languages(header->begin() + 1, header->end());
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Each name is compared with those before it. Columns are found by name, so a repeated name
    // would leave one of them unreachable. The check comes before any state changes, so a rejected
    // file leaves the loaded table as it was.
    if (std::find(languages.begin(), languages.begin() + static_cast<std::ptrdiff_t>(i), languages[i]) !=
        languages.begin() + static_cast<std::ptrdiff_t>(i)) {
      engine::Log::Error("Localization table names the language '" + languages[i] + "' twice; it is not loaded.");
      return false;
    }
  }

  State& s = S();
  // Without a current language this counts as a first load: no merging, and the language comes
  // from the preferences below.
  if (s.mLanguage.empty()) s.localizationHasBeenSet = false;

  const bool merging = s.localizationHasBeenSet && (merge || s.mMerging) && !s.mLanguages.empty();
  if (merging) {
    for (const auto& name : languages) {
      if (std::find(s.mLanguages.begin(), s.mLanguages.end(), name) != s.mLanguages.end()) continue;
      s.mLanguages.push_back(name);
      // Existing rows get the first language's text in the new column, so {"Yes"} becomes {"Yes",
      // "Yes"} until a record of this file supplies its own.
      for (auto& [key, texts] : s.mDictionary) texts.push_back(texts.empty() ? std::string() : texts.front());
    }
  } else {
    s.ClearTable();
    s.mLanguages = languages;
    if (!s.localizationHasBeenSet) {
      // A first load takes the saved language, or the table's first one when none is saved.
      s.mLanguage = engine::Preferences::Current().GetString(KeyLanguage, s.mLanguages.front());
      s.localizationHasBeenSet = true;
    }
    auto it = std::find(s.mLanguages.begin(), s.mLanguages.end(), s.mLanguage);
    if (it != s.mLanguages.end()) s.mLanguageIndex = static_cast<int>(it - s.mLanguages.begin());
  }

  // Built after the new languages were appended, so that it covers them as well.
  ColumnMap columns;
  for (std::size_t i = 0; i < s.mLanguages.size(); ++i) columns.emplace(s.mLanguages[i], i);

  // Legal, but a content editor cannot see it: a stray quote swallows the lines after it into one cell. A
  // record may end in a comma for an empty last text.
  const std::size_t headerCells = header->size();
  while (const auto* record = reader.ReadCSV()) {
    const bool emptyLastCell = reader.EndedWithSeparator() && record->size() + 1 == headerCells;
    // Only a warning: the record is still added, with its cells matched by position.
    if (record->size() != headerCells && !emptyLastCell)
      engine::Log::Warning("Localization table line " + std::to_string(reader.RecordLine()) + ": the record has " +
                           std::to_string(record->size()) + (record->size() == 1 ? " cell" : " cells") +
                           ", the header " + std::to_string(headerCells));
    if (record->empty() || record->front().empty()) continue;
    // A null list tells AddCSV that the cells follow mLanguages in order; when merging, they are
    // matched by language name.
    AddCSV(*record, merging ? &languages : nullptr, columns);
  }
  // ReadCSV gives null both at the normal end and for an unclosed quote, so the cause is asked for
  // here.
  if (reader.EndedInsideQuote())
    engine::Log::Warning("Localization table line " + std::to_string(reader.RecordLine()) +
                         ": a quoted cell runs past the end of the file; the record is dropped");

  if (!s.mMerging && s.onLocalize) RaiseOnLocalize();
  return true;
}

void Localization::RaiseOnLocalize() {
  State& s = S();
  // Loads made by the handler merge into this table and do not notify again.
  struct Restore {
    // The destructor puts the handler back and ends merging even if the handler throws.
    State& s;
    OnLocalizeNotification note;
    ~Restore() {
      s.onLocalize = std::move(note);
      // The handler is called from this object, so emptying s.onLocalize does not destroy it while
      // it runs. A handler assigned during the call is overwritten by the restore.
      s.mMerging = false;
    }
  } restore{s, std::exchange(s.onLocalize, nullptr)};
  s.mMerging = true;
  restore.note();
}

void Localization::AddCSV(const std::vector<std::string>& fields, const std::vector<std::string>* newLanguages,
                          const ColumnMap& columns) {
  // A key with no text cell adds nothing.
  if (fields.size() < 2) return;
  const std::string& key = fields.front();
  if (key.empty()) return;
  State& s = S();
  auto it = s.mDictionary.find(key);
  try {
    if (it != s.mDictionary.end()) {
      // The new row is complete before it is assigned, so an exception leaves the old texts in
      // place.
      it->second = ExtractStrings(fields, newLanguages, columns, &it->second);
      // Repeated keys are expected when merging; in a full load they mean a duplicate row, and the
      // later one wins.
      if (!newLanguages) engine::Log::Warning("Localization key '" + key + "' is already present");
    } else {
      s.mDictionary.emplace(key, ExtractStrings(fields, newLanguages, columns, nullptr));
    }
  } catch (const std::exception& error) {
    // A failure costs only this row, and the load goes on.
    engine::Log::Error("Unable to add '" + key + "' to the Localization dictionary.\n" + error.what());
  }
}

std::vector<std::string> Localization::ExtractStrings(const std::vector<std::string>& fields,
                                                      const std::vector<std::string>* newLanguages,
                                                      const ColumnMap& columns,
                                                      const std::vector<std::string>* existing) {
  const std::size_t count = S().mLanguages.size();
  State& s = S();
  const std::string& key = fields.front();
  if (!newLanguages) {
    // One slot per language: cells left out stay empty and surplus ones are dropped.
    std::vector<std::string> texts(count);
    for (std::size_t i = 1; i < fields.size() && i <= count; ++i) texts[i - 1] = fields[i];
    // Marks from an earlier row with the same key no longer apply.
    s.missingControllerTexts.erase(key);
    // With three languages, "Jump Controller,A" stores {"A", "", ""} and marks columns 1 and 2 as
    // missing, so Get uses the texts of "Jump" there.
    if (fields.size() - 1 < count && key.ends_with(kControllerSuffix)) {
      std::vector<bool> missing(count, false);
      for (std::size_t column = fields.size() - 1; column < count; ++column) missing[column] = true;
      s.missingControllerTexts.emplace(key, std::move(missing));
    }
    return texts;
  }
  // Starting from the existing row keeps the languages this file lacks. In a table of en and fr,
  // merging a file of fr and de writes columns 1 and 2 and leaves column 0.
  std::vector<std::string> texts = existing ? *existing : std::vector<std::string>();
  texts.resize(std::max(texts.size(), count));
  for (std::size_t i = 0; i < newLanguages->size() && i + 1 < fields.size(); ++i) {
    auto column = columns.find((*newLanguages)[i]);
    if (column == columns.end()) continue;
    texts[column->second] = fields[i + 1];
    s.MarkGiven(key, column->second);
  }
  return texts;
}

bool Localization::SelectLanguage(std::string_view value) {
  State& s = S();
  // Reset before the checks, so that after a failure the next Get works out the column again.
  s.mLanguageIndex = -1;
  if (s.mDictionary.empty()) return false;
  auto it = std::find(s.mLanguages.begin(), s.mLanguages.end(), value);
  if (it == s.mLanguages.end()) return false;
  // The table serves the language from here on, so the single-language texts are dropped.
  s.mOldDictionary.clear();
  s.mLanguageIndex = static_cast<int>(it - s.mLanguages.begin());
  s.mLanguage = value;
  engine::Preferences::Current().SetString(KeyLanguage, value);
  if (s.onLocalize) s.onLocalize();
  return true;
}

bool Localization::LoadAndSelect(std::string_view value) {
  State& s = S();
  if (!value.empty()) {
    // A table that already has rows is not loaded again; only the column changes.
    if (s.mDictionary.empty() && !LoadDictionary(value)) return false;
    if (SelectLanguage(value)) return true;
  }
  // LoadDictionary may have fallen back to a single-language file. The table is then empty and
  // SelectLanguage fails, yet the texts are there, so this counts as success.
  if (!s.mOldDictionary.empty()) return true;
  s.mOldDictionary.clear();
  s.ClearTable();
  // An empty name means no choice, so the saved one is removed.
  if (value.empty()) engine::Preferences::Current().DeleteKey(KeyLanguage);
  return false;
}

bool Localization::Load(const engine::TextResource& asset) {
  // The asset's name is taken as the language name.
  Set(asset.name, AsBytes(asset.value));
  return true;
}

void Localization::Set(std::string_view languageName, std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  Set(languageName, reader.ReadDictionary());
}

void Localization::Set(std::string_view languageName, TextMap dictionary) {
  State& s = S();
  s.mLanguage = languageName;
  engine::Preferences::Current().SetString(KeyLanguage, languageName);
  s.mOldDictionary = std::move(dictionary);
  s.localizationHasBeenSet = true;
  // The list now has one entry, so Get resolves this to column 0.
  s.mLanguageIndex = -1;
  s.mLanguages = {std::string(languageName)};
  if (s.onLocalize) s.onLocalize();
}

void Localization::Set(std::string_view key, std::string_view value) {
  // Get reads this text only when the table has none for the key, and the next successful
  // SelectLanguage clears it.
  S().mOldDictionary.insert_or_assign(std::string(key), std::string(value));
}

void Localization::Set(std::string_view languageName, std::string_view key, std::string_view text) {
  // Called for its effect: a load that ran later would replace the table and lose this text.
  knownLanguages();
  State& s = S();
  if (s.mLanguages.empty()) s.mLanguages = {std::string(languageName)};
  auto it = std::find(s.mLanguages.begin(), s.mLanguages.end(), languageName);
  if (it == s.mLanguages.end()) {
    s.mLanguages.emplace_back(languageName);
    for (auto& [entryKey, texts] : s.mDictionary) texts.push_back(texts.empty() ? std::string() : texts.front());
    // The insertion may have moved the list's storage, so the iterator is taken again.
    it = s.mLanguages.end() - 1;
  }
  const auto column = static_cast<std::size_t>(it - s.mLanguages.begin());
  auto& texts = s.mDictionary[std::string(key)];
  // A new row gets empty texts for the other languages.
  texts.resize(std::max(texts.size(), s.mLanguages.size()));
  texts[column] = text;
  // Without this a controller text marked as missing would stay hidden from Get.
  s.MarkGiven(key, column);
}

void Localization::ReplaceKey(std::string_view key, std::string_view value) {
  auto& replacement = S().mReplacement;
  // An empty value removes the replacement, so the key's own text shows again.
  if (value.empty()) {
    if (auto it = replacement.find(key); it != replacement.end()) replacement.erase(it);
    return;
  }
  replacement.insert_or_assign(std::string(key), std::string(value));
}

void Localization::ClearReplacements() { S().mReplacement.clear(); }

void Localization::UpdateLocalizationFile(std::span<const std::uint8_t> bytes) {
  const auto path = PathToPersistentFile();
  // A missing file is no obstacle as long as its folder can be created; the write below creates
  // the file.
  if (!engine::FileSystem::Exists(path)) {
    engine::Log::Warning("Old file doesn't exist");
    if (!CreateDirectoryForPersistentFile()) {
      engine::Log::Error("Can not update persistent localization file!");
      return;
    }
  }
  // Only the header is checked, for a key column and at least one language, before the stored file
  // is overwritten.
  ByteReader reader(bytes);
  const auto* header = reader.ReadCSV();
  if (!header || header->size() <= 1) {
    engine::Log::Error("Wrong CSV file");
    return;
  }
  // Changes the file only: the table in memory and the saved version stay as they are, and the new
  // texts appear when the table is next read from storage.
  if (!engine::FileSystem::WriteAtomic(path, AsText(bytes))) {
    engine::Log::Error("Can not update persistent localization file!");
    return;
  }
  engine::Log::Info("Successful update localization file");
}

}  // namespace app
