/*
 * Translates packages to and from BSON and moves them over the stream one frame at a time. A BSON
 * document begins with its own length, so WriteFrame adds no header, and ReadFrame learns from the
 * first four bytes how many follow before it passes the whole document to Decode.
 */
#include "online/tasks/package_codec.h"

#include <limits>
#include <string>

#include "online/tasks/server_exceptions.h"

namespace online {

app::Json PackageCodec::ToDocument(const app::Package& package) {
  app::Json document = app::Json::object();
  app::Json data = app::Json::array();
  for (const app::Json& value : package.Data) data.push_back(value);
  document["Data"] = std::move(data);
  // The id is unknown until the server gave one: null then.
  document["UserId"] = package.UserId.empty() ? app::Json(nullptr) : app::Json(package.UserId);
  document["PackageType"] = static_cast<std::int32_t>(core::ToInt(package.PackageType));
  return document;
}

std::vector<std::uint8_t> PackageCodec::Encode(const app::Package& package) {
  return app::Json::to_bson(ToDocument(package));
}

app::Package PackageCodec::Decode(std::span<const std::uint8_t> document) {
  app::Json tree;
  try {
    tree = app::Json::from_bson(document.begin(), document.end());
  } catch (const app::Json::exception& e) {
    throw ProtocolException(std::string("The reply is not a BSON document: ") + e.what());
  }
  if (!tree.is_object()) throw ProtocolException("The reply is not a document");
  app::Package package;
  const auto type = tree.find("PackageType");
  // PackageType is the one member a reply must have. Data and UserId may be absent or null, and
  // the package then keeps its defaults for them.
  if (type == tree.end() || !type->is_number_integer()) throw ProtocolException("The reply has no PackageType");
  const std::int64_t raw = type->get<std::int64_t>();
  // Checked in 64 bits before narrowing: 4294967297 would otherwise turn into 1 and pass for a
  // different type.
  if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::int32_t>::max()) {
    throw ProtocolException("The reply's PackageType is out of range");
  }
  package.PackageType = static_cast<app::PackageType>(static_cast<std::int32_t>(raw));
  if (const auto data = tree.find("Data"); data != tree.end() && !data->is_null()) {
    if (!data->is_array()) throw ProtocolException("The reply's Data is not a list");
    package.Data.assign(data->begin(), data->end());
  }
  if (const auto user = tree.find("UserId"); user != tree.end() && !user->is_null()) {
    if (!user->is_string()) throw ProtocolException("The reply's UserId is not a text");
    package.UserId = user->get<std::string>();
  }
  return package;
}

void PackageCodec::WriteFrame(engine::net::BinaryWriter& writer, const app::Package& package) {
  const std::vector<std::uint8_t> bytes = Encode(package);
  writer.WriteBytes(bytes.data(), bytes.size());
}

std::optional<app::Package> PackageCodec::ReadFrame(engine::net::BinaryReader& reader, std::size_t maxSize) {
  std::uint8_t header[4];
  if (!reader.TryReadBytes(header, sizeof header)) return std::nullopt;
  const std::int32_t length = engine::net::BinaryReader::DecodeInt32(header);
  // The length includes its own four bytes. A negative one fails the signed comparison first, so
  // the cast to size_t only ever sees positive values.
  if (length < static_cast<std::int32_t>(MinFrameSize) || static_cast<std::size_t>(length) > maxSize) {
    throw FrameError("Refused a reply frame of " + std::to_string(length) + " bytes");
  }
  std::vector<std::uint8_t> document(static_cast<std::size_t>(length));
  // The BSON parser expects the length as part of the document, so the header goes back in front.
  // For a length of 20 the stream still has 16 bytes to deliver.
  std::copy(header, header + 4, document.begin());
  try {
    reader.ReadBytes(document.data() + 4, document.size() - 4);
  } catch (const engine::net::SocketError& e) {
    // Changed to FrameError so that callers can tell a failure inside a frame from one before its
    // first byte.
    throw FrameError(std::string("The reply frame ended early: ") + e.what());
  }
  return Decode(document);
}

}  // namespace online
