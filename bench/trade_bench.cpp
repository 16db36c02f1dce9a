// One purchase of a card into a held stack and one sale of a unit through the trade model, over a catalogue of
// 5,000 items, an inventory of 200 stacks and three listeners on each event; the save is a counting stand-in
// (the save itself is measured by the game-state benchmark). A purchase and its sale run as a pair, so the
// wallet and the stack stay as they were.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/definitions/definition_asset.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"
#include "tests/app/fake_player_items_model.h"
#include "tests/app/fake_save_controller.h"

namespace {

std::string Catalogue(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += std::string(i ? "," : "") + R"({"Id": "card_)" + std::to_string(i) + R"(", "Components": [
      {"$type": "Zerv.Tavik.Items.FamiliarComponent, Tavik.Game", "Star": )" + std::to_string(1 + i % 4) + R"(},
      {"$type": "Zerv.Tavik.Items.Tradable, Tavik.Game", "Price": 20, "CurrencyType": 0, "IsDonatable": false,
       "IsSellable": true}]})";
  }
  return text + "]";
}

struct TradeWorld {
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::ItemDB> items = std::make_shared<app::ItemDB>();
  std::shared_ptr<app::CurrencyModel> wallet = std::make_shared<app::CurrencyModel>();
  std::shared_ptr<app::testing::FakePlayerItemsModel> inventory =
      std::make_shared<app::testing::FakePlayerItemsModel>(400);
  std::shared_ptr<shops::TradeHelper> helper = std::make_shared<shops::TradeHelper>();
  shops::TradeModel trade;
  int heard = 0;

  TradeWorld() {
    items->LoadFromText(Catalogue(5000));
    auto settings = app::DefinitionAsset::Load<app::ProjectSettingsDB>("Definitions/ProjectSettingsDB");
    wallet->SaveController = save;
    wallet->OnInjected();
    save->state.CurrencyState.CurrencySoft = 1000000;
    // 200 stacks, the bought card's among the last.
    for (int i = 0; i < 200; ++i) inventory->inventory.Add("card_" + std::to_string(i * 25), 3);
    helper->CurrencyModel = wallet;
    helper->ItemDB = items;
    helper->ProjectSettingsDB = settings;
    trade.CurrencyModel = wallet;
    trade.PlayerItemsModel = inventory;
    trade.ItemDB = items;
    trade.ProjectSettingsDB = settings;
    trade.TradeHelper = helper;
    trade.SaveController = save;
    for (int i = 0; i < 3; ++i) {
      trade.ItemBought() += [this](std::string, std::int32_t, std::int32_t, app::CurrencyType) { ++heard; };
      trade.ItemSold() += [this](std::string, std::int32_t, std::int32_t, app::CurrencyType) { ++heard; };
    }
  }
};

void BM_BuyACardIntoAStack(benchmark::State& state) {
  const auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  TradeWorld world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.trade.TryBuy("card_4975", 1, false, false, 0));
    state.PauseTiming();
    world.inventory->inventory.Remove("card_4975", 1);
    world.save->state.CurrencyState.CurrencySoft = 1000000;
    state.ResumeTiming();
  }
  state.counters["heard"] = world.heard;
  engine::Log::SetSink(sink);
}
BENCHMARK(BM_BuyACardIntoAStack);

void BM_SellOneUnit(benchmark::State& state) {
  const auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  TradeWorld world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.trade.TrySell("card_4975", 1));
    state.PauseTiming();
    world.inventory->inventory.Add("card_4975", 1);
    state.ResumeTiming();
  }
  state.counters["heard"] = world.heard;
  engine::Log::SetSink(sink);
}
BENCHMARK(BM_SellOneUnit);

// The reference in the same run: finding the item in the same catalogue, which both deals do first.
void BM_CatalogueLookUpAlone(benchmark::State& state) {
  const auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  TradeWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(world.items->GetById("card_4975"));
  engine::Log::SetSink(sink);
}
BENCHMARK(BM_CatalogueLookUpAlone);

}  // namespace
