#include <benchmark/benchmark.h>

#include <string>

#include "app/items/item_db.h"

namespace {

constexpr int kItems = 2000;

// A catalogue of cards, wares and bonuses in the shipped mix: every item has an icon, most a price, the
// cards a star component and a group, the rest a decoration or a bonus.
std::string Catalogue() {
  const std::string module = ", Tavik.Game\"";
  auto type = [&](const char* cls) { return std::string("{\"$type\": \"Zerv.Tavik.Items.") + cls + module; };
  std::string text = "[";
  for (int i = 0; i < kItems; ++i) {
    const std::string id = "item_" + std::to_string(i);
    if (i > 0) text += ",";
    text += "{\"Id\": \"" + id + "\", \"Components\": [" + type("Inventoriable") + ", \"TextureName\": \"" + id + "\"}";
    switch (i % 4) {
      case 0:
        text += ',' + type("FamiliarComponent") + ", \"Star\": " + std::to_string(i % 4 + 1) + "}," +
                type("CollectableGroupComponent") + ", \"GroupId\": \"group_" + std::to_string(i / 4) + "\"}";
        break;
      case 1:
        text += ',' + type("PlantComponent") + ", \"Star\": 1}";
        break;
      case 2:
        text += ',' + type("DecorComponent") + ", \"DecorType\": 1}";
        break;
      default:
        text += ',' + type("BonusComponent") + ", \"TextureName\": \"b\", \"BonusName\": \"B\", \"BonusType\": 2}";
    }
    text += ',' + type("Tradable") + ", \"Price\": " + std::to_string(10 + i % 90) +
            ", \"CurrencyType\": 0, \"IsDonatable\": false, \"IsSellable\": true}]}";
  }
  return text + "]";
}

// Reading a 2,000-item catalogue text into typed items.
void BM_ItemCatalogueLoad(benchmark::State& state) {
  const std::string text = Catalogue();
  app::ItemDB db;
  for (auto _ : state) {
    db.LoadFromText(text);
    benchmark::DoNotOptimize(db.Items.data());
  }
  if (db.Items.size() != kItems) state.SkipWithError("the catalogue did not load whole");
  state.SetItemsProcessed(state.iterations() * kItems);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ItemCatalogueLoad)->Unit(benchmark::kMillisecond);

}  // namespace
