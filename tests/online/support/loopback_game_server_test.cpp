/*
 * Pins down, over real sockets, the loopback game server's behaviour that other online tests can
 * build on. One test drives it through TaskManager in an engine stepped by hand and compares raw
 * request frames; another checks only the static reply encoder; the rest talk through WireClient,
 * which sends a request and blocks for its reply. Saves, transfer codes, the clock and the
 * once-only reward live in the server between requests, so the order of sends within a test
 * matters. Each server is local to its test and takes a port chosen by the system, so nothing
 * carries over from one test to the next.
 */
#include "online/support/loopback_game_server.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/net/tcp_stream.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "online/authorization/client_packing_helper.h"
#include "online/support/step_until.h"
#include "online/support/wire_client.h"
#include "online/tasks/package_codec.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/task_manager.h"

namespace online::testing {
namespace {

using namespace std::chrono_literals;
using app::Json;
using app::Package;
using app::PackageType;

// Takes two-digit pairs with exactly one character between them: each step of 3 reads two digits
// and skips the separator. Literals split over several lines must therefore end each part but the
// last with a space, or every later pair shifts.
std::vector<std::uint8_t> Hex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  // The bound i + 1 lets the last pair count although no separator follows it.
  for (std::size_t i = 0; i + 1 < text.size(); i += 3)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  return bytes;
}

// Only the bytes are filled in; the timestamp is the server's to assign, as the replies 1 and 2 to
// the first two saves show.
Json Packed(const std::string& state) {
  app::PackedGameStateData packed;
  packed.Bytes = ClientPackingHelper::PackString(state);
  return ToWireValue(packed);
}

TEST(LoopbackGameServerTest, TheClientsRequestsArriveByteForByteAsTheProtocolWritesThem) {
  // Declared before the engine, so it is destroyed after it and outlives the client that is
  // connected to it.
  LoopbackGameServer server;
  engine::LogCapture log;
  core::ScopedDeviceClock clock{core::DateTime(2026, 3, 1, 12, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto* manager = engine.GetWorld().CreateNode("TaskManager")->AddComponent<TaskManager>();
  manager->SetServerAddress("127.0.0.1", server.Port());
  manager->ConnectToServer();
  // The first ping goes out with no user id known.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::Ping).size() == 1; }));
  // Set only after the ping has arrived, because the expected ping frame carries a null user id.
  manager->SetUserId("u1");
  manager->ExecuteAsyncTask(PackageType::UserAuthentication, {});
  manager->ExecuteAsyncTask(PackageType::SendRating, {Json(1.5)});
  // Waiting for the later request covers both: the server reads requests one at a time, so with
  // the tasks sent in the order queued, the authentication is already recorded when it is indexed
  // below.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Requests(PackageType::SendRating).size() == 1; }));

  // The leading length counts itself and the closing zero: 0x29 is 41 bytes. "Data" is an empty
  // array of 5 bytes, "UserId" is a null element (0A) and the type is the int32 9.
  EXPECT_EQ(server.Requests(PackageType::Ping)[0].raw,
            Hex("29 00 00 00 04 44 61 74 61 00 05 00 00 00 00 0A 55 73 65 72 49 64 00 10 50 61 63 6B 61 67 65 54 79 "
                "70 65 00 09 00 00 00 00"));
  // Seven bytes longer than the ping, 0x30 = 48: the id is now a string element (02) with a 4-byte
  // length of 3, which counts the zero after "u1".
  EXPECT_EQ(server.Requests(PackageType::UserAuthentication)[0].raw,
            Hex("30 00 00 00 04 44 61 74 61 00 05 00 00 00 00 02 55 73 65 72 49 64 00 03 00 00 00 75 31 00 10 50 61 "
                "63 6B 61 67 65 54 79 70 65 00 04 00 00 00 00"));
  // The rating adds one 11-byte element, so the array grows from 5 to 16 (0x10) and the frame from
  // 48 to 59 (0x3B). 1.5 travels as a little-endian double, ending in F8 3F.
  EXPECT_EQ(server.Requests(PackageType::SendRating)[0].raw,
            Hex("3B 00 00 00 04 44 61 74 61 00 10 00 00 00 01 30 00 00 00 00 00 00 00 F8 3F 00 02 55 73 65 72 49 64 "
                "00 03 00 00 00 75 31 00 10 50 61 63 6B 61 67 65 54 79 70 65 00 0F 00 00 00 00"));
  EXPECT_TRUE(server.Faults().empty());
}

TEST(LoopbackGameServerTest, RepliesCarryTextAndIntegersInTheirBsonKinds) {
  const auto text = LoopbackGameServer::Reply(PackageType::Success, {Json("1234")});
  const auto number = LoopbackGameServer::Reply(PackageType::Success, {Json(1234)});
  // An empty package with a null user id takes 41 bytes. The text element adds 12 (type, key "0",
  // length, "1234" and its zero), giving 53; the int32 element adds 7, giving 48.
  ASSERT_EQ(text.size(), 53u);
  ASSERT_EQ(number.size(), 48u);
  const auto textElement = Hex("02 30 00 05 00 00 00 31 32 33 34 00");
  // D2 04 is 0x04D2, which is 1234 with the low byte first.
  const auto numberElement = Hex("10 30 00 D2 04 00 00");
  EXPECT_NE(std::search(text.begin(), text.end(), textElement.begin(), textElement.end()), text.end());
  EXPECT_NE(std::search(number.begin(), number.end(), numberElement.begin(), numberElement.end()), number.end());
}

// One request of the exchange below and the reply it must get.
struct Step {
  // Names the step in the failure output, since all steps share the same two expectations.
  const char* what;
  PackageType type;
  // Empty for a request without a user id.
  std::string user;
  std::vector<Json> data;
  PackageType replyType;
  std::vector<Json> reply;
};

TEST(LoopbackGameServerTest, SavesAreKeptPerUserWithTheirTimestamps) {
  LoopbackGameServer server;
  WireClient client(server.Port());
  // The order is part of the test: the first save gets timestamp 1 and the second 2, and the
  // rejected archive must leave 2 in place for "known user" to read back.
  const std::vector<Step> steps = {
      {"ping needs no id", PackageType::Ping, "", {}, PackageType::Success, {}},
      {"no id", PackageType::UserAuthentication, "", {}, PackageType::Error, {Json("No user id")}},
      {"unknown user", PackageType::UserAuthentication, "a", {}, PackageType::Success, {Json(0)}},
      {"nothing to load", PackageType::LoadGameState, "a", {}, PackageType::Error, {Json("No saved game")}},
      {"no code without a save", PackageType::RequestTransferToken, "a", {}, PackageType::Error, {Json("No saved game")}},
      {"first save", PackageType::SaveGameState, "a", {Packed(R"({"n":1})")}, PackageType::Success, {Json(1)}},
      {"second save", PackageType::SaveGameState, "a", {Packed(R"({"n":2})")}, PackageType::Success, {Json(2)}},
      {"bad archive", PackageType::SaveGameState, "a", {Json::object({{"Bytes", Json::binary({1, 2, 3}, 0)},
                                                                      {"Timestamp", 0}, {"UserId", nullptr}})},
       PackageType::Error, {Json("Bad game state")}},
      {"known user", PackageType::UserAuthentication, "a", {}, PackageType::Success, {Json(2)}},
      {"another user", PackageType::UserAuthentication, "b", {}, PackageType::Success, {Json(0)}},
      {"not served", PackageType::GetSaveTimestamp, "a", {}, PackageType::Error, {Json("Unsupported")}},
      {"no season fixtures", PackageType::SeasonData, "a", {}, PackageType::Error, {Json("Unsupported")}},
      {"unknown type", static_cast<PackageType>(99), "a", {}, PackageType::Error, {Json("Unsupported")}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Package reply = client.Send(step.type, step.user, step.data);
    EXPECT_EQ(reply.PackageType, step.replyType);
    EXPECT_EQ(reply.Data, step.reply);
  }
  const Package load = client.Send(PackageType::LoadGameState, "a");
  ASSERT_EQ(load.PackageType, PackageType::Success);
  const auto packed = ReplyRecord<app::PackedGameStateData>(load, 0);
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->Timestamp, 2);
  EXPECT_EQ(packed->UserId, "a");
  EXPECT_EQ(ClientPackingHelper::UnpackString(packed->Bytes), R"({"n":2})") << "the bad archive changed nothing";
  // The expected reason is taken from the unpacker itself, fed the same three bytes, so the test
  // does not depend on its wording. The one-entry list also shows that the other error replies
  // above are not recorded as faults.
  std::string why;
  ClientPackingHelper::UnpackString(std::vector<std::uint8_t>{1, 2, 3}, &why);
  EXPECT_EQ(server.Faults(), std::vector<std::string>{"bad game state: " + why});
}

TEST(LoopbackGameServerTest, ATransferCodeIsSingleUseAndExpiresOnTheServersClock) {
  LoopbackGameServer server;
  server.StoreSave("owner", R"({"coins":777})", 9);
  WireClient client(server.Port());
  // The - 1 leaves out the array's terminating zero, which would otherwise count as an allowed
  // character.
  const std::set<char> alphabet(std::begin(LoopbackGameServer::kTokenAlphabet),
                                std::end(LoopbackGameServer::kTokenAlphabet) - 1);
  // A reply without text becomes an empty string and fails the length check instead of being
  // dereferenced.
  auto code = [&] {
    const Package reply = client.Send(PackageType::RequestTransferToken, "owner");
    const std::string text = ReplyText(reply, 0).value_or("");
    EXPECT_EQ(text.size(), 8u);
    for (char c : text) EXPECT_TRUE(alphabet.contains(c)) << text;
    return text;
  };
  const std::string first = code();
  // The failed attempt must not use up the code, as the same code is redeemed right after it.
  EXPECT_EQ(ReplyText(client.Send(PackageType::SendTransferToken, "other", {Json(first + " ")}), 0), "Token not found")
      << "compared exactly";
  const Package redeemed = client.Send(PackageType::SendTransferToken, "other", {Json(first)});
  ASSERT_EQ(redeemed.PackageType, PackageType::Success);
  const auto state = ReplyRecord<app::GameStateData>(redeemed, 0);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Data, R"({"coins":777})");
  EXPECT_EQ(state->Timestamp, 9);
  // The redeemed state still names its owner, not the user who sent the code.
  EXPECT_EQ(state->UserId, "owner");
  EXPECT_EQ(ReplyText(client.Send(PackageType::SendTransferToken, "other", {Json(first)}), 0), "Token not found");

  // The second code is made at clock 0 and expires at 600, the third at 599 and expires at 1199.
  // At clock 600 the second is refused, so a code is already dead at exactly its expiry, while the
  // third is one second old. "Token expired" rather than "Token not found" also shows that asking
  // for a new code does not discard the earlier one.
  const std::string second = code();
  server.AdvanceClock(LoopbackGameServer::kTokenLifetimeSeconds - 1);
  const std::string third = code();
  server.AdvanceClock(1);
  EXPECT_EQ(ReplyText(client.Send(PackageType::SendTransferToken, "other", {Json(second)}), 0), "Token expired");
  EXPECT_EQ(client.Send(PackageType::SendTransferToken, "other", {Json(third)}).PackageType, PackageType::Success);
}

TEST(LoopbackGameServerTest, ItsTextModesAndSeasonFixtures) {
  engine::TempFolder fixtures;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // server exists.
  std::ofstream(fixtures.Path() / "SeasonData.json") << R"([{"StartDay":5,"StartTime":"18:00:00","EndDay":0,"EndTime":"20:00:00","EntryLimit":20}])";
  std::ofstream(fixtures.Path() / "RewardRequest.json") << R"([20,{"CurrencyReward":{"Soft":5,"Hard":0}},null,null])";
  LoopbackGameServerOptions options;
  options.fixtures = fixtures.Path();
  options.timestampsAsText = true;
  options.recordsAsText = true;
  LoopbackGameServer server(options);
  server.StoreSave("a", R"({"n":1})", 4);
  WireClient client(server.Port());
  EXPECT_EQ(client.Send(PackageType::UserAuthentication, "a").Data, std::vector<Json>{Json("4")});
  const Package load = client.Send(PackageType::LoadGameState, "a");
  ASSERT_EQ(load.Data.size(), 1u);
  ASSERT_TRUE(load.Data[0].is_string()) << "a record as its JSON text";
  const auto packed = ReplyRecord<app::PackedGameStateData>(load, 0);
  ASSERT_TRUE(packed) << "\"Bytes\" as base64";
  EXPECT_EQ(ClientPackingHelper::UnpackString(packed->Bytes), R"({"n":1})");

  const Package season = client.Send(PackageType::SeasonData, "a");
  ASSERT_EQ(season.PackageType, PackageType::Success);
  EXPECT_EQ(season.Data[0]["EntryLimit"], 20);
  // Order matters here: this first request uses up the reward, and the next one gets null in its
  // place with the rest of the fixture unchanged.
  EXPECT_FALSE(client.Send(PackageType::RewardRequest, "a").Data[1].is_null()) << "the pending reward, once";
  EXPECT_EQ(client.Send(PackageType::RewardRequest, "a").Data,
            (std::vector<Json>{Json(20), Json(nullptr), Json(nullptr), Json(nullptr)}));
  // Answered although no fixture is written for it: 21 is one more than the 20 in the
  // RewardRequest fixture.
  EXPECT_EQ(client.Send(PackageType::RewardConfirm, "a").Data, std::vector<Json>{Json(21)});
  EXPECT_EQ(ReplyText(client.Send(PackageType::LeaguesData, "a"), 0), "Unsupported") << "no fixture for it";
}

TEST(LoopbackGameServerTest, ItChecksTheClientsFramesAsStrictlyAsTheClientChecksItsOwn) {
  LoopbackGameServer server;
  {
    WireClient client(server.Port());
    // The members of a package in another order.
    client.SendRaw(Json::to_bson(Json{{"PackageType", 9}, {"Data", Json::array()}, {"UserId", nullptr}}));
    // A wrong member order is answered with an error and leaves the connection open, which the
    // next raw send relies on.
    const auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->PackageType, PackageType::Error);
    // A length below the smallest document closes the connection.
    client.SendRaw({3, 0, 0, 0});
    // The four bytes are a little-endian length of 3, while the smallest BSON document takes 5
    // (length and closing zero).
    EXPECT_FALSE(client.Read()) << "closed without a reply";
  }
  EXPECT_EQ(server.Faults(), (std::vector<std::string>{"protocol: members are not Data, UserId, PackageType",
                                                       "bad frame: length 3"}));
  EXPECT_TRUE(server.Requests().empty()) << "a refused request is no request";
  WireClient again(server.Port());
  EXPECT_EQ(again.Send(PackageType::Ping, "").PackageType, PackageType::Success) << "the next connection is served";
  // The earlier client's two bad frames shared one connection, so this is only the second.
  EXPECT_EQ(server.Connections(), 2);
  // Called twice to hold Stop to being idempotent.
  server.Stop();
  server.Stop();
}

}  // namespace
}  // namespace online::testing
