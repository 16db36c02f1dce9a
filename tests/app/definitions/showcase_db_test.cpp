/*
 * Parses small showcase texts and checks that Wares() builds its map of ids to quantities at each
 * call, so a repeated ware id passes the parsing and only throws when the wares are read.
 */
#include "app/definitions/showcase_db.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"

namespace app {
namespace {

TEST(ShowcaseDBTest, EveryReadOfTheWaresIsANewMap) {
  auto db = JsonUtils::GetObjectFromJson<ShowcaseDB>(
      R"({"_showcases": [{"ID": "main",
                          "_wares": [{"ID": "battery", "Quantity": 4}, {"ID": "bait", "Quantity": 2}]}]})");
  ASSERT_TRUE(db.has_value());
  const ShowcaseDefinition& main = db->Showcases().at(0);
  auto first = main.Wares();
  auto second = main.Wares();
  // Writing 0 here must reach neither the second map nor the definition, which both still give 4
  // for the battery.
  first.at("battery") = 0;
  EXPECT_EQ(second.at("battery"), 4);
  EXPECT_EQ(main.Wares(), second);
  EXPECT_EQ(second.size(), 2u);
}

TEST(ShowcaseDBTest, AWareListedTwiceIsADesignError) {
  auto db = JsonUtils::GetObjectFromJson<ShowcaseDB>(
      R"({"_showcases": [{"ID": "main", "_wares": [{"ID": "bait", "Quantity": 4}, {"ID": "bait", "Quantity": 2}]}]})");
  ASSERT_TRUE(db.has_value());
  EXPECT_THROW(db->Showcases().at(0).Wares(), std::invalid_argument);
}

}  // namespace
}  // namespace app
