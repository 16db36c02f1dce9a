#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ui {

// The localised text of `key` filled with the arguments ("{0}", "{1}", ...). The table may be a downloaded
// copy, so a text that does not format (malformed, or naming an argument not given) is shown unfilled, with
// the warning "[Alert] Bad format in '<key>': <reason>".
std::string AlertText(std::string_view key, std::initializer_list<std::string> arguments);

}  // namespace ui
