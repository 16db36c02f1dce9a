/*
 * Checks that slot counts read from JSON become a map from level to decoration kind to count,
 * built once and refusing duplicates.
 */
#include "app/definitions/attic_slot_count_db.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"

namespace app {
namespace {

using shops::DecorType;

TEST(AtticSlotCountDBTest, TheMapIsBuiltOnceFromTheLevels) {
  auto db = JsonUtils::GetObjectFromJson<AtticSlotCountDB>(R"({"_slotCountsForLevels": [
      {"Level": 0, "CountsForTypes": [{"Type": 0, "SlotCount": 2}, {"Type": 1, "SlotCount": 1}]},
      {"Level": 1, "CountsForTypes": [{"Type": 0, "SlotCount": 3}]}]})");
  ASSERT_TRUE(db.has_value());
  const auto& counts = db->SlotCounts();
  // Compares addresses: a second call must return the same map and not an equal copy.
  EXPECT_EQ(&db->SlotCounts(), &counts);
  EXPECT_EQ(counts.at(0).at(DecorType::Vase), 1);
  EXPECT_EQ(counts.at(1).at(DecorType::Frame), 3);
  // A kind the level does not list has no entry at all, rather than a count of 0.
  EXPECT_FALSE(counts.at(1).contains(DecorType::Vase));
}

TEST(AtticSlotCountDBTest, ALevelOrAKindListedTwiceFailsTheBuild) {
  for (const char* text : {R"({"_slotCountsForLevels": [{"Level": 0, "CountsForTypes": []},
                                                         {"Level": 0, "CountsForTypes": []}]})",
                           R"({"_slotCountsForLevels": [{"Level": 0, "CountsForTypes": [
                                 {"Type": 1, "SlotCount": 2}, {"Type": 1, "SlotCount": 3}]}]})"}) {
    auto db = JsonUtils::GetObjectFromJson<AtticSlotCountDB>(text);
    // Reading succeeds; the duplicate shows only when the map is built.
    ASSERT_TRUE(db.has_value());
    EXPECT_THROW(db->SlotCounts(), std::invalid_argument);
    // Asked twice, because a failed build must not leave a half-filled map for the next call to
    // return.
    EXPECT_THROW(db->SlotCounts(), std::invalid_argument);
  }
}

}  // namespace
}  // namespace app
