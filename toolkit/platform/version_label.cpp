/*
 * Copies a packaged text resource into the text component beside it when the node starts.
 */
#include "toolkit/platform/version_label.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/text.h"

namespace toolkit {

void VersionLabel::OnStart() {
  auto* label = GetComponent<engine::ui::Text>();
  if (!label) {
    engine::Log::Error("[VersionLabel] No text label on '" + GetName() + "'");
    return;
  }
  // A missing resource blanks the label.
  label->SetText(engine::Resources::LoadText("Version").value_or(std::string()));
}

}  // namespace toolkit
