#pragma once

#include <string_view>

#include "engine/behaviour.h"

namespace app {

// Shows the packaged version through the localised "SETTINGS_VERSION" text on its node's text element.
class VersionLabel : public engine::Behaviour {
 public:
  static constexpr std::string_view VersionAssetName = "Version";
  static constexpr std::string_view VersionKey = "SETTINGS_VERSION";
  static constexpr std::string_view DefaultVersion = "0";

 protected:
  void OnCreate() override;
};

}  // namespace app
