#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online {

// A game server's address. The program's --game-server option sets the process-wide override, which the
// task manager takes in place of its scene fields when it is created; without one the scene decides (empty
// in the packaged scene: offline).
struct GameServerAddress {
  std::string host;
  std::uint16_t port = 0;

  // "HOST:PORT" with a host of letters, digits, dots and dashes (at most 253) and a port of 1..65535.
  static std::optional<GameServerAddress> Parse(std::string_view text);

  static const std::optional<GameServerAddress>& Override();
  static void SetOverride(std::optional<GameServerAddress> address);
};

}  // namespace online
