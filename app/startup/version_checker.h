#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/http_request.h"

namespace app {

// Reads the store's version of the game: the version-check folder holds a text file with the store page's
// address, and the page shows the version after a marker. Downloads are polled once per frame, so the result
// always arrives on a later frame than ChekVersion.
class VersionChecker : public engine::Behaviour {
 public:
  static constexpr const char* AndroidPattern = "(?<=itemprop=\"softwareVersion\">)(\\s*[^\\s]+)";
  static constexpr const char* IosPattern = "(?<=\"version\":\")([0-9]\\.)+([0-9])";
  static constexpr const char* CheckPattern = "([0-9]\\.)+";
  static constexpr const char* VersionMarker = "itemprop=\"softwareVersion\">";
  // A store address is one short line; anything longer or with control characters is refused.
  static constexpr std::size_t MaxStoreUrlLength = 2048;

  struct ParseResult {
    bool success = false;
    std::string version;
    bool operator==(const ParseResult&) const = default;
  };

  // Whether the check succeeded, and the store version.
  engine::Event<bool, std::string> Result;

  void ChekVersion(const std::string& path);
  // Stops both downloads; a result already raised stays raised.
  void Interrupt();
  bool IsRunning() const { return _firstDownload || _secondDownload; }

  // The text after the first marker (leading blanks included, up to the next blank), trimmed; success when a
  // digit directly followed by a dot occurs in it. No marker, or nothing after it: failure with "".
  static ParseResult ParsePage(std::string_view page);
  // The trimmed store address, or absent when it is not a plain http(s) address.
  static std::optional<std::string> ReadStoreUrl(std::string_view text);

  void SetLimits(engine::HttpLimits limits) { limits_ = limits; }

 protected:
  void Update() override;
  void OnDestroy() override { Interrupt(); }

 private:
  void Fail(const std::string& error);
  // The ended download of `slot`, which is emptied; null while it runs, and after its failure was reported.
  std::shared_ptr<engine::HttpRequest> TakeSucceeded(std::shared_ptr<engine::HttpRequest>& slot);

  std::shared_ptr<engine::HttpRequest> _firstDownload;
  std::shared_ptr<engine::HttpRequest> _secondDownload;
  std::string _iosUrlFile = "CheckVersion/Ios.txt";
  std::string _androidUrlFile = "CheckVersion/Android.txt";
  engine::HttpLimits limits_;
  int requestFrame_ = 0;
};

}  // namespace app
