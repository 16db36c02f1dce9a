#pragma once

#include <string>
#include <string_view>

#include "app/localization/localization.h"

namespace ui {

// The text of a key in the current language: a key the table lacks gives the key itself, an empty key (or
// no table) gives "". A text that is already localised passes unchanged, as it is no key.
inline std::string Localize(std::string_view key) { return app::Localization::Get(key).value_or(""); }

}  // namespace ui
