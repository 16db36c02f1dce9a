/*
 * Once, at creation, reads the version from a packaged text resource and inserts it into a
 * localised text for the label. The element is checked first, so without one the resource is not
 * read.
 */
#include "app/localization/version_label.h"

#include <string>

#include "app/localization/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/text.h"

namespace app {

void VersionLabel::OnCreate() {
  auto* label = GetComponent<engine::ui::Text>();
  if (!label) {
    engine::Log::Error("[ZervBuildUtils: VersionLabel] No text element on " + GetNode().GetPath());
    return;
  }
  // Stays in use only when the resource can't be loaded; a file that is empty gives an empty
  // version instead.
  std::string version(DefaultVersion);
  if (auto text = engine::Resources::LoadText(VersionAssetName)) {
    version = *text;
    // The packaged file ends with a line break; the label shows the version alone.
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r')) version.pop_back();
  } else {
    engine::Log::Warning("[ZervBuildUtils: VersionLabel] Can't find version file");
  }
  label->SetText(Localization::Format(VersionKey, version).value_or(""));
}

}  // namespace app
