/*
 * Exercises the plain item collection: adding, removing, the order of ids and the limits of
 * quantities. Changes go through Add and Remove, which raise an event for the element and then one
 * for the collection, and a journal records them as lines. Filling through the constructor follows
 * looser rules than Add.
 */
#include "app/items/item_collection.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

// The events of a plain collection, as "add id q", "remove id q" and "changed" lines.
struct PlainJournal {
  // The handlers hold this pointer and are not removed here, so the collection must not change
  // after the journal is destroyed.
  explicit PlainJournal(ItemCollection& c) {
    c.OnAddElement +=
        [this](std::string id, std::int32_t q) { lines.push_back("add " + id + " " + std::to_string(q)); };
    c.OnRemoveElement += [this](std::string id, std::int32_t q) {
      lines.push_back("remove " + id + " " + std::to_string(q));
    };
    c.OnCollectionChanged += [this] { lines.push_back("changed"); };
  }
  std::vector<std::string> lines;
};

TEST(ItemCollectionTest, AddRaisesTheElementEventBeforeTheChange) {
  ItemCollection items;
  PlainJournal journal(items);
  items.Add("owl", 2);
  items.Add("owl", 3);
  // Amounts of 0 and below are ignored: they create no entry and raise no event.
  items.Add("cat", 0);
  items.Add("cat", -1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"add owl 2", "changed", "add owl 3", "changed"}));
  EXPECT_EQ(items.GetQuantity("owl"), 5);
  EXPECT_FALSE(items.Contains("cat"));
}

TEST(ItemCollectionTest, CanRemove) {
  ItemCollection items({"owl"}, {3});
  struct Case {
    const char* id;
    std::int32_t quantity;
    bool allowed;
  };
  // An absent id is treated as a quantity of 0, so removing 0 of it is allowed and removing 1 is
  // not. A negative amount is refused even for an id that is held.
  for (const auto& c : {Case{"owl", -1, false}, Case{"owl", 0, true}, Case{"absent", 0, true}, Case{"owl", 3, true},
                        Case{"owl", 4, false}, Case{"absent", 1, false}}) {
    EXPECT_EQ(items.CanRemove(c.id, c.quantity), c.allowed) << c.id << " " << c.quantity;
  }
}

TEST(ItemCollectionTest, RemoveReducesOrDeletesAndRefusesTooMuch) {
  ItemCollection items({"owl", "cat"}, {3, 1});
  PlainJournal journal(items);
  items.Remove("owl", 2);
  EXPECT_EQ(items.GetQuantity("owl"), 1);
  items.Remove("cat", 1);
  EXPECT_FALSE(items.Contains("cat"));
  EXPECT_EQ(items.ItemCount(), 1);

  engine::LogCapture log;
  // Only 1 is left, so nothing is taken, not even the part that is there, and the journal gets no
  // line.
  items.Remove("owl", 5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "tried to remove element quatity that cant be removed: owl"));
  EXPECT_EQ(items.GetQuantity("owl"), 1);
  // Removing 0 is allowed for an absent id, so both events are raised although no entry changes.
  items.Remove("ghost", 0);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"remove owl 2", "changed", "remove cat 1", "changed",
                                                     "remove ghost 0", "changed"}));
}

TEST(ItemCollectionTest, IdsKeepInsertionOrderAndAReAddedIdGoesLast) {
  ItemCollection items({"a", "b", "c"}, {1, 1, 1});
  // Taking the last one deletes the entry and its place, so the next Add puts the id at the end.
  items.Remove("a", 1);
  items.Add("a", 4);
  items.Add("d", 1);
  EXPECT_EQ(items.GetInventoryIdsExist(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST(ItemCollectionTest, TheConstructorTakesTheQuantitiesAsGiven) {
  // Zero and negative quantities are stored. The second dup and its 7 are dropped, and the fifth
  // id has no fifth quantity, so three entries remain.
  ItemCollection items({"zero", "negative", "dup", "dup", "unpaired"}, {0, -2, 1, 7});
  EXPECT_TRUE(items.Contains("zero"));
  EXPECT_EQ(items.GetQuantity("negative"), -2);
  EXPECT_EQ(items.GetQuantity("dup"), 1);
  EXPECT_FALSE(items.Contains("unpaired"));
  EXPECT_EQ(items.ItemCount(), 3);
}

TEST(ItemCollectionTest, QuantitiesSaturateInsteadOfOverflowing) {
  // One below the maximum plus 5 would overflow by 4; the sum stops at the maximum and one error
  // is logged.
  ItemCollection items({"coin"}, {std::numeric_limits<std::int32_t>::max() - 1});
  engine::LogCapture log;
  items.Add("coin", 5);
  EXPECT_EQ(items.GetQuantity("coin"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace app
