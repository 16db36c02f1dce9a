/*
 * Fills the unlock and upgrade lists in code, then checks that a hit gives the matching record
 * without logging, while a miss gives null and logs one error.
 */
#include "app/definitions/unlocks_db.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

TEST(UnlocksDBTest, LookupsByIdAndTheirMisses) {
  UnlocksDB db;
  LocationUnlockDefinition city, park;
  city.Name = "City";
  city.ID = UnlockID::UL_City;
  park.Name = "Park";
  park.ID = UnlockID::UL_City_ParkGate;
  db.LocationUnlocks = {city, park};
  LocationUpgradeDefinition attic;
  attic.ID = progress::LocationUpgradeID::UP_Attic_Attic;
  // The four empty levels are just a mark by which the found record is recognised below.
  attic.UpgradeLevels.resize(4);
  db.LocationUpgrades = {attic};

  // The capture starts before the hits so that their silence can be checked; the final list then
  // holds just the two misses, in the order of the calls.
  engine::LogCapture log;
  ASSERT_NE(db.GetLocationUnlockData(UnlockID::UL_City_ParkGate), nullptr);
  EXPECT_EQ(db.GetLocationUnlockData(UnlockID::UL_City_ParkGate)->Name, "Park");
  ASSERT_NE(db.GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_Attic), nullptr);
  EXPECT_EQ(db.GetLocationUpgradeData(progress::LocationUpgradeID::UP_Attic_Attic)->UpgradeLevels.size(), 4u);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(db.GetLocationUnlockData(UnlockID::UL_Forest), nullptr);
  EXPECT_EQ(db.GetLocationUpgradeData(progress::LocationUpgradeID::UP_Park_Scene), nullptr);
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"Can't find requested location unlock by id!",
                                                                     "Can't find requested location upgrade by id!"}));
}

}  // namespace
}  // namespace app
