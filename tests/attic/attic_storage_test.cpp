// The attic storage the shops deliver into: storage ids, the order of a hand-over, and the storage rows.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "attic/ac_extension_methods.h"
#include "attic/attic_mediator.h"
#include "attic/attic_slots.h"
#include "attic/storage.h"
#include "attic/storage_id.h"
#include "engine/log.h"

namespace attic {
namespace {

// Pins down three parts of the attic storage: how a storage id is spelled from bytes and redrawn
// on a clash, how the mediator hands a bought item to the storage, and how stored pieces become
// rows or are filtered by decor type. The id tests pass lambdas for the is-taken check and, where
// the outcome must be fixed, for the byte source. The mediator test lays real slots and storage
// over a fake save, so the result can be read from the save's state.
TEST(StorageIdTest, EachByteBecomesALetterOrADigitWithAPointAfterTheEighth) {
  struct Case {
    StorageIdBytes bytes;
    const char* id;
  };
  // A byte picks its character by its remainder modulo 36: 0 to 25 give a to z, 26 to 35 give 0 to
  // 9. So 36 wraps round to a, 255 leaves 3 and gives d, and 200 leaves 20 and gives u.
  for (const Case& c : {Case{{0, 1, 25, 26, 35, 36, 255, 61, 62, 71, 200}, "abz09adz.09u"},
                        Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "aaaaaaaa.aaa"}}) {
    EXPECT_EQ(StorageIdFromBytes(c.bytes), c.id);
  }
  const std::regex form("[a-z0-9]{8}\\.[a-z0-9]{3}");
  std::set<std::string> drawn;
  for (int i = 0; i < 50; ++i) {
    std::string id = NewStorageId([](const std::string&) { return false; });
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    drawn.insert(id);
  }
  EXPECT_EQ(drawn.size(), 50u);
}

TEST(StorageIdTest, AnIdTheStorageHoldsIsDrawnAgain) {
  int draws = 0;
  auto draw = [&](StorageIdBytes& bytes) {
    bytes.fill(0);
    // The counter rises after the comparison, so the first two draws give the taken id and the
    // third sets the last byte to 1, which ends the id in b.
    bytes[10] = static_cast<std::uint8_t>(draws++ < 2 ? 0 : 1);
  };
  EXPECT_EQ(NewStorageId([](const std::string& id) { return id == "aaaaaaaa.aaa"; }, draw), "aaaaaaaa.aab");
  EXPECT_EQ(draws, 3);
}

TEST(AtticMediatorTest, AReceivedItemIsAnnouncedBeforeItIsStoredWithItsDeliveryAndNewMark) {
  auto save = std::make_shared<app::testing::FakeSaveController>();
  AtticMediator mediator;
  const SlotCounts counts;
  mediator.SetAtticData(false, std::make_shared<AtticSlots>(&save->state.SlotItems, &counts, &save->state.SlotCollectiblesSet),
                        std::make_shared<Storage>(save->state.StorageItems));
  std::vector<std::size_t> seen;
  mediator.OnItemRecieved() += [&](std::string id) {
    EXPECT_EQ(id, "vase_blue");
    // The size is read while the event runs: 0 for the first item and 1 for the second, which
    // shows that listeners run before the new item is stored.
    seen.push_back(mediator.CurrentStorage().size());
  };
  const core::DateTime due = *core::DateTime::ParseIso("2026-05-01T10:01:30Z");
  const std::string first = mediator.ReceiveItemAfterBuy("vase_blue", due, false);
  const std::string second = mediator.ReceiveItemAfterBuy("vase_blue", due, true);
  EXPECT_NE(first, second);
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));
  const auto storage = mediator.CurrentStorage();
  ASSERT_EQ(storage.size(), 2u);
  EXPECT_EQ(storage[0]->StorageId, first);
  EXPECT_EQ(storage[1]->StorageId, second);
  for (const auto& item : storage) {
    EXPECT_EQ(item->ItemId, "vase_blue");
    EXPECT_EQ(item->DeliverTime, due);
    EXPECT_TRUE(item->HasNewMark);
  }
  // The save's map holds the very same object, so the item is in the save state at once, while
  // receiving it does not write the save.
  EXPECT_EQ(save->state.StorageItems.at(first).get(), storage[0].get());
  EXPECT_EQ(save->saves, 0);
}

TEST(AcExtensionMethodsTest, RowsGroupTheStoredPiecesOfAnItemInFirstSeenOrderAndKindsFilter) {
  engine::LogCapture log;
  app::ItemDB items;
  items.LoadFromText(R"([
    {"Id": "frame_a", "Components": [{"$type": "Zerv.Tavik.Items.DecorComponent, Tavik.Game", "DecorType": 0},
                                     {"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "tex_a"}]},
    {"Id": "vase_b", "Components": [{"$type": "Zerv.Tavik.Items.DecorComponent, Tavik.Game", "DecorType": 1}]},
    {"Id": "card", "Components": []}])");
  auto piece = [](const char* storageId, const char* itemId) {
    auto item = std::make_shared<CustStorageItem>();
    item->StorageId = storageId;
    item->ItemId = itemId;
    return item;
  };
  // The null entry must be passed over by both functions below. The pieces s1 and s3 share one
  // row, placed where vase_b is first seen.
  const StorageItems stored = {piece("s1", "vase_b"), piece("s2", "frame_a"), nullptr, piece("s3", "vase_b"),
                               piece("s4", "card"), piece("s5", "frame_a")};
  const auto rows = ConvertAndSort(stored, items);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ItemID, "vase_b");
  EXPECT_EQ(rows[0].StorageIDs, (std::vector<std::string>{"s1", "s3"}));
  EXPECT_EQ(rows[1].StorageIDs, (std::vector<std::string>{"s2", "s5"}));
  EXPECT_EQ(rows[1].TextureName, "tex_a");
  EXPECT_EQ(rows[2].ItemID, "card");

  const auto frames = SortOutWrongDecorType(stored, shops::DecorType::Frame, items);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->StorageId, "s2");
  EXPECT_EQ(frames[1]->StorageId, "s5");
  // The card has no decor component, so it gets a row above but matches neither type asked for
  // here.
  EXPECT_EQ(SortOutWrongDecorType(stored, shops::DecorType::Chargable, items).size(), 0u);
}

}  // namespace
}  // namespace attic
