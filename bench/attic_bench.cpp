// The decoration screen's storage list: the storage's record list, then the filters and the grouping the
// screen applies once per tap, beside one hand-written pass over the same map; and one received item with
// its id draw, beside a plain insert under a counted id.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/items/item_db.h"
#include "app/state/game_state.h"
#include "attic/ac_extension_methods.h"
#include "attic/attic_mediator.h"
#include "attic/attic_slots.h"
#include "attic/storage.h"
#include "engine/log.h"
#include "side_by_side.h"

namespace {

const core::DateTime kNow = *core::DateTime::ParseIso("2026-05-01T12:00:00Z");

// 2,000 records over 8 decorations (4 frames, 4 vases), every second one delivered, 5 frames placed.
struct AtticBench {
  AtticBench() {
    std::string catalogue = "[";
    for (int i = 0; i < 8; ++i) {
      catalogue += std::string(i ? "," : "") + R"({"Id": "decor_)" + std::to_string(i) +
                   R"(", "Components": [{"$type": "Zerv.Tavik.Items.DecorComponent, Tavik.Game", "DecorType": )" +
                   std::to_string(i % 2) + "}]}";
    }
    items.LoadFromText(catalogue + "]");
    for (int i = 0; i < 2000; ++i) {
      // Even records are due exactly at kNow, which the filters' <= accepts as delivered; odd ones
      // are due ten minutes later and stay hidden. The same parity picks the decoration's
      // DecorType, so the delivered records have type 0 and the pending ones type 1.
      const auto due = i % 2 ? kNow + core::TimeSpan::FromSeconds(600) : kNow;
      const std::string id = storage.AddItem("decor_" + std::to_string(i % 8), due, true);
      // Records 0, 8, 16, 24 and 32, all of decor_0, take slots 0 to 4, which fills the five Frame
      // slots given in counts.
      if (i % 2 == 0 && i % 8 == 0 && placed < 5) slots.SetStorageItemInSlot(shops::DecorType::Frame, placed++, id);
    }
  }

  engine::LogCapture quiet;
  app::ItemDB items;
  // Members are built in declaration order: storage and slots work on this state's maps, and slots
  // also points to counts, so both must stay above them.
  app::GameState state;
  attic::Storage storage{state.StorageItems};
  attic::SlotCounts counts{{shops::DecorType::Frame, 5}, {shops::DecorType::Vase, 4}};
  attic::AtticSlots slots{&state.SlotItems, &counts, &state.SlotCollectiblesSet};
  int placed = 0;
};

void BM_AtticStorageList(benchmark::State& state) {
  AtticBench b;
  const auto type = shops::DecorType::Frame;
  bench::SideBySide(
      state,
      [&] {
        // The screen's path in separate passes: filter by type, collect the placed ids, keep what
        // is delivered and not placed, then group into rows.
        auto ofType = attic::SortOutWrongDecorType(b.storage.StorageItems(), type, b.items);
        std::unordered_set<std::string> placedIds;
        for (const auto& [slot, id] : b.slots.GetItemsInSlotsByType(type)) placedIds.insert(id);
        attic::StorageItems shown;
        for (const auto& record : ofType)
          if (record->DeliverTime <= kNow && !placedIds.contains(record->StorageId)) shown.push_back(record);
        return attic::ConvertAndSort(shown, b.items);
      },
      [&] {
        std::unordered_set<std::string> placedIds;
        for (const auto& [slot, id] : b.state.SlotItems.at(type)) placedIds.insert(id);
        std::unordered_map<std::string, std::size_t> rowOf;
        std::vector<attic::AcStorageItemDefinition> rows;
        for (const auto& [id, record] : b.state.StorageItems) {
          // Tested before the item lookup, so the 1,000 pending and 5 placed records cost no
          // catalogue access.
          if (record->DeliverTime > kNow || placedIds.contains(id)) continue;
          const auto item = b.items.GetById(record->ItemId);
          const auto* decor = item->GetComponent<app::DecorComponent>();
          if (!decor || decor->DecorType != type) continue;
          // rows.size() is the index a new row would get: the first item maps to 0, the next new
          // one to 1. For an item already seen, the old index stays and added is false, so only
          // its storage id is appended.
          auto [it, added] = rowOf.try_emplace(record->ItemId, rows.size());
          if (added) rows.push_back({record->ItemId, {}, app::ItemExtensions::GetTextureName(*item)});
          rows[it->second].StorageIDs.push_back(id);
        }
        return rows;
      });
  // A fixed figure printed beside the timings, not a measurement; 0.17 ms reads as 170 in the
  // microsecond column.
  state.counters["target_ms"] = 0.17;
}
BENCHMARK(BM_AtticStorageList)->Unit(benchmark::kMicrosecond);

void BM_AtticReceiveItem(benchmark::State& state) {
  AtticBench b;
  attic::AtticMediator mediator;
  // These slots and this storage work on b's state, so items arrive among its 2,000 records. b is
  // declared before the mediator and therefore outlives it.
  mediator.SetAtticData(false, std::make_shared<attic::AtticSlots>(&b.state.SlotItems, &b.counts, &b.state.SlotCollectiblesSet),
                        std::make_shared<attic::Storage>(b.state.StorageItems));
  app::GameState plain;
  int counted = 0;
  bench::SideBySide(
      state, [&] { return mediator.ReceiveItemAfterBuy("decor_0", kNow, true); },
      [&] {
        auto record = std::make_shared<attic::CustStorageItem>();
        // The counter keeps each id new, so insert_or_assign adds a record on every call instead
        // of replacing one.
        record->StorageId = "id" + std::to_string(counted++);
        record->ItemId = "decor_0";
        record->DeliverTime = kNow;
        record->HasNewMark = true;
        plain.StorageItems.insert_or_assign(record->StorageId, record);
        return std::string(record->StorageId);
      });
  state.counters["target_us"] = 5.0;
}
BENCHMARK(BM_AtticReceiveItem)->Unit(benchmark::kMicrosecond);

}  // namespace
