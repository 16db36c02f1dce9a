// The attic's decoration slots over the game state's maps: the operations' preparing, checks and events,
// and what a save keeps of them.

#include "attic/attic_slots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/game_state.h"
#include "app/state/json_utils.h"
#include "attic/storage.h"
#include "engine/log.h"

namespace attic {
namespace {

using shops::DecorType;

// A collection of 2 frames over a state with a frame in slot 0 and a card in slot 1.
struct SlotsFixture {
  // The entries are written straight into the state, which raises nothing; slots sees them because
  // it works on these same maps through pointers.
  SlotsFixture() {
    state.SlotItems[DecorType::Frame][0] = "frame.one";
    state.SlotCollectiblesSet[DecorType::Frame][1] = "card_owl";
    slots.OnSlotsDataChanged() += [this] { ++changes; };
  }
  // A kind is prepared once both outer maps hold an entry for it, even an empty one.
  bool Prepared(DecorType type) const {
    return state.SlotItems.contains(type) && state.SlotCollectiblesSet.contains(type);
  }

  app::GameState state;
  SlotCounts counts{{DecorType::Frame, 2}};
  // Takes the addresses of state and counts, so both must be declared before it.
  AtticSlots slots{&state.SlotItems, &counts, &state.SlotCollectiblesSet};
  int changes = 0;
};

TEST(AtticSlotsTest, EachOperationPreparesChecksAndRaisesAsItShould) {
  // One operation on a fresh fixture. The prepares flag tells whether the call adds the kind's
  // maps, changes is the number of events raised, and after is an optional check of the resulting
  // state.
  struct Case {
    const char* what;
    std::function<void(AtticSlots&)> call;
    DecorType type;
    bool prepares;
    int changes;
    const char* error;
    std::function<bool(const app::GameState&)> after;
  };
  // Gives "-" for an empty slot. The at() on the kind cannot throw for frames, because the fixture
  // seeds them in both maps; the same goes for the card helper below.
  const auto frameItem = [](const app::GameState& s, int i) {
    const auto& m = s.SlotItems.at(DecorType::Frame);
    return m.contains(i) ? m.at(i) : std::string("-");
  };
  const auto frameCard = [](const app::GameState& s, int i) {
    const auto& m = s.SlotCollectiblesSet.at(DecorType::Frame);
    return m.contains(i) ? m.at(i) : std::string("-");
  };
  // Items and cards follow different rules here. An item is accepted at any index, such as 7 with
  // 2 slots, so the range check for items is left to the mediator; a card must be below the count.
  // Placing an item raises a change and setting a card does not, though clearing one does. A
  // refused card index still prepares the kind, while an empty id or name returns before that.
  const std::vector<Case> cases = {
      {"count read", [](AtticSlots& a) { EXPECT_EQ(a.GetSlotCountForType(DecorType::Vase), 0); }, DecorType::Vase,
       false, 0, nullptr, nullptr},
      {"count set", [](AtticSlots& a) { a.SetSlotCountForType(DecorType::Vase, 3); }, DecorType::Vase, true, 1,
       nullptr, nullptr},
      {"count lowered drops items, keeps cards", [](AtticSlots& a) { a.SetSlotCountForType(DecorType::Frame, 0); },
       DecorType::Frame, true, 1, nullptr,
       [&](const app::GameState& s) { return frameItem(s, 0) == "-" && frameCard(s, 1) == "card_owl"; }},
      {"empty storage id", [](AtticSlots& a) { a.SetStorageItemInSlot(DecorType::Vase, 0, ""); }, DecorType::Vase,
       false, 0, "string is null or empty in arg storageId SetStorageItemInSlot", nullptr},
      {"item placed without an index check", [](AtticSlots& a) { a.SetStorageItemInSlot(DecorType::Frame, 7, "x"); },
       DecorType::Frame, true, 1, nullptr, [&](const app::GameState& s) { return frameItem(s, 7) == "x"; }},
      {"item replaced", [](AtticSlots& a) { a.SetStorageItemInSlot(DecorType::Frame, 0, "frame.two"); },
       DecorType::Frame, true, 1, nullptr, [&](const app::GameState& s) { return frameItem(s, 0) == "frame.two"; }},
      {"remove item", [](AtticSlots& a) { a.RemoveItemFromSlot(DecorType::Frame, 0); }, DecorType::Frame, true, 1,
       nullptr, [&](const app::GameState& s) { return frameItem(s, 0) == "-"; }},
      {"remove card only", [](AtticSlots& a) { a.RemoveItemFromSlot(DecorType::Frame, 1); }, DecorType::Frame, true, 1,
       nullptr, [&](const app::GameState& s) { return frameCard(s, 1) == "-"; }},
      {"remove from an empty slot", [](AtticSlots& a) { a.RemoveItemFromSlot(DecorType::Vase, 0); }, DecorType::Vase,
       false, 0, nullptr, nullptr},
      {"card set raises nothing", [](AtticSlots& a) { a.SetCollectibleInSlot(DecorType::Frame, 0, "card_fox"); },
       DecorType::Frame, true, 0, nullptr, [&](const app::GameState& s) { return frameCard(s, 0) == "card_fox"; }},
      {"card at the count", [](AtticSlots& a) { a.SetCollectibleInSlot(DecorType::Frame, 2, "card_fox"); },
       DecorType::Frame, true, 0, "Slot index is wrong",
       [&](const app::GameState& s) { return frameCard(s, 2) == "-"; }},
      {"card on a kind without slots", [](AtticSlots& a) { a.SetCollectibleInSlot(DecorType::Vase, 0, "plant"); },
       DecorType::Vase, true, 0, "Slot index is wrong", nullptr},
      {"empty card name", [](AtticSlots& a) { a.SetCollectibleInSlot(DecorType::Vase, 0, ""); }, DecorType::Vase,
       false, 0, nullptr, nullptr},
      {"clear a card", [](AtticSlots& a) { a.ClearCollectibleForSlot(DecorType::Frame, 1); }, DecorType::Frame, true, 1,
       nullptr, [&](const app::GameState& s) { return frameCard(s, 1) == "-"; }},
      {"clear where none is", [](AtticSlots& a) { a.ClearCollectibleForSlot(DecorType::Vase, 0); }, DecorType::Vase,
       true, 0, nullptr, nullptr},
      {"is an item there", [](AtticSlots& a) {
         EXPECT_TRUE(a.IsSomeStorageItemInSlot(DecorType::Frame, 0));
         // Slot 1 holds a card, which does not count as a storage item.
         EXPECT_FALSE(a.IsSomeStorageItemInSlot(DecorType::Frame, 1));
         // Asking about an unprepared kind gives false and must leave it unprepared, which the
         // row's flag checks.
         EXPECT_FALSE(a.IsSomeStorageItemInSlot(DecorType::Vase, 0));
       }, DecorType::Vase, false, 0, nullptr, nullptr},
      {"items read", [](AtticSlots& a) { EXPECT_TRUE(a.GetItemsInSlotsByType(DecorType::Vase).empty()); },
       DecorType::Vase, true, 0, nullptr, nullptr},
      {"cards read", [](AtticSlots& a) { EXPECT_TRUE(a.GetCollectiblesInSlotsByType(DecorType::Chargable).empty()); },
       DecorType::Chargable, true, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    SlotsFixture f;
    c.call(f.slots);
    // Frames are prepared by the fixture itself, so the flag has meaning only for rows about other
    // kinds.
    EXPECT_EQ(f.Prepared(c.type), c.prepares || c.type == DecorType::Frame);
    EXPECT_EQ(f.changes, c.changes);
    if (c.error) {
      EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    if (c.after) {
      EXPECT_TRUE(c.after(f.state));
    }
  }
}

TEST(AtticSlotsTest, ALoweredCountDropsOnlyTheItemsBeyondItAndRaisingItAgainRestoresNothing) {
  SlotsFixture f;
  // Vases have a count of 0 at this point, yet all five items go in, because item placement has no
  // index check.
  for (int i = 0; i < 5; ++i) f.slots.SetStorageItemInSlot(DecorType::Vase, i, "vase." + std::to_string(i));
  f.slots.SetCollectibleInSlot(DecorType::Vase, 0, "never");  // no vase slots yet: refused
  f.slots.SetSlotCountForType(DecorType::Vase, 5);
  // With 5 slots index 4 is the last valid one, so this card is accepted.
  f.slots.SetCollectibleInSlot(DecorType::Vase, 4, "plant");
  f.changes = 0;
  // Items 2, 3 and 4 go and items 0 and 1 stay, with a single event for the whole call. The card
  // at index 4 is not touched.
  f.slots.SetSlotCountForType(DecorType::Vase, 2);
  EXPECT_EQ(f.changes, 1);
  // A reference to the live map, so the size check after the count is raised again sees the
  // current content without another read.
  const SlotMap& vases = f.slots.GetItemsInSlotsByType(DecorType::Vase);
  EXPECT_EQ(vases, (SlotMap{{0, "vase.0"}, {1, "vase.1"}}));
  EXPECT_EQ(f.slots.GetCollectiblesInSlotsByType(DecorType::Vase), (SlotMap{{4, "plant"}}));
  f.slots.SetSlotCountForType(DecorType::Vase, 5);
  EXPECT_EQ(vases.size(), 2u);
  // The collection's counts are its own: the table it was built from stays as designed.
  EXPECT_FALSE(f.counts.contains(DecorType::Vase));
}

TEST(AtticSlotsTest, AKindOnlyReadIsSavedWithTwoEmptyMapsAndTheStorageKeepsItsOrder) {
  app::GameState state;
  Storage storage(state.StorageItems);
  const SlotCounts counts{{DecorType::Frame, 2}};
  AtticSlots slots(&state.SlotItems, &counts, &state.SlotCollectiblesSet);
  std::vector<std::string> ids;
  // The list repeats vase_blue, so the order can be checked by the generated ids but not by the
  // item names.
  for (const char* item : {"vase_blue", "frame_oak", "vase_blue", "frame_pine"})
    ids.push_back(storage.AddItem(item, core::DateTime::ParseIso("2026-05-01T12:00:00Z").value(), true));
  slots.SetStorageItemInSlot(DecorType::Frame, 0, ids[1]);
  // Called for its side effect: reading a kind creates its empty entry in both maps, and those
  // entries are then saved.
  slots.GetItemsInSlotsByType(DecorType::Vase);

  app::GameState reloaded;
  std::string error;
  // Asserts rather than expects, because after a failed load the at() calls below could throw.
  ASSERT_TRUE(app::JsonUtils::LoadGameState(app::JsonUtils::GetJsonString(state), reloaded, &error)) << error;
  // A slot refers to its item by storage id, so the id must come through the round trip unchanged.
  EXPECT_EQ(reloaded.SlotItems.at(DecorType::Frame), (SlotMap{{0, ids[1]}}));
  EXPECT_TRUE(reloaded.SlotItems.at(DecorType::Vase).empty());
  EXPECT_TRUE(reloaded.SlotCollectiblesSet.at(DecorType::Vase).empty());
  std::vector<std::string> order;
  for (const auto& record : Storage(reloaded.StorageItems).StorageItems()) order.push_back(record->StorageId);
  // Compares sequences, so a save that kept the items but reordered them would fail.
  EXPECT_EQ(order, ids);
}

TEST(AtticSlotsTest, ACollectionWithoutItsDataSaysSoAndRefusesEveryPlacement) {
  engine::LogCapture log;
  app::GameState state;
  // With null counts the collection still works, with zero slots for each kind. The last argument
  // is appended to the error to tell which collection it was.
  AtticSlots slots(&state.SlotItems, nullptr, &state.SlotCollectiblesSet, " (level 7)");
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"introduced data is null in AtticSlots (level 7)"});
  EXPECT_EQ(slots.GetSlotCountForType(DecorType::Frame), 0);
  // Drops the construction error, so the next check sees only the refused card.
  log.Clear();
  // Index 0 is already out of range when the count is 0. The refusal still prepares the frame maps
  // in the state, which the last check relies on.
  slots.SetCollectibleInSlot(DecorType::Frame, 0, "card");
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Slot index is wrong"});

  AtticSlots unbound(nullptr, nullptr, nullptr);
  // Only cards are refused without counts; an item is not checked against them, so this placement
  // succeeds even with all three pointers null.
  unbound.SetStorageItemInSlot(DecorType::Frame, 0, "x");
  EXPECT_TRUE(unbound.IsSomeStorageItemInSlot(DecorType::Frame, 0));
  // The stand-in maps are its own: the state holds only what the first collection prepared.
  EXPECT_TRUE(state.SlotItems.at(DecorType::Frame).empty());
}

}  // namespace
}  // namespace attic
