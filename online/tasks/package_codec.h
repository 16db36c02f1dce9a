#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/state/server_records.h"
#include "engine/net/tcp_stream.h"

namespace online {

// A reply frame that cannot be trusted: a length outside the allowed range, or a stream that ended inside
// the frame. The stream is out of step with the server, so the connection must be made again.
class FrameError : public engine::net::SocketError {
 public:
  using engine::net::SocketError::SocketError;
};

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
  // Nothing when the stream ended before the frame began; a failure or time-out before the frame's first byte
  // throws SocketError. A frame length outside MinFrameSize..maxSize or a stream that fails inside the frame
  // throws FrameError; a frame that arrived whole but holds no package throws ProtocolException.
  static std::optional<app::Package> ReadFrame(engine::net::BinaryReader& reader, std::size_t maxSize = MaxFrameSize);
};

}  // namespace online
