/*
 * Looks up a text and fills in its arguments, falling back to the unfilled text when formatting
 * fails.
 */
#include "ui/alerts/alert_text.h"

#include <span>
#include <vector>

#include "app/localization/composite_format.h"
#include "engine/log.h"
#include "ui/localize.h"

namespace ui {

std::string AlertText(std::string_view key, std::initializer_list<std::string> arguments) {
  std::string text = Localize(key);
  std::string why;
  auto formatted = app::CompositeFormat(text, std::span<const std::string>(arguments.begin(), arguments.size()), &why);
  if (formatted) return *std::move(formatted);
  // The key is logged along with the reason, so the faulty table entry can be found.
  engine::Log::Warning("[Alert] Bad format in '" + std::string(key) + "': " + why);
  return text;
}

}  // namespace ui
