// The attic storage over the game state's map: ids, records, changes and the order of the records.

#include "attic/storage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/state/game_state.h"
#include "engine/log.h"

namespace attic {
namespace {

// The literal has to stay a valid ISO time, because the parsed result is dereferenced at once. The
// adds all use this moment, and the changed delivery time is derived from it.
const core::DateTime kNoon = *core::DateTime::ParseIso("2026-05-01T12:00:00Z");

TEST(StorageTest, AddedRecordsGetDistinctIdsKeepTheItemAsPassedAndRaiseOnceEach) {
  app::GameState state;
  Storage storage(state.StorageItems);
  int changes = 0;
  storage.ItemsChanged() += [&] { ++changes; };
  EXPECT_TRUE(storage.StorageItems().empty());

  const std::string first = storage.AddItem("frame_oak", kNoon, false);
  EXPECT_EQ(changes, 1);
  const std::string second = storage.AddItem("frame_oak", kNoon, true);
  EXPECT_EQ(changes, 2);
  // An item name that nothing defines is stored like the others: the storage does not check names,
  // and the caller still gets a usable id.
  const std::string unknown = storage.AddItem("no_such_item", kNoon, true);

  // Eight characters, a dot and three more, from lower-case letters and digits.
  const std::regex form("^[a-z0-9]{8}\\.[a-z0-9]{3}$");
  for (const auto& id : {first, second, unknown}) EXPECT_TRUE(std::regex_match(id, form)) << id;
  EXPECT_NE(first, second);

  const auto items = storage.StorageItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->StorageId, first);
  EXPECT_FALSE(items[0]->HasNewMark);
  EXPECT_TRUE(items[1]->HasNewMark);
  EXPECT_EQ(items[2]->ItemId, "no_such_item");
  // The list holds the live records of the state's map.
  EXPECT_EQ(items[1].get(), state.StorageItems.at(second).get());
}

TEST(StorageTest, MarkAndDeliveryChangesRaiseEvenWhenUnchangedAndIgnoreUnknownIds) {
  app::GameState state;
  Storage storage(state.StorageItems);
  const std::string id = storage.AddItem("vase_blue", kNoon, true);
  int changes = 0;
  storage.ItemsChanged() += [&] { ++changes; };
  struct Case {
    const char* what;
    std::function<void()> call;
    int changes;
  };
  const core::DateTime later = kNoon + core::TimeSpan::FromSeconds(90);
  // The rows share one record and run in order: the second clears the mark that the first left
  // set, and the fifth moves the date, so the checks after the loop read the sum of all six.
  // Unknown ids must neither raise nor create a record.
  const std::vector<Case> cases = {
      {"unchanged mark", [&] { storage.SetMarkForItem(id, true); }, 1},
      {"mark cleared", [&] { storage.SetMarkForItem(id, false); }, 1},
      {"unknown mark", [&] { storage.SetMarkForItem("zzzzzzzz.zzz", true); }, 0},
      {"unchanged date", [&] { storage.SetDeliveryDateForItem(id, kNoon); }, 1},
      {"new date", [&] { storage.SetDeliveryDateForItem(id, later); }, 1},
      {"unknown date", [&] { storage.SetDeliveryDateForItem("", later); }, 0},
  };
  for (const Case& c : cases) {
    changes = 0;
    c.call();
    EXPECT_EQ(changes, c.changes) << c.what;
  }
  EXPECT_FALSE(state.StorageItems.at(id)->HasNewMark);
  EXPECT_EQ(state.StorageItems.at(id)->DeliverTime, later);
  EXPECT_EQ(state.StorageItems.size(), 1u);
}

TEST(StorageTest, AStorageThatFindsNoFreeIdAddsNothing) {
  engine::LogCapture log;
  app::GameState state;
  // A source that repeats itself makes each attempt produce the same id. The first add takes it;
  // the second finds it taken, gives up and returns an empty string, with one error and no event.
  Storage storage(state.StorageItems, [](StorageIdBytes& bytes) { bytes.fill(0); });
  int changes = 0;
  storage.ItemsChanged() += [&] { ++changes; };
  EXPECT_EQ(storage.AddItem("frame_oak", kNoon, true), "aaaaaaaa.aaa");
  EXPECT_EQ(storage.AddItem("frame_oak", kNoon, true), "");
  EXPECT_EQ(state.StorageItems.size(), 1u);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"[Attic] No free storage id"});
}

// The static flag flips on each call, so a failure with EINTR comes before each successful read. A
// request for 8 bytes is filled as 4, 2, 1 and 1; the last byte is given whole, since half of 1
// would be 0 and the caller would never finish.
ssize_t InterruptedOnceThenOnes(void* buffer, std::size_t length, unsigned int) {
  static bool interrupted = false;
  interrupted = !interrupted;
  if (interrupted) {
    errno = EINTR;
    return -1;
  }
  // Half of what was asked, so that the loop has to ask again.
  const std::size_t part = length > 1 ? length / 2 : length;
  std::memset(buffer, 1, part);
  return static_cast<ssize_t>(part);
}

// Unlike EINTR, this error does not go away on a retry, so the caller has to turn to its fallback.
ssize_t UnavailableSource(void*, std::size_t, unsigned int) {
  errno = ENOSYS;
  return -1;
}

TEST(StorageTest, TheStrongSourceRetriesInterruptionsAndFallsBackWithAnErrorOnFailure) {
  engine::LogCapture log;
  StorageIdBytes bytes{};
  SystemRandomBytes(bytes, InterruptedOnceThenOnes);
  EXPECT_EQ(StorageIdFromBytes(bytes), "bbbbbbbb.bbb");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  std::vector<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    // Clearing the buffer makes an untouched one visible: if the fallback wrote nothing, both ids
    // would come out the same and the comparison below would fail.
    bytes.fill(0);
    SystemRandomBytes(bytes, UnavailableSource);
    ids.push_back(StorageIdFromBytes(bytes));
  }
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[Attic] Strong random source failed"));
}

}  // namespace
}  // namespace attic
