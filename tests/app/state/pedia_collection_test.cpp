/*
 * Checks the encyclopedia's list of finds and the collections that look elements up by name, with
 * a device clock that moves when the test says so.
 */
#include "app/state/pedia_collection.h"

#include <gtest/gtest.h>

#include "app/state/state_collection.h"

namespace app {
namespace {

TEST(PediaCollectionTest, AddKeepsOnePairAndStampsDeviceLocalTime) {
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc),
                                core::TimeSpan::FromHours(3));
  PediaCollection pedia;
  pedia.Add("owl", 2);
  clock.Advance(core::TimeSpan::FromHours(1));
  // The same name and stars an hour later must neither add an entry nor restamp the first: it
  // stays at 10:00 UTC, shown as 13:00+03:00.
  pedia.Add("owl", 2);
  pedia.Add("owl", 4);
  ASSERT_EQ(pedia._list.size(), 2u);
  const CollectibleState& first = *pedia._list[0];
  EXPECT_EQ(first.CollectionState, CollectionState::Found);
  EXPECT_EQ(first.CaughtDateTime.ToIsoString(), "2024-05-01T13:00:00+03:00");
  EXPECT_EQ(pedia._list[1]->CaughtDateTime.ToIsoString(), "2024-05-01T14:00:00+03:00");
  EXPECT_TRUE(pedia.Contains("owl", 4));
  EXPECT_FALSE(pedia.Contains("Owl"));
  EXPECT_FALSE(pedia.Contains("owl", 3));
}

TEST(PediaCollectionTest, StarsByNameComeHighestFirst) {
  PediaCollection pedia;
  // Pushed straight into the list, because Add would drop the second entry with 3 stars.
  for (int stars : {1, 3, 2, 3}) {
    auto entry = std::make_shared<CollectibleState>("fern");
    entry->Stars = stars;
    pedia._list.push_back(entry);
  }
  pedia.Add("owl", 4);
  EXPECT_EQ(pedia.GetStarsByName("fern"), (std::vector<std::int32_t>{3, 3, 2, 1}));
  EXPECT_TRUE(pedia.GetStarsByName("moss").empty());
}

TEST(CollectibleStateTest, InitRangeElementStampsOnlyTheFirstFind) {
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  CollectibleState entry("owl");
  EXPECT_EQ(entry.CollectionState, CollectionState::NotFound);
  entry.InitRangeElement(2);
  clock.Advance(core::TimeSpan::FromMinutes(5));
  // A repeated find updates the stars but keeps the time of the first.
  entry.InitRangeElement(3);
  EXPECT_EQ(entry.Stars, 3);
  EXPECT_EQ(entry.CaughtDateTime.ToIsoString(), "2024-05-01T10:00:00+00:00");
}

TEST(StateCollectionTest, AutoCollectionCreatesAnAbsentElementOnce) {
  AutoCollection<CollectibleState> collection;
  auto created = collection.Get("owl");
  EXPECT_EQ(collection.Count(), 1u);
  EXPECT_EQ(created->Name, "owl");
  EXPECT_EQ(collection.Get("owl"), created);
  EXPECT_EQ(collection.Count(), 1u);
  // Through a const reference to the base, looking up an absent name gives null; Get on the
  // AutoCollection itself created the element.
  const StateCollection<CollectibleState>& plain = collection;
  EXPECT_EQ(plain.Get("fern"), nullptr);
  collection.Clear();
  EXPECT_EQ(collection.Count(), 0u);
}

}  // namespace
}  // namespace app
