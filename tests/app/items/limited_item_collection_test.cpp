/*
 * Pins down the stack limit of the limited item collections and the exact order of their events.
 * Journal subscribes to a collection and writes each event as a line of text, so one vector
 * comparison covers both which events ran and in what order. LimitedItemWithChargesCollection
 * announces the change before the element and refuses a new stack when full;
 * LimitedItemCollection, in the last test, does the reverse and adds anyway. Take empties the
 * journal, so a comparison covers just the calls since the previous one.
 */
#include "app/items/limited_item_collection.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

// The events of a limited collection and of its inner one, in one journal.
struct Journal {
  // The handlers hold this pointer, so a journal must not be copied or moved while the collection
  // can still raise events: the handlers would go on writing to the first object.
  explicit Journal(ILimitedItemCollection& c) {
    c.OnAddElement() +=
        [this](std::string id, std::int32_t q) { lines.push_back("add " + id + " " + std::to_string(q)); };
    c.OnCollectionChanged() += [this] { lines.push_back("changed"); };
    c.OnCapacityChanged() += [this] { lines.push_back("capacity"); };
  }
  // The prefix keeps inner events apart from outer ones, so the journal can show that the inner
  // removal runs before the outer change.
  void WatchInner(ItemCollection& inner) {
    inner.OnRemoveElement += [this](std::string id, std::int32_t q) {
      lines.push_back("inner remove " + id + " " + std::to_string(q));
    };
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

TEST(LimitedItemCollectionTest, CapacityLimitsStacksNotUnits) {
  LimitedItemWithChargesCollection bag(2, {"owl", "cat"}, {1, 1});
  EXPECT_TRUE(bag.CanAdd("owl"));
  EXPECT_TRUE(bag.CanAdd("cat"));
  EXPECT_FALSE(bag.CanAdd("fox"));
  // Both stacks are taken, but owl can still grow from 1 to 11, because a held id needs no new
  // stack.
  bag.Add("owl", 10);
  EXPECT_EQ(bag.GetQuantity("owl"), 11);

  // SpecialAdd passes the limit and leaves 3 stacks in a bag with a capacity of 2.
  bag.SpecialAdd("fox", 1);
  EXPECT_EQ(bag.StacksCount(), 3);
  EXPECT_GT(bag.StacksCount(), bag.Capacity());

  // Subscribed only after the setup calls, so an empty journal shows that the refused Add raised
  // no event.
  Journal journal(bag);
  engine::LogCapture log;
  bag.Add("bat", 1);
  EXPECT_FALSE(bag.Contains("bat"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "trying to add item in full collection"));
  EXPECT_TRUE(journal.lines.empty());
}

TEST(LimitedItemCollectionTest, TheLimitedCollectionAnnouncesTheChangeBeforeTheElement) {
  LimitedItemWithChargesCollection bag(4, {}, {});
  Journal journal(bag);
  bag.Add("owl", 2);
  bag.SpecialAdd("cat", 1);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"changed", "add owl 2", "changed", "add cat 1"}));

  // Nothing is added for a quantity of 0 or less, but both events still run when the id may be added.
  for (std::int32_t quantity : {0, -3}) {
    // The bag holds 2 of 4 stacks, so it is the quantity and not the limit that keeps fox out. A
    // listener can therefore receive 0 or -3 and must not take the event as proof of a new stack.
    bag.Add("fox", quantity);
    bag.SpecialAdd("fox", quantity);
    const std::string add = "add fox " + std::to_string(quantity);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"changed", add, "changed", add}));
  }
  EXPECT_FALSE(bag.Contains("fox"));
}

TEST(LimitedItemCollectionTest, RemoveAlwaysAnnouncesTheChange) {
  LimitedItemWithChargesCollection bag(4, {"owl"}, {2});
  Journal journal(bag);
  journal.WatchInner(bag.InternalItemCollection());
  engine::LogCapture log;

  // Removing 0 of an id that is not held still counts as an inner removal. Taking 3 of 2 owls
  // fails with one error and no inner event, and the quantity stays at 2, as the last removal
  // shows.
  bag.Remove("ghost", 0);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"inner remove ghost 0", "changed"}));
  bag.Remove("owl", 3);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"changed"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  bag.Remove("owl", 2);
  EXPECT_FALSE(bag.Contains("owl"));
  EXPECT_EQ(bag.StacksCount(), 0);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"inner remove owl 2", "changed"}));
}

TEST(LimitedItemCollectionTest, ANegativeCapacityIsIgnoredAndAnEqualOneAnnounced) {
  LimitedItemWithChargesCollection bag(16, {}, {});
  Journal journal(bag);
  bag.Capacity(-1);
  EXPECT_EQ(bag.Capacity(), 16);
  EXPECT_TRUE(journal.Take().empty());
  // Setting 16 again raises the event, so a listener can't assume that the value differs from the
  // last one.
  bag.Capacity(bag.Capacity());
  bag.Capacity(0);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"capacity", "capacity"}));
  EXPECT_EQ(bag.Capacity(), 0);
}

TEST(LimitedItemCollectionTest, HasRequirements) {
  LimitedItemWithChargesCollection bag(8, {"owl", "cat"}, {2, 1});
  const std::vector<std::string> none, two{"owl", "cat"}, owl{"owl"};
  const std::vector<std::int32_t> noCounts, counts{2, 1}, tooMany{2, 2}, one{1};
  struct Case {
    const char* name;
    const std::vector<std::string>* names;
    const std::vector<std::int32_t>* quantities;
    bool result;
    LogLevel level;
    const char* message;
  };
  // The bag holds 2 owls and 1 cat: counts {2, 1} is just met, and tooMany {2, 2} fails on the
  // cat. The cases hold pointers because either argument may be null. A case with no message must
  // log nothing at all.
  const Case cases[] = {
      {"held", &two, &counts, true, LogLevel::Info, nullptr},
      {"short of one", &two, &tooMany, false, LogLevel::Info, nullptr},
      {"null names", nullptr, &counts, false, LogLevel::Error, "HasRequirements() error, arg is null"},
      {"null quantities", &owl, nullptr, false, LogLevel::Error, "HasRequirements() error, arg is null"},
      {"unsync", &two, &one, false, LogLevel::Error, "HasRequirements() error, array args unsync"},
      {"empty", &none, &noCounts, true, LogLevel::Warning, "HasRequirements() warning, arg lenght is 0"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(bag.HasRequirements(c.names, c.quantities), c.result) << c.name;
    if (c.message) {
      EXPECT_TRUE(log.Contains(c.level, c.message)) << c.name;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.name;
    }
  }
}

TEST(LimitedItemCollectionTest, TheUnusedVariantUsesTheInnerOrderAndAddsEvenWhenFull) {
  LimitedItemCollection bag(1, {"owl"}, {1});
  Journal journal(bag);
  engine::LogCapture log;
  bag.Add("cat", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "trying to add item in full collection"));
  EXPECT_TRUE(bag.Contains("cat"));
  // The inner collection is not watched here, so the removal of fox shows up as a single changed
  // line.
  bag.SpecialAdd("fox", 2);
  bag.Remove("fox", 2);
  EXPECT_EQ(journal.Take(), (std::vector<std::string>{"add cat 1", "changed", "add fox 2", "changed", "changed"}));
}

}  // namespace
}  // namespace app
