/*
 * Keeps a local copy of the server's market folder and decides whether it can be shown. Init lists
 * the server, downloads what is missing or newer into staging files, swaps them in as a set, saves
 * the new manifest and finally matches the folder against the saved manifest. The steps pass
 * results through newJson_, _updateStatus and stagedThisRun_, so their order matters. SwitchLocale
 * must come before any path or resource address is built, because both depend on the folder it
 * sets.
 */
#include "online/market/manifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/log.h"
#include "online/market/date_time_extension.h"
#include "online/market/ftp_credential.h"
#include "online/market/market_name.h"

namespace online {
namespace {

const char* ManifestTrueFalse(bool value) { return value ? "True" : "False"; }

bool ManifestHolds(const Manifest::Entries& entries, const std::string& name) {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

engine::HttpLimits ManifestDownloadLimits() {
  engine::HttpLimits limits;
  limits.connectTimeoutMs = 5000;
  limits.totalTimeoutMs = 30000;
  // Equals 8388608 bytes, and applies to one file, since each resource has its own request.
  limits.maxBodyBytes = 8 * 1024 * 1024;
  return limits;
}

}  // namespace

void Manifest::Configure(UrlBuilder urls, std::string ftpPassword) {
  urls_ = std::move(urls);
  password_ = std::move(ftpPassword);
}

engine::Until Manifest::Finishing(engine::Coroutine routine) {
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  // The handle is captured by value, so the condition stays valid after this function returns.
  return engine::Until{[handle] { return !handle.IsRunning(); }};
}

void Manifest::SwitchLocale(const std::string& language) {
  language_ = language;
  _manifestFileName = std::string(PlatformPrefix) + "files.json";
  _serverResourcesFolder = urls_.CreateMarketRootFolderURL(language);
  const auto folder = engine::FileSystem::SafeJoin(engine::FileSystem::PersistentDataPath(),
                                                   std::string(_pluginFolderName) + "/" + language);
  // A folder that cannot be joined leaves the path empty. getAbsolutePathToFile then answers
  // absent for every name, so no file is read or written.
  _saveFolder = folder.value_or(std::filesystem::path());
  if (!_saveFolder.empty()) engine::FileSystem::CreateDirectories(_saveFolder);
}

engine::Coroutine Manifest::Init() {
  finished_ = false;
  SwitchLocale(UrlBuilder::Language());
  if (!urls_.IsSet()) {
    engine::Log::Info("[Market] No market server is set: the market stays off");
  } else if (const std::string problem = urls_.Problem(); !problem.empty()) {
    engine::Log::Error("[Market] " + problem + ": the market stays off");
  } else {
    co_await Finishing(DonwloadMetadata());
    if (newJson_) co_await Finishing(TryToUpdateResources(*newJson_));
  }
  // Runs even when the server is unset or the update failed, so a complete mirror from an earlier
  // run can still be shown.
  TryToSynchronizeFilesWithLocalManifest();
  engine::Log::Info(std::string("[Market] successfully inited: ") + ManifestTrueFalse(inited_));
  engine::Log::Info("[Market] local resources folder: " + _saveFolder.string());
  finished_ = true;
}

engine::Coroutine Manifest::RunListing() {
  co_await Finishing(downloader_.DownloadFtpFolderMeta(
      urls_.CreateFtpMarketRootFolderURL(language_), FtpCredential::UserName, FtpCredential::Password(password_),
      [this](bool success, const FTPMetaDownloader::Entries& entries) {
        // A failed listing leaves newJson_ absent, while a successful one without files gives
        // "{}". The latter is a valid manifest: no downloads are needed, it is saved, and the
        // synchronisation then removes the old files.
        if (!success) return;
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [name, seconds] : entries) json[name] = seconds;
        newJson_ = json.dump();
      }));
}

engine::Coroutine Manifest::DonwloadMetadata() {
  engine::Log::Info("[Market] Connecting to market server");
  newJson_.reset();
  co_await Finishing(RunListing());
  if (!newJson_) _updateStatus = UpdateStatus::DownloadManifestFailed;
  // The fallback is tried only when the device language has no saved manifest; otherwise the
  // existing mirror stays in use. The check looks in the current folder, so it must come before
  // SwitchLocale. If the second listing succeeds, the status still says DownloadManifestFailed
  // until the update step sets Success.
  if (_updateStatus == UpdateStatus::DownloadManifestFailed && language_ != UrlBuilder::kFallbackLanguage &&
      !ManifestExists()) {
    SwitchLocale(UrlBuilder::kFallbackLanguage);
    co_await Finishing(RunListing());
  }
  if (!newJson_)
    engine::Log::Error("[Market] Manifest not found");
  else
    engine::Log::Info("[Market] Manifest downloaded: " + *newJson_);
}

engine::Coroutine Manifest::TryToUpdateResources(std::string json) {
  const std::vector<std::string> resources = GetResourcesNeedToDownload(json);
  stagedThisRun_ = 0;
  // Exactly 200 files are still accepted; with 201 nothing is downloaded, and the status set here
  // also prevents the swap below.
  if (resources.size() > kMaxFilesPerRun) {
    engine::Log::Error("[Market] Too many files to download: " + std::to_string(resources.size()));
    _updateStatus = UpdateStatus::DownloadResourcesFailed;
  } else {
    // Files are fetched one after another. A failure does not stop the loop, but its status later
    // rejects the whole set.
    for (const std::string& resource : resources) co_await Finishing(DownloadInStagingArea(resource, json));
  }
  std::vector<std::string> staging;
  // This list also holds staging files left by earlier runs, so a failed run clears those too.
  for (const std::string& file : engine::FileSystem::List(_saveFolder))
    if (file.find(_stagingAreaSuffix) != std::string::npos) staging.push_back(file);
  // Counted from this run's own downloads: a staging file left by an earlier run is never swapped in.
  const bool complete = _updateStatus != UpdateStatus::DownloadResourcesFailed && stagedThisRun_ == resources.size();
  // With three resources, three staged files lead to the swap. With two, the staged files are
  // deleted and the current files and manifest remain.
  if (complete) {
    for (const std::string& resource : resources) ReplaceWithFileFromStagingArea(resource);
    // Saved after the swaps: if the process stops in between, the old manifest still shows the
    // older times, and the next run fetches those files again.
    SaveNewManifest(json);
    _updateStatus = UpdateStatus::Success;
  } else {
    for (const std::string& file : staging)
      if (const auto path = getAbsolutePathToFile(file)) engine::FileSystem::Delete(*path);
  }
  engine::Log::Info(std::string("[Market] Update is successfully completed: ") + ManifestTrueFalse(complete));
}

engine::Coroutine Manifest::DownloadInStagingArea(std::string resource, std::string json) {
  const std::optional<Entries> entries = ParseManifest(json);
  std::int64_t time = 0;
  if (entries)
    for (const auto& [name, seconds] : *entries)
      if (name == resource) time = seconds;
  const std::string url = getResourceURL(resource);
  download_ = engine::HttpRequest::Get(url, ManifestDownloadLimits());
  // A second owner keeps this request alive for the wait, whatever happens to the member.
  std::shared_ptr<engine::HttpRequest> download = download_;
  co_await engine::Until{[download] { return download->IsDone(); }};
  if (!download->GetError().empty()) {
    engine::Log::Error("[Market] Resource " + url + " not found");
    _updateStatus = UpdateStatus::DownloadResourcesFailed;
    co_return;
  }
  const std::int64_t version = getVersionByLastModifiedHeader(*download);
  const auto staging = getAbsolutePathToFile(resource + _stagingAreaSuffix);
  // The HTTP copy may lag behind the FTP listing. With a listed time of 1000, a version of 900 is
  // refused while 1000 or 1100 passes. The staging suffix adds 12 characters to a name limited to
  // 128, so a resource name over 116 has no staging path and fails here as well.
  if (version < time || !staging) {
    engine::Log::Error("[Market] the resource " + url + " has not yet been updated on the server. Please wait");
    _updateStatus = UpdateStatus::DownloadResourcesFailed;
    co_return;
  }
  if (!engine::FileSystem::WriteAtomic(*staging, download->GetText())) {
    _updateStatus = UpdateStatus::DownloadResourcesFailed;
    co_return;
  }
  ++stagedThisRun_;
  engine::Log::Info("[Market] Resource " + staging->string() + " downloaded to staging area");
}

std::int64_t Manifest::getVersionByLastModifiedHeader(const engine::HttpRequest& download) {
  const std::optional<std::string> header = download.GetHeader("Last-Modified");
  // A missing header, like one that is not a date, counts as time 0 and so is older than any
  // positive listed time.
  if (!header) return 0;
  return DateTimeExtension::ToUnixTimestamp(DateTimeExtension::ParseHttpDate(*header).value_or(0));
}

std::optional<Manifest::Entries> Manifest::ParseManifest(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which is tested next. The
  // ordered type keeps the manifest's own order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  Entries entries;
  for (const auto& [name, value] : json.items()) {
    // One value that is not an integer rejects the whole manifest, whereas a refused name only
    // drops its own entry.
    if (!value.is_number_integer()) return std::nullopt;
    if (!MarketName::Check(name)) continue;
    entries.emplace_back(name, value.get<std::int64_t>());
  }
  return entries;
}

std::vector<std::string> Manifest::GetResourcesNeedToUpdate(const Entries& actual, const Entries& old) {
  std::vector<std::string> names;
  for (const auto& [name, time] : actual) {
    const auto found = std::find_if(old.begin(), old.end(), [&](const auto& entry) { return entry.first == name; });
    // Only a strictly newer time counts. With actual a=100, b=200, c=50 and old a=100, b=150, the
    // result is b and c.
    if (found == old.end() || found->second < time) names.push_back(name);
  }
  return names;
}

std::vector<std::string> Manifest::GetResourcesNeedToDownload(const std::string& json) {
  const Entries actual = ParseManifest(json).value_or(Entries{});
  std::vector<std::string> names;
  for (const auto& [name, time] : actual) {
    const auto path = getAbsolutePathToFile(name);
    if (!path || !engine::FileSystem::IsFile(*path)) names.push_back(name);
  }
  for (const std::string& name : GetResourcesNeedToUpdate(actual, DeserializeLocalManifestToDictionary()))
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
}

Manifest::Entries Manifest::DeserializeLocalManifestToDictionary() {
  const auto path = getAbsolutePathToFile(_manifestFileName);
  if (!path || !engine::FileSystem::IsFile(*path)) return {};
  const std::optional<std::string> text = engine::FileSystem::ReadAllText(*path);
  std::optional<Entries> entries = text ? ParseManifest(*text) : std::nullopt;
  if (!entries) {
    engine::Log::Error("[Market] Local manifest unreadable: discarded");
    // Without the broken manifest every listed resource counts as new, so the next successful
    // update rebuilds it.
    engine::FileSystem::Delete(*path);
    return {};
  }
  return *entries;
}

void Manifest::SaveNewManifest(const std::string& json) {
  if (const auto path = getAbsolutePathToFile(_manifestFileName)) engine::FileSystem::WriteAtomic(*path, json);
}

bool Manifest::ManifestExists() const {
  const auto path = getAbsolutePathToFile(_manifestFileName);
  return path && engine::FileSystem::IsFile(*path);
}

void Manifest::ReplaceWithFileFromStagingArea(const std::string& resource) {
  const auto target = getAbsolutePathToFile(resource);
  const auto staging = getAbsolutePathToFile(resource + _stagingAreaSuffix);
  // Both paths are checked before the old file is deleted, so a name without a staging path leaves
  // the current file in place.
  if (!target || !staging) return;
  DeleteIfExist(resource);
  engine::FileSystem::Move(*staging, *target);
  engine::Log::Info("[Market] Resource " + resource + " replaced");
}

void Manifest::DeleteIfExist(const std::string& name) {
  const auto path = getAbsolutePathToFile(name);
  if (!path) return;
  if (engine::FileSystem::IsFile(*path)) engine::FileSystem::Delete(*path);
  engine::Log::Info("[Market] Old resource " + path->string() + " deleted");
}

std::string Manifest::getResourceURL(const std::string& resource) const {
  return _serverResourcesFolder + "/" + MarketName::PercentEncode(resource);
}

std::optional<std::filesystem::path> Manifest::getAbsolutePathToFile(const std::string& name) const {
  // Accepted names contain no slash, so the joined path is a direct child of the mirror folder.
  if (_saveFolder.empty() || !MarketName::IsAccepted(name)) return std::nullopt;
  return engine::FileSystem::SafeJoin(_saveFolder, name);
}

void Manifest::TryToSynchronizeFilesWithLocalManifest() {
  const std::vector<std::string> files = engine::FileSystem::List(_saveFolder);
  // An empty or discarded manifest lists nothing, so the loop below deletes every file with an
  // accepted name except the manifest's own. Leftover staging files go the same way, because the
  // manifest does not list them.
  const Entries local = DeserializeLocalManifestToDictionary();
  std::vector<std::string> kept;
  for (const std::string& file : files) {
    const bool listed = file == _manifestFileName || ManifestHolds(local, file);
    // A file of a name outside the rule was not put there by the mirror: it is left alone.
    if (listed || !MarketName::IsAccepted(file)) {
      kept.push_back(file);
    } else if (const auto path = getAbsolutePathToFile(file)) {
      engine::FileSystem::Delete(*path);
    }
  }
  // The index is taken among the files that stay, so the page never names a file just deleted.
  _indexHTML.reset();
  for (const std::string& file : kept)
    if (file.starts_with(PlatformPrefix) && file.find(".html") != std::string::npos && ManifestHolds(local, file)) {
      _indexHTML = file;
      break;
    }
  // all_of is true for an empty range, so the emptiness test is what keeps a mirror without
  // entries from counting as complete.
  inited_ = !local.empty() && std::all_of(local.begin(), local.end(), [&](const auto& entry) {
    return std::find(kept.begin(), kept.end(), entry.first) != kept.end();
  });
}

std::string Manifest::MarketURL() const {
  const std::string folder = "file://" + _saveFolder.string();
  return _indexHTML ? folder + "/" + *_indexHTML : folder;
}

void Manifest::WaitForBackgroundWork(std::chrono::milliseconds timeout) const {
  // The timeout applies to each wait separately, so the call can take up to twice as long. If the
  // listing does not end in time, the download is not waited for.
  if (!downloader_.WaitUntilIdle(timeout)) return;
  if (const std::shared_ptr<engine::HttpRequest> download = download_) download->WaitUntilDone(timeout);
}

}  // namespace online
