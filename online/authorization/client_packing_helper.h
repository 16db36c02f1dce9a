#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "app/state/server_records.h"

namespace online {

// The packed game state exchanged with the game server: a zip archive with the one entry "data" (deflate,
// level 3, dated with the local time of packing, sizes and CRC in its local header) holding the game
// state's JSON text in UTF-8.
class ClientPackingHelper {
 public:
  static constexpr int CompressionLevel = 3;
  // The largest entry a packed state may unpack to; a larger one is refused before it is inflated.
  static constexpr std::size_t MaxUnpackedSize = 64u * 1024u * 1024u;

  // UserId empty and Timestamp 0: the server fills both in its copy. The entry holds the state's JSON
  // without type names.
  static app::PackedGameStateData Pack(const app::GameState& gameState);
  // The same from the text a save has just stored, without writing the state again: its type names are
  // left out as the text is packed.
  static app::PackedGameStateData PackStored(const app::StoredText& stored);
  static std::vector<std::uint8_t> PackString(std::string_view text);
  // The entry's text given as consecutive pieces.
  static std::vector<std::uint8_t> PackPieces(std::span<const std::string_view> pieces);
  // The first entry's text; bytes after the entry are ignored. Nothing, with the reason in `error`, when
  // the bytes are no such archive, the entry is too large or its CRC or size does not match.
  static std::optional<std::string> UnpackString(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<app::GameStateData> Unpack(const app::PackedGameStateData& packed, std::string* error = nullptr);
};

}  // namespace online
