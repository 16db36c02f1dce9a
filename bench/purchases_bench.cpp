// What opening the bank costs: BankMediator::Show over 16 packs (8 gem, 8 coin) with the store's prices
// known, which rebuilds both grids from the item templates, fills and prices every item and lends the
// currency panel, then the frame that lays the grids out (and the hide that closes it again). Beside it, in
// the same run, the same 16 items only copied from their template into a grid and laid out. Target: 1.6 ms
// (a twentieth of the 33.3 ms frame, under one frame on a phone 20 times slower).
// And what one queue check costs: OfferModel::AddOffer of an offer already in a 50-entry queue, beside a
// plain search of the queue for its id. Target: 20 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "bench/side_by_side.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/templates.h"
#include "engine/ui/grid_layout.h"
#include "online/bank/bank_mediator.h"
#include "online/offers/offer_model.h"
#include "online/purchases/bank_model.h"
#include "tests/online/offers/offer_fixture.h"
#include "ui/root_extension.h"

namespace {

constexpr int kPacksPerCurrency = 8;
constexpr int kQueue = 50;

std::string PurchasesBenchSettings() {
  std::string packs;
  for (int i = 0; i < 2 * kPacksPerCurrency; ++i) {
    const bool hard = i < kPacksPerCurrency;
    if (!packs.empty()) packs += ",";
    packs += R"({"StoreId": "bench.pack)" + std::to_string(i) + R"(", "CurrencyType": ")" +
             (hard ? "Hard" : "Soft") + R"(", "EfficientPosition": false, "PopularPosition": false, "CurrencyCount": )" +
             std::to_string(50 * (i + 1)) + R"(, "ItemIcon": "Bank_gempack1", "BackIcon": "Bank_Back_Hard",
              "AdditionalCurrencyFirstBuy": 50})";
  }
  return R"({"_productDefinitions": [)" + packs +
         R"(], "_discountOffer": [], "_eventOffer": [], "DailyHardRewardAmount": 0})";
}

struct BankBench : online::testing::OfferFixture {
  std::shared_ptr<online::BankMediator> bank;
  engine::Node* referenceGrid = nullptr;

  BankBench() {
    store->settings = app::DefinitionAsset::FromJson<online::InAppSettings>(PurchasesBenchSettings(), "bench");
    std::vector<online::PriceInfo> prices;
    for (const auto& pack : store->settings->ProductSettings())
      prices.push_back(online::testing::Price(pack.StoreId, 0.99f, "USD", "$0.99"));
    store->productPrices = prices;
    provider->Bank = app::NodeCacheLink("Prefabs/UI/Bank");
    auto bankModel = std::make_shared<online::BankModel>();
    bankModel->SaveController = save;
    bankModel->OnInjected();
    container.RegisterInstance(bankModel);
    ui::RegisterPanel<online::BankMediator, online::IBankMediator>(container, ui::GuiPanelID::Bank);
    Start();
    bank = container.Resolve<online::BankMediator>();
    referenceGrid = world.CreateNode("ReferenceGrid", Find(kSlots));
    referenceGrid->AddComponent<engine::ui::GridLayout>();
  }

  int OpenBank() {
    bank->Show();
    Frame();
    bank->Hide();
    return static_cast<int>(bank->View()->GemItems().size() + bank->View()->CoinItems().size());
  }
  int CopyItems() {
    ui::RootExtension::DestroyChildren(referenceGrid->GetTransform());
    const auto item = engine::AssetRef<engine::Template>("Prefabs/UI/BankItemHard").Get();
    for (int i = 0; i < 2 * kPacksPerCurrency; ++i) ui::RootExtension::AddChild(referenceGrid, *item)->SetActive(true);
    Frame();
    return referenceGrid->GetTransform().GetChildCount();
  }
};

void BM_BankShow(benchmark::State& state) {
  engine::ScopedReachability network(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  BankBench bench;
  bench::SideBySide(state, [&] { return bench.OpenBank(); }, [&] { return bench.CopyItems(); });
  state.counters["target_ms"] = 33.3 / 20.0;
  if (bench.OpenBank() != 2 * kPacksPerCurrency) state.SkipWithError("the bank did not show every pack");
}
BENCHMARK(BM_BankShow)->Unit(benchmark::kMillisecond);

void BM_OfferModelAddOffer(benchmark::State& state) {
  engine::LogCapture quiet;
  auto save = std::make_shared<app::testing::FakeSaveController>();
  auto clock = std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 6, 1, 12));
  for (int i = 0; i < kQueue; ++i) {
    auto entry = std::make_shared<online::OfferState>();
    entry->StoreId = i == 0 ? std::string(online::OfferModel::kStarterKitStoreId) : "bench.offer" + std::to_string(i);
    entry->Priority = (i * 7) % 11;
    entry->OfferStatus = online::OfferStatus::Complete;
    save->state.OffersQueue.push_back(entry);
  }
  online::OfferModel model;
  model.SaveController = save;
  model.CurrentTimeProvider = clock;
  model.OnInjected();
  const std::string id = "bench.offer" + std::to_string(kQueue / 2);
  bench::SideBySide(
      state,
      [&] {
        // A reactivation delay that never runs out: the queue stays as it is.
        model.AddOffer(id, 3, -1.f);
        return model.Queue().size();
      },
      [&] {
        const auto& queue = save->state.OffersQueue;
        for (std::size_t i = 0; i < queue.size(); ++i)
          if (queue[i]->StoreId == id) return i;
        return queue.size();
      });
  state.counters["target_ms"] = 0.020;
}
BENCHMARK(BM_OfferModelAddOffer);

}  // namespace
