/*
 * Turns HOST:PORT text into an address and keeps one optional override for the whole process.
 * Parse checks only the form and looks up no name; the override stays unset until SetOverride is
 * called.
 */
#include "online/tasks/game_server_address.h"

#include <charconv>

namespace online {
namespace {

std::optional<GameServerAddress>& Stored() {
  static std::optional<GameServerAddress> address;
  return address;
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::optional<GameServerAddress> GameServerAddress::Parse(std::string_view text) {
  // The last colon separates the port, so "::1:80" leaves colons in the host and IsHostCharacter
  // refuses it.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host)
    if (!IsHostCharacter(c)) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first non-digit: "80x" fails the end check, while 70000 parses and
  // fails the range.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return std::nullopt;
  return GameServerAddress{std::string(host), static_cast<std::uint16_t>(value)};
}

const std::optional<GameServerAddress>& GameServerAddress::Override() { return Stored(); }

void GameServerAddress::SetOverride(std::optional<GameServerAddress> address) { Stored() = std::move(address); }

}  // namespace online
