#pragma once

namespace online {

// How the last mirror update ended.
enum class UpdateStatus { Success = 0, DownloadManifestFailed = 1, DownloadResourcesFailed = 2 };

}  // namespace online
