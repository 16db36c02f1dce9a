#pragma once

#include <string>
#include <string_view>

namespace online {

// Blanks (spaces, tabs, line breaks) cut from both ends.
std::string TrimBlanks(std::string_view text);
// The code as the server keeps it: ASCII letters upper-cased (no locale's rules), then the blanks cut.
std::string NormalizeTransferCode(std::string_view typed);

}  // namespace online
