/*
 * Checks the byte format of packages and the helpers that read values out of a reply. Encode and
 * Decode are tried first on plain byte vectors, then ReadFrame reads from a real loopback socket
 * whose server sends one prepared answer. The outcomes to keep apart are a stream that ends before
 * a frame, a stream that breaks inside one or has an impossible length, and a whole frame that
 * holds no package. The last test covers ReplyInteger and ReplyRecord, which accept a value in its
 * own form or as text.
 */
#include "online/tasks/package_codec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/loopback_tcp_server.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/server_exceptions.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using app::Json;
using app::Package;
using app::PackageType;

// Lowest byte first, as a frame's length is written. The cast to unsigned gives negative numbers a
// defined bit pattern: -20 becomes 0xFFFFFFEC and so EC FF FF FF, while 9 becomes 09 00 00 00.
std::vector<std::uint8_t> LittleEndian(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// The encoded document starts with its own length, so these bytes are a complete frame and need no
// extra prefix.
std::vector<std::uint8_t> FakeReply() {
  Package reply;
  reply.PackageType = PackageType::Success;
  reply.Data = {Json("ok")};
  return PackageCodec::Encode(reply);
}

TEST(PackageCodecTest, APackageCrossesTheWireWithItsMembersInOrderAndEveryKindOfValue) {
  Package package;
  package.PackageType = PackageType::SaveGameState;
  Json record = Json::object();
  record["Name"] = "owl";
  package.Data = {Json("text"), Json(std::int32_t{7}), Json(std::int64_t{1} << 40), Json(2.5), Json(true),
                  Json::binary({1, 2, 3}, 0), record, Json(nullptr)};

  const std::vector<std::uint8_t> bytes = PackageCodec::Encode(package);
  // Compares the text form because it also fixes the order of the members. 1 << 40 appears as
  // 1099511627776, past the 32-bit range, and an empty UserId is written as null.
  EXPECT_EQ(PackageCodec::ToDocument(package).dump(),
            R"({"Data":["text",7,1099511627776,2.5,true,{"bytes":[1,2,3],"subtype":0},{"Name":"owl"},null],)"
            R"("UserId":null,"PackageType":8})");
  const Package back = PackageCodec::Decode(bytes);
  EXPECT_EQ(back.PackageType, PackageType::SaveGameState);
  // The null from the wire comes back as an empty string, so an absent user id survives the round
  // trip.
  EXPECT_EQ(back.UserId, "");
  ASSERT_EQ(back.Data.size(), package.Data.size());
  for (std::size_t i = 0; i < package.Data.size(); ++i) EXPECT_EQ(back.Data[i], package.Data[i]) << i;

  package.UserId = "user-1";
  EXPECT_EQ(PackageCodec::Decode(PackageCodec::Encode(package)).UserId, "user-1");
}

TEST(PackageCodecTest, AReplyThatIsNoPackageIsRefused) {
  // The hand-written lengths are correct, counting themselves and the closing zero: 4 + 1 = 5 and
  // 4 + 5 = 9. The refusal is therefore due to the content and not to the size.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {5, 0, 0, 0, 0},                                    // no PackageType
      Json::to_bson(Json{{"PackageType", "Success"}}),    // PackageType of the wrong kind
      Json::to_bson(Json{{"PackageType", 1}, {"Data", 3}}),  // Data that is no list
      {9, 0, 0, 0, 0x42, 0, 0, 0, 0},                     // an element of an unknown kind
  };
  for (const auto& bytes : cases) EXPECT_THROW(PackageCodec::Decode(bytes), ProtocolException);
}

// Each case: what the server sends after the client's request, and how ReadFrame ends.
struct FrameCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> reply;
  // The enumerator Package hides the type of the same name inside this struct; outside it, Package
  // is still the app's type.
  enum { Package, Nothing, CutStream, NotAPackage } outcome;
};

TEST(PackageCodecTest, FramesAreLengthCheckedBeforeAnythingIsAllocated) {
  // The three bad lengths are sent as four bytes with no body. The truncated case keeps the full
  // length in its header but lacks the last three bytes, and the garbage case has a true length of
  // 9 around an unknown element.
  const std::vector<FrameCase> cases = {
      {"whole", [] { return FakeReply(); }, FrameCase::Package},
      {"nothing at all", [] { return std::vector<std::uint8_t>{}; }, FrameCase::Nothing},
      {"oversized", [] { return LittleEndian(static_cast<std::int32_t>(PackageCodec::MaxFrameSize + 1)); },
       FrameCase::CutStream},
      {"negative length", [] { return LittleEndian(-20); }, FrameCase::CutStream},
      {"shorter than a document", [] { return LittleEndian(4); }, FrameCase::CutStream},
      {"truncated", [] {
         auto bytes = FakeReply();
         bytes.resize(bytes.size() - 3);
         return bytes;
       }, FrameCase::CutStream},
      {"garbage of the right length", [] {
         auto bytes = LittleEndian(9);
         bytes.insert(bytes.end(), {0x42, 0, 0, 0, 0});
         return bytes;
       }, FrameCase::NotAPackage},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the server, because the handler refers to it from the server's side and it
    // has to outlive the server object.
    const std::vector<std::uint8_t> reply = c.reply();
    testing_support::LoopbackTcpServer server([&](testing_support::LoopbackTcpServer::Connection& connection) {
      std::uint8_t ask;
      // The server waits for one byte before it answers, so the reply can't go out before the
      // client has asked. The byte's value plays no part.
      if (connection.ReadExact(&ask, 1)) connection.Write(reply);
    });
    auto stream = std::shared_ptr<engine::net::TcpStream>(
        engine::net::TcpStream::Connect("127.0.0.1", server.Port(), 5000ms));
    // Limits how long a read may block, so that a case which goes wrong fails instead of hanging
    // the run.
    stream->SetTimeouts(10000ms, 10000ms);
    stream->Write("?", 1);
    engine::net::BinaryReader reader(stream);
    switch (c.outcome) {
      case FrameCase::Package: {
        auto package = PackageCodec::ReadFrame(reader);
        ASSERT_TRUE(package.has_value());
        EXPECT_EQ(package->PackageType, PackageType::Success);
        break;
      }
      // A stream that ends before a frame begins gives an empty result rather than an exception;
      // an end inside a frame throws.
      case FrameCase::Nothing: EXPECT_FALSE(PackageCodec::ReadFrame(reader).has_value()); break;
      case FrameCase::CutStream: EXPECT_THROW(PackageCodec::ReadFrame(reader), engine::net::SocketError); break;
      case FrameCase::NotAPackage: EXPECT_THROW(PackageCodec::ReadFrame(reader), ProtocolException); break;
    }
  }
}

TEST(ReplyValuesTest, IntegersAndRecordsReadAlikeInTheirTwoForms) {
  app::PackedGameStateData packed;
  packed.UserId = "u";
  packed.Bytes = {9, 8, 7};
  packed.Timestamp = 42;
  Package reply;
  reply.PackageType = PackageType::Success;
  // The checks below go by position: 0 and 1 are the same integer as number and text, 2 and 3 the
  // same record as document and JSON text, 4 is text that is no number, 5 is null.
  reply.Data = {Json(std::int32_t{1234}), Json("1234"), ToWireValue(packed),
                Json(app::JsonUtils::GetJsonString(packed)), Json("12x"), Json(nullptr)};
  // The record's own wire form: members in declaration order, the bytes as BSON binary.
  EXPECT_EQ(reply.Data[2].dump(), R"({"Bytes":{"bytes":[9,8,7],"subtype":0},"Timestamp":42,"UserId":"u"})");

  EXPECT_EQ(ReplyInteger(reply, 0), 1234);
  EXPECT_EQ(ReplyInteger(reply, 1), 1234);
  // The whole text has to be a number: "12x" gives nothing rather than 12.
  EXPECT_EQ(ReplyInteger(reply, 4), std::nullopt);
  // Index 9 lies past the six values and yields nothing instead of failing.
  EXPECT_EQ(ReplyInteger(reply, 9), std::nullopt);
  for (std::size_t index : {2u, 3u}) {
    auto record = ReplyRecord<app::PackedGameStateData>(reply, index);
    ASSERT_TRUE(record.has_value()) << index;
    EXPECT_EQ(record->UserId, "u");
    EXPECT_EQ(record->Bytes, packed.Bytes);
    EXPECT_EQ(record->Timestamp, 42);
  }
  std::string error;
  // A null can't be read as a record; the optional third argument then receives a reason.
  EXPECT_FALSE(ReplyRecord<app::PackedGameStateData>(reply, 5, &error).has_value());
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace online
