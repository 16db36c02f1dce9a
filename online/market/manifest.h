#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/http_request.h"
#include "online/market/ftp_meta_downloader.h"
#include "online/market/update_status.h"
#include "online/market/url_builder.h"

namespace online {

// The local mirror of the market page: lists the server folder over FTP, downloads new or changed files
// over HTTP into staging files, swaps them in only when every download of the run succeeded, keeps the
// local manifest (file name -> FTP time) and tells whether the mirror is complete. Every name from outside
// passes the name rule and every path is joined inside the mirror folder. One run per process, started by
// the market controller. Main thread; only the listing runs on a worker.
class Manifest : public engine::Behaviour {
 public:
  static constexpr const char* _pluginFolderName = "MarketV3";
  static constexpr const char* _stagingAreaSuffix = ".downloading";
  static constexpr const char* PlatformPrefix = "android_";
  static constexpr std::size_t kMaxFilesPerRun = 200;

  // Name and FTP time, in manifest order.
  using Entries = std::vector<std::pair<std::string, std::int64_t>>;

  // The server settings and the FTP password of the run to come.
  void Configure(UrlBuilder urls, std::string ftpPassword);

  // The whole run: listing, update, synchronisation, the closing lines.
  engine::Coroutine Init();
  engine::Coroutine DonwloadMetadata();
  engine::Coroutine TryToUpdateResources(std::string json);
  engine::Coroutine DownloadInStagingArea(std::string resource, std::string json);

  void SwitchLocale(const std::string& language);
  void TryToSynchronizeFilesWithLocalManifest();
  std::vector<std::string> GetResourcesNeedToDownload(const std::string& json);
  static std::vector<std::string> GetResourcesNeedToUpdate(const Entries& actual, const Entries& old);
  // The local manifest; empty when it is missing. One that cannot be read is deleted (and logged).
  Entries DeserializeLocalManifestToDictionary();
  void SaveNewManifest(const std::string& json);
  bool ManifestExists() const;
  void ReplaceWithFileFromStagingArea(const std::string& resource);
  void DeleteIfExist(const std::string& name);
  std::string getResourceURL(const std::string& resource) const;
  // Absent for a name that cannot be joined inside the mirror folder.
  std::optional<std::filesystem::path> getAbsolutePathToFile(const std::string& name) const;
  static std::int64_t getVersionByLastModifiedHeader(const engine::HttpRequest& download);

  // A manifest text as entries; absent when it is not an object of integers. Refused names are dropped.
  static std::optional<Entries> ParseManifest(const std::string& text);

  bool Inited() const { return inited_; }
  // Whether the run has ended.
  bool Finished() const { return finished_; }
  std::string MarketURL() const;
  const std::filesystem::path& SaveFolder() const { return _saveFolder; }
  const std::string& Language() const { return language_; }
  UpdateStatus Status() const { return _updateStatus; }
  // Tests: blocks until the listing or download in flight has ended, or the time has passed.
  void WaitForBackgroundWork(std::chrono::milliseconds timeout) const;

 private:
  engine::Coroutine RunListing();
  // Starts a routine hosted here and waits until it has ended.
  engine::Until Finishing(engine::Coroutine routine);

  std::string _manifestFileName;
  std::string _serverResourcesFolder;
  std::filesystem::path _saveFolder;
  std::optional<std::string> _indexHTML;
  UpdateStatus _updateStatus = UpdateStatus::Success;
  bool inited_ = false;
  bool finished_ = false;

  UrlBuilder urls_;
  std::string password_;
  std::string language_;
  FTPMetaDownloader downloader_;
  std::optional<std::string> newJson_;
  std::shared_ptr<engine::HttpRequest> download_;
  std::size_t stagedThisRun_ = 0;
};

}  // namespace online
