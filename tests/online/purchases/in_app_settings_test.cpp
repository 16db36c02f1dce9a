/*
 * Checks the purchase settings in two ways: the shipped asset is loaded and compared with the
 * store's catalogue, and small JSON texts show how definitions are built and how incomplete data
 * is refused. The shipped data is tested for consistency between its lists, not for particular ids
 * or prices, so editing the shop needs no change here as long as both resources agree.
 */
#include "online/purchases/in_app_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "online/purchases/purchase_fixture.h"

namespace online {
namespace {

using engine::LogLevel;

TEST(InAppSettingsTest, TheShippedSettingsLoadStrictlyAndEveryStoreIdIsUniqueAndSoldByTheStore) {
  engine::LogCapture log;
  // Points resource loading at the project's own assets. It must exist before the settings and the
  // catalogue are loaded.
  engine::ScopedResourceRoot root{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  const auto settings = app::DefinitionAsset::Load<InAppSettings>(InAppSettings::kAsset);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_FALSE(settings->ProductSettings().empty());
  EXPECT_FALSE(settings->EventOffers().empty());
  EXPECT_FALSE(settings->DiscountOffers().empty());
  EXPECT_GT(settings->DailyHardRewardAmount, 0) << "the daily hard chest would pay nothing";

  const auto catalog = engine::Resources::LoadJson(engine::Store::kCatalogResource);
  ASSERT_TRUE(catalog.has_value());
  std::set<std::string> sold;
  for (const auto& product : (*catalog)["products"]) sold.insert(product["id"].get<std::string>());

  // One set serves packs, event offers and discount offers, so an id shared between two lists is
  // caught as well as a repeat within one.
  std::set<std::string> ids;
  const auto check = [&](const std::string& id) {
    // insert reports false in second when the id is already present. These are EXPECT checks, so
    // one run lists every bad id.
    EXPECT_TRUE(ids.insert(id).second) << id << " is used twice";
    EXPECT_TRUE(sold.contains(id)) << id << " is not in the store's catalogue";
  };
  for (const auto& pack : settings->ProductSettings()) check(pack.StoreId);
  for (const auto& offer : settings->EventOffers()) check(offer.StoreId);
  for (const auto& offer : settings->DiscountOffers()) {
    check(offer.StoreId);
    const auto& packs = settings->ProductSettings();
    // A discount offer takes its currency amount from the pack named here, so the id has to belong
    // to an existing pack.
    EXPECT_TRUE(std::any_of(packs.begin(), packs.end(), [&](const auto& p) { return p.StoreId == offer.BankPackStoreId; }))
        << offer.StoreId << " gives the currency of an unknown pack";
  }
}

TEST(InAppSettingsTest, ProductDefinitionsAreOneConsumablePerPackInBankOrder) {
  const auto settings = app::DefinitionAsset::FromJson<InAppSettings>(testing::kSettingsJson, "test");
  ASSERT_NE(settings, nullptr);
  const auto& defs = settings->ProductDefinitions();
  // The test JSON also holds three offers. They are not part of this list, which has just the 2
  // packs.
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].Id, "pack.hard");
  EXPECT_EQ(defs[1].Id, "pack.soft");
  EXPECT_EQ(defs[0].ProductType, ProductType::Consumable);
  // A second call returns the very same list, so a reference taken earlier is not left pointing at
  // a temporary.
  EXPECT_EQ(&settings->ProductDefinitions(), &defs);
  EXPECT_EQ(settings->EventOffers()[0].ItemsReceivedIfBuy[0].OfferBonusType, ui::BonusType::Hard);
}

TEST(InAppSettingsTest, AnOfferWithoutAllItsMembersIsRefused) {
  engine::LogCapture log;
  const auto settings = app::DefinitionAsset::FromJson<InAppSettings>(
      R"({"_productDefinitions": [], "_discountOffer": [], "_eventOffer": [{"StoreId": "x"}],)"
      R"( "DailyHardRewardAmount": 5})", "broken");
  // One incomplete offer rejects the whole asset with a null result, even though the other members
  // are present, and it is reported by a single error.
  EXPECT_EQ(settings, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace online
