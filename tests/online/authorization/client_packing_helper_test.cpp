/*
 * Packs game states and plain strings into a one-entry zip archive and checks both the way back
 * and the raw header bytes. Small helpers read and write little-endian fields at fixed offsets of
 * the zip local header, so the tests can compare sizes, dates and CRC or damage one field at a
 * time. The fixture fixes the device clock, since the header carries the local time of packing.
 */
#include "online/authorization/client_packing_helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/state/json_utils.h"
#include "app/state/late_game_state.h"
#include "app/state/tree_without_type_names.h"
#include "core/date_time.h"

namespace online {
namespace {

// Lowest byte first, as zip stores numbers: the bytes 50 4b 03 04 read as 0x04034b50. The top byte
// is widened to unsigned before the shift, because shifting an int by 24 could reach its sign bit.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Overwrites four bytes in place, lowest first; the vector must already reach at + 4.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class ClientPackingHelperTest : public ::testing::Test {
 protected:
  // Local time 2026-03-01 14:30:10 (UTC+2).
  core::ScopedDeviceClock clock{core::DateTime(2026, 3, 1, 12, 30, 10, 0, core::DateTimeKind::Utc),
                                core::TimeSpan::FromHours(2)};
};

TEST_F(ClientPackingHelperTest, PackedStateUnpacksToTheSameJsonAlsoWithTrailingZeros) {
  app::GameState state;
  state.CurrencyState.CurrencySoft = 321;
  const app::PackedGameStateData packed = ClientPackingHelper::Pack(state);
  EXPECT_EQ(packed.UserId, "");
  EXPECT_EQ(packed.Timestamp, 0);
  const std::string json = app::JsonUtils::GetJsonString(state);

  auto text = ClientPackingHelper::UnpackString(packed.Bytes);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, json);
  std::vector<std::uint8_t> padded = packed.Bytes;
  // With 300 zeros appended, the zip end record is no longer the last thing in the buffer, so the
  // reader has to find it further back.
  padded.resize(padded.size() + 300, 0);
  EXPECT_EQ(ClientPackingHelper::UnpackString(padded), json);

  // The read-back state equals the packed one.
  app::GameState back;
  ASSERT_TRUE(app::JsonUtils::FillFromJson(back, *text, app::JsonReadMode::Plain));
  EXPECT_EQ(back.CurrencyState.CurrencySoft, 321);
}

TEST_F(ClientPackingHelperTest, ASavesStoredTextPacksToTheSameStateWithoutItsTypeNames) {
  const app::GameState state = app::testing::LateGameState();
  const app::StoredText stored = app::JsonUtils::GetStoredText(state);
  // Without a type name in the stored text, the checks below for its removal would pass without
  // testing anything.
  ASSERT_FALSE(stored.typeNames.empty()) << "the fixture holds a record of a subclass";
  const app::PackedGameStateData packed = ClientPackingHelper::PackStored(stored);
  EXPECT_EQ(packed.UserId, "");
  EXPECT_EQ(packed.Timestamp, 0);

  const auto text = ClientPackingHelper::UnpackString(packed.Bytes);
  ASSERT_TRUE(text.has_value());
  // Parsed trees are compared, so the check is about content and not about the spelling of the
  // text.
  EXPECT_EQ(app::Json::parse(*text), app::testing::TreeWithoutTypeNames(app::Json::parse(stored.text)));
  EXPECT_EQ(text->find("\"$type\""), std::string::npos);
  // Offset 22 holds the unpacked size, which must count the text after the type names are gone.
  EXPECT_EQ(Get32(packed.Bytes, 22), text->size());
  // Packing the state itself gives the same archive; the text in pieces packs as the text in one.
  EXPECT_EQ(packed.Bytes, ClientPackingHelper::Pack(state).Bytes);
  EXPECT_EQ(packed.Bytes, ClientPackingHelper::PackString(*text));
  // Read as the server's copy is read, it is the state that was saved.
  app::GameState back;
  ASSERT_TRUE(app::JsonUtils::FillFromJson(back, *text, app::JsonReadMode::Plain));
  EXPECT_EQ(app::JsonUtils::GetJsonString(back), stored.text);
}

TEST_F(ClientPackingHelperTest, TheLocalHeaderNamesTheEntryAndCarriesItsSizesCrcAndLocalDate) {
  // The text is 508 bytes long (6 + 500 + 2), and its long run of one letter makes the smaller
  // packed size below certain.
  const std::string text = "{\"a\":\"" + std::string(500, 'x') + "\"}";
  const std::vector<std::uint8_t> bytes = ClientPackingHelper::PackString(text);
  EXPECT_EQ(Get32(bytes, 0), 0x04034b50u);
  // Bit 3 of the flags would mean that the sizes and the CRC follow the data instead of standing
  // in this header.
  EXPECT_EQ(Get16(bytes, 6) & 0x0008, 0) << "no data descriptor";
  EXPECT_EQ(Get16(bytes, 8), 8) << "deflate";
  // Zip times count seconds in steps of two, so 14:30:10 ends in 5. The hour is 14 and not 12
  // because the clock's two-hour offset is applied.
  EXPECT_EQ(Get16(bytes, 10), (14 << 11) | (30 << 5) | 5) << "local time";
  // Years count from 1980, so 2026 is stored as 46 above the month 3 and the day 1.
  EXPECT_EQ(Get16(bytes, 12), ((2026 - 1980) << 9) | (3 << 5) | 1);
  EXPECT_EQ(Get32(bytes, 22), text.size());
  EXPECT_LT(Get32(bytes, 18), text.size()) << "compressed";
  EXPECT_NE(Get32(bytes, 14), 0u);
  // The fixed part of a local header is 30 bytes long and the entry name follows it.
  EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 34), "data");
}

TEST_F(ClientPackingHelperTest, DamagedOrOversizedArchivesAreRefused) {
  const std::vector<std::uint8_t> good = ClientPackingHelper::PackString(std::string(2000, 'y'));
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // Each case spoils one thing in a sound archive. Offset 6 holds the flags, 14 the CRC and 22 the
  // unpacked size; flipping one CRC bit guarantees a mismatch, and the size 100 is below the 2000
  // bytes really held.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }},
      {"not a zip", [](auto& b) { b[0] = 'P'; b[1] = 'X'; }},
      {"declares more than the cap", [](auto& b) { Put32(b, 22, ClientPackingHelper::MaxUnpackedSize + 1); }},
      {"declares less than it holds", [](auto& b) { Put32(b, 22, 100); }},
      {"wrong crc", [](auto& b) { Put32(b, 14, Get32(b, 14) ^ 1u); }},
      {"cut short", [](auto& b) { b.resize(40); }},
      {"encrypted", [](auto& b) { b[6] |= 1; }},
  };
  for (const Case& c : cases) {
    // Damage is done to a fresh copy, so no case inherits the fault of the one before.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(ClientPackingHelper::UnpackString(bytes, &error).has_value()) << c.name;
    // A refusal must also give its reason through the optional second argument.
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST_F(ClientPackingHelperTest, UnpackKeepsTheServersIdAndTimestamp) {
  app::PackedGameStateData packed;
  packed.UserId = "server-id";
  packed.Timestamp = 1700;
  packed.Bytes = ClientPackingHelper::PackString("{}");
  auto data = ClientPackingHelper::Unpack(packed);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->UserId, "server-id");
  EXPECT_EQ(data->Timestamp, 1700);
  EXPECT_EQ(data->Data, "{}");
}

}  // namespace
}  // namespace online
