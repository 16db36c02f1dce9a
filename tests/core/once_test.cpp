/*
 * Tests a wrapper that makes an event handler run once by having it unsubscribe itself. The caller
 * supplies a remover, and the wrapper passes it a pointer to itself on its first run. The wrapper
 * must be added to the event by the caller, and the remover has to do the actual removal.
 */
#include "core/once.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event.h"

namespace core {
namespace {

TEST(OnceTest, RunsForTheFirstRaiseOnly) {
  engine::Event<int> evt;
  std::vector<int> seen;
  // The null check matters because runs after the first pass a null pointer, as the next test
  // shows.
  auto wrapper = Once::Action<int>([&](const Once::Wrapper<int>* w) { if (w) evt -= *w; },
                                   [&](int v) { seen.push_back(v); });
  evt += wrapper;
  evt.Raise(1);
  evt.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_TRUE(evt.Empty());
}

TEST(OnceTest, AWrapperThatWasNotRemovedRunsAgainAndPassesNothingToTheRemover) {
  engine::Event<> evt;
  std::vector<bool> removerGotWrapper;
  int runs = 0;
  // This remover deliberately leaves the wrapper subscribed, so the second raise reaches the
  // handler again.
  auto wrapper = Once::Action<>([&](const Once::Wrapper<>* w) { removerGotWrapper.push_back(w != nullptr); },
                                [&] { ++runs; });
  evt += wrapper;
  evt.Raise();
  evt.Raise();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(removerGotWrapper, (std::vector<bool>{true, false}));
}

TEST(OnceTest, WorksWithSeveralArguments) {
  engine::Event<int, std::string, char> evt;
  std::string seen;
  auto wrapper = Once::Action<int, std::string, char>(
      [&](const Once::Wrapper<int, std::string, char>* w) { if (w) evt -= *w; },
      [&](int n, std::string s, char c) { seen = std::to_string(n) + s + c; });
  evt += wrapper;
  evt.Raise(1, "b", 'c');
  EXPECT_EQ(seen, "1bc");
  EXPECT_TRUE(evt.Empty());
}

TEST(OnceTest, AWrapperThatNeverRunsReleasesItsHandler) {
  auto sentinel = std::make_shared<int>(0);
  {
    engine::Event<> evt;
    auto wrapper = Once::Action<>([&](const Once::Wrapper<>* w) { if (w) evt -= *w; },
                                  [sentinel] { ++*sentinel; });
    evt += wrapper;
    EXPECT_GT(sentinel.use_count(), 1);
  }
  // Back to one owner once the event and wrapper are gone. A wrapper that owned itself would form
  // a cycle and keep the captured sentinel alive.
  EXPECT_EQ(sentinel.use_count(), 1);
}

}  // namespace
}  // namespace core
