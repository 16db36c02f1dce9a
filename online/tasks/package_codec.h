#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/state/server_records.h"
#include "engine/net/tcp_stream.h"

namespace online {

// The wire form of a package: one BSON document {"Data": array, "UserId": string or null, "PackageType":
// int32}, framed by the document's own little-endian length.
class PackageCodec {
 public:
  // The largest document either side accepts; a longer frame is refused before anything is allocated.
  static constexpr std::size_t MaxFrameSize = 16u * 1024u * 1024u;
  // The smallest BSON document: the length and the closing zero.
  static constexpr std::size_t MinFrameSize = 5;

  static app::Json ToDocument(const app::Package& package);
  static std::vector<std::uint8_t> Encode(const app::Package& package);
  // Throws ProtocolException when the bytes are not a BSON document of a package.
  static app::Package Decode(std::span<const std::uint8_t> document);

  // Throws SocketError when writing fails.
  static void WriteFrame(engine::net::BinaryWriter& writer, const app::Package& package);
  // Nothing when the stream ended before the frame began. A frame length outside MinFrameSize..maxSize or a
  // stream that ends inside the frame throws SocketError (the stream cannot be trusted any more); a frame that
  // arrived whole but holds no package throws ProtocolException.
  static std::optional<app::Package> ReadFrame(engine::net::BinaryReader& reader, std::size_t maxSize = MaxFrameSize);
};

}  // namespace online
