// The 2D shop window's showcase stock: saved on first use, cleaned, and never a copy.

#include "shops/showcase_model.h"

#include <gtest/gtest.h>

#include "trade_fixture.h"

namespace shops {
namespace {

using engine::LogLevel;
using testing::Lines;

// Follows a showcase's stock from the design definition into the saved state. The first GetWares
// for an ID looks in the state, falls back to the design, drops wares that cannot be sold and
// stores the rest; later calls return the stored map. Tests that need their own design call Design
// before that first look, since a saved showcase is no longer built from the definition.
class ShowcaseModelTest : public testing::TradeFixture {
 protected:
  ShowcaseModel& Showcases() { return *container.Resolve<ShowcaseModel>(); }
  void Design(const std::string& json) {
    // Swaps the definition on the model that already exists, so the next unsaved showcase is built
    // from this JSON.
    container.Resolve<ShowcaseModel>()->ShowcaseDB = app::DefinitionAsset::FromJson<app::ShowcaseDB>(json, "ShowcaseDB");
  }
};

TEST_F(ShowcaseModelTest, TheFirstLookSavesTheDesignStockAndLaterLooksReturnThatSameMap) {
  auto& first = Showcases().GetWares("showcase_main");
  ASSERT_EQ(State().ShowcaseStates.size(), 1u);
  // The returned reference is the saved map itself, so stock taken from it is taken from the game
  // state.
  EXPECT_EQ(&first, &State().ShowcaseStates[0]->Wares);
  // Copying into a vector makes the comparison cover iteration order too, which here is not
  // alphabetical: battery_small comes last.
  std::vector<std::pair<std::string, std::int32_t>> stock(first.begin(), first.end());
  EXPECT_EQ(stock, (std::vector<std::pair<std::string, std::int32_t>>{
                       {"fam_lampwick_1", 5}, {"fam_puddlejump_2", 3}, {"plant_dewclover_1", 10}, {"battery_small", 4}}));
  EXPECT_EQ(&Showcases().GetWares("showcase_main"), &first);
  EXPECT_EQ(State().ShowcaseStates.size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ShowcaseModelTest, WaresThatCannotBeSoldAreLoggedAndLeftOut) {
  Design(R"({"_showcases": [{"ID": "s", "_wares": [{"ID": "fam_lampwick_1", "Quantity": 0},
      {"ID": "ghost", "Quantity": 2}, {"ID": "bonus_gems", "Quantity": 1}, {"ID": "vase_blue", "Quantity": 2},
      {"ID": "ghost2", "Quantity": -1}]}]})");
  log.Clear();
  auto& wares = Showcases().GetWares("s");
  // The checks on one ware do not stop at the first failure: ghost2 is reported for its quantity
  // of -1 and again for being unknown.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't add ware with ID=fam_lampwick_1 to showcase because it's quantity is 0 or lesser!",
                   "Can't find item with ID=ghost", "Can't find ware with ID=ghost in items database!",
                   "Ware with ID=bonus_gems is not tradable!",
                   "Can't add ware with ID=ghost2 to showcase because it's quantity is 0 or lesser!",
                   "Can't find item with ID=ghost2", "Can't find ware with ID=ghost2 in items database!"}));
  ASSERT_EQ(wares.size(), 1u);
  EXPECT_EQ(wares.begin()->first, "vase_blue");
  EXPECT_EQ(State().ShowcaseStates[0]->Wares.size(), 1u);
}

TEST_F(ShowcaseModelTest, AShowcaseNobodyKnowsIsEmptyAndNotSaved) {
  for (const char* id : {"", "elsewhere"}) {
    log.Clear();
    EXPECT_TRUE(Showcases().GetWares(id).empty());
    EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find showcase with ID=" + std::string(id) + " in both state and DB!"}));
  }
  // Not saving matters: a stored empty showcase would later hide a design that does define the ID.
  EXPECT_TRUE(State().ShowcaseStates.empty());
}

TEST_F(ShowcaseModelTest, ADesignShowcaseListingAWareTwiceGivesNoStockAndSavesNothing) {
  Design(R"({"_showcases": [{"ID": "s", "_wares": [{"ID": "vase_blue", "Quantity": 1}, {"ID": "vase_blue", "Quantity": 2}]}]})");
  log.Clear();
  // A duplicate rejects the whole showcase; the quantities 1 and 2 are neither added up nor chosen
  // between.
  EXPECT_TRUE(Showcases().GetWares("s").empty());
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't read showcase with ID=s: Ware vase_blue is listed twice in showcase s"}));
  EXPECT_TRUE(State().ShowcaseStates.empty());
}

}  // namespace
}  // namespace shops
