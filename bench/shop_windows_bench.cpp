// What one sale costs the 2D shop window opened from the inventory (sell only) over 200 held stacks of a
// 5,000-item catalogue: the trade model's sale, the two refreshes it causes (the wallet's, the inventory's),
// each rebuilding the 200 cells, and the frame that destroys the old cells, lays out the grid and sizes its
// content. Beside it, on the same interface and in the same run, the inventory window's grid built over 200
// stacks of the same cards and its frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_inventory.h"
#include "bench/grown_catalogue.h"
#include "bench/inventory_window.h"
#include "bench/side_by_side.h"
#include "engine/log.h"
#include "tests/shops/windows/shop_2d_fixture.h"

namespace {

// At most one 33.3 ms frame on a phone 20 times slower than this machine.
constexpr double kSaleTargetMs = 33.3 / 20.0;
constexpr int kCatalogue = 5000;
constexpr int kHeldStacks = 200;
// Enough units that no stack runs out however many sales the run makes.
constexpr int kUnitsPerStack = 1000000;

struct SellOnlyShop : shops::testing::Shop2DFixture {
  std::vector<std::string> held;
  // The reference reads its own copy of the stacks, so a sale does not rebuild it too.
  std::shared_ptr<bench::BenchInventory> referenceStacks;
  std::optional<bench::InventoryWindow> inventoryWindow;
  std::int64_t complaints = 0;
  int sales = 0;

  SellOnlyShop() {
    auto groups = container.Resolve<app::CollectableGroupsDB>();
    auto items = container.Resolve<app::ItemDB>();
    referenceStacks = std::make_shared<bench::BenchInventory>(groups);
    for (const std::string& id : bench::GrowCatalogue(*items, *groups, kCatalogue))
      if (id.starts_with("fam_") && static_cast<int>(held.size()) < kHeldStacks) held.push_back(id);
    for (app::ILimitedItemCollection* stacks : {&Held(), &referenceStacks->Inventory()}) {
      stacks->Capacity(kHeldStacks + 50);
      for (const std::string& id : held) stacks->Add(id, kUnitsPerStack);
    }
    Start();
    Shop().ShowSellOnly();
    inventoryWindow.emplace(*provider, container.Resolve<app::AtlasHolder>(), items, groups, referenceStacks);
    Frame();
    complaints = Complaints();
  }
  ~SellOnlyShop() { inventoryWindow.reset(); }

  std::int64_t Complaints() const {
    return static_cast<std::int64_t>(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error));
  }
  bool Ready() {
    return static_cast<int>(held.size()) == kHeldStacks && Shop2DCells() == kHeldStacks &&
           inventoryWindow->Cards() == kHeldStacks;
  }
  int Shop2DCells() { return Shop().View() ? static_cast<int>(Shop().View()->Cells().size()) : 0; }

  // One unit of the next stack sold as the dialog's confirm hands it to the window, then the frame.
  int SellOne() {
    Shop().OnTransactionConfirmed(held[static_cast<std::size_t>(sales++ % kHeldStacks)], 1,
                                  shops::ShopTransactionType::Sell);
    Frame();
    return Shop2DCells();
  }
};

void BM_SellOnlyWindowFollowsOneSale(benchmark::State& state) {
  SellOnlyShop shop;
  if (!shop.Ready()) {
    state.SkipWithError("the sell-only window or the inventory grid was not built with every stack");
    return;
  }
  const std::int64_t complaintsBefore = shop.complaints;
  const int refreshesBefore = static_cast<int>(shop.hud->Take().size());
  bench::SideBySide(state, [&shop] { return shop.SellOne(); },
                    [&shop] {
                      shop.inventoryWindow->Build();
                      shop.Frame();
                      return shop.inventoryWindow->Cards();
                    });
  if (!shop.Ready()) state.SkipWithError("a sale left the window or the grid incomplete");
  const double sales = static_cast<double>(state.iterations());
  state.counters["target_ms"] = kSaleTargetMs;
  // Each sale refreshes twice (wallet, inventory), and each refresh updates the HUD's balances once.
  state.counters["refreshes_per_sale"] = static_cast<double>(shop.hud->Take().size()) / sales;
  state.counters["setup_refreshes"] = refreshesBefore;
  state.counters["setup_log_lines"] = static_cast<double>(complaintsBefore);
  state.counters["log_lines_per_sale"] = static_cast<double>(shop.Complaints() - complaintsBefore) / sales;
}
BENCHMARK(BM_SellOnlyWindowFollowsOneSale)->Unit(benchmark::kMicrosecond);

}  // namespace
