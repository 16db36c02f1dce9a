// The standings and one player's standing from the fake game server: the replies' rows, the collected count
// when no row is there, the unavailable standings, malformed replies, and no server at all.

#include "progress/ratings_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/world.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/season_fixture.h"

namespace progress {
namespace {

using app::PackageType;
using engine::LogLevel;

// The manager is resolved from a container with the fake task manager behind it, and whatever its
// three events raise is copied into the vectors below. Tests can therefore check both what was
// raised and that nothing else was.
class RatingsManagerTest : public ::testing::Test {
 protected:
  RatingsManagerTest() {
    // The node has to carry the same name as the scene object registration, since the container
    // finds the task manager by it.
    tasks = world.CreateNode("TaskManager")->AddComponent<testing::FakeTaskManager>();
    container.RegisterSceneObject<online::ITaskManager>("TaskManager");
    container.RegisterSingleton<RatingsManager>();
    ratings = container.Resolve<RatingsManager>();
    ratings->StandingsRecieved += [this](const RatingsManager::Rows& rows) { standings.push_back(rows); };
    ratings->CollectedCountReceived += [this](std::int64_t count) { counts.push_back(count); };
    ratings->FriendInfoReceived += [this](const std::optional<app::UserRatingInfo>& row) { friends.push_back(row); };
  }
  // Hands the reply straight to the parser, past the task manager, so events are raised before the
  // call returns and no engine step is needed.
  void Answer(const char* fixture) {
    app::Package reply;
    reply.Data = testing::ReplyFixture("standings.json", fixture);
    ratings->ParseStandingsInfo(reply);
  }

  // Members are built in this order: the log first, so it captures what the engine says from its
  // start, and the engine before world, which is bound to it.
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  core::di::SceneObjectBuilder container;
  testing::FakeTaskManager* tasks = nullptr;
  std::shared_ptr<RatingsManager> ratings;
  std::vector<RatingsManager::Rows> standings;
  std::vector<std::int64_t> counts;
  std::vector<std::optional<app::UserRatingInfo>> friends;
};

TEST_F(RatingsManagerTest, TheStandingsRepliesGiveRowsOrTheCollectedCount) {
  Answer("nullRows");
  EXPECT_TRUE(standings.empty());
  EXPECT_EQ(counts, (std::vector<std::int64_t>{12}));
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>(3, "***** [RatingsManager] : GOT NULL")));

  counts.clear();
  log.Clear();
  Answer("rowsWithGap");
  ASSERT_EQ(standings.size(), 1u);
  ASSERT_EQ(standings[0].size(), 3u);
  EXPECT_TRUE(standings[0][0].has_value());
  EXPECT_FALSE(standings[0][1].has_value()) << "the empty row is kept in its place";
  EXPECT_EQ(standings[0][2]->UserId, "u3");
  // The manager passes the heroine's number on as it came; turning 2 into a name is the work of
  // RatingSeasonMediator::PostprocessData.
  EXPECT_EQ(standings[0][0]->GirlName, "2");
  EXPECT_TRUE(counts.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "***** [RatingsManager] : GOT UserId: u1 | Rank: 1 | Points: 120.50 | DisplayName: Player u1 "
                           "| League: Gold | VkId:  | Clothes: Olvane_Costume_Gold Hat: Olvane_Hat_Gold"));

  standings.clear();
  Answer("noRows");
  EXPECT_EQ(counts, (std::vector<std::int64_t>{7}));

  log.Clear();
  Answer("unavailable");
  // An unavailable reply still raises one event with an empty list, unlike a malformed one, so a
  // waiting listener learns the outcome.
  ASSERT_EQ(standings.size(), 1u);
  EXPECT_TRUE(standings[0].empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "***** [RatingsManager] : Standings not obtained."));
}

TEST_F(RatingsManagerTest, AMalformedStandingsReplyRaisesNothing) {
  struct Case {
    const char* label;
    std::vector<app::Json> data;
  };
  // A well-formed reply is a boolean flag, a row count that is neither negative nor above 1000,
  // that many rows as text or null, and the collected count. The last case has all four parts,
  // with one row and a count of 4, but its row breaks off in the middle of the JSON.
  const Case cases[] = {
      {"empty", {}},
      {"no flag", {"yes", 1, nullptr, 3}},
      {"a count beyond 1000", {true, 1001}},
      {"a negative count", {true, -1}},
      {"fewer rows than the count", {true, 3, nullptr}},
      {"no collected count", {true, 1, nullptr}},
      {"an unreadable row", {true, 1, "{\"UserId\":", 4}},
  };
  for (const Case& c : cases) {
    log.Clear();
    app::Package reply;
    reply.Data = c.data;
    ratings->ParseStandingsInfo(reply);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[RatingsManager] Malformed StandingsData reply: ")) << c.label;
  }
  EXPECT_TRUE(standings.empty());
  EXPECT_TRUE(counts.empty());
}

TEST_F(RatingsManagerTest, AFriendsStandingIsARowOrNone) {
  tasks->SetConnected(true);
  // Both replies are queued for the same package type and handed out in order: the first answers
  // vk42, the second vk43.
  tasks->Script(PackageType::FriendStanding, testing::ReplyFixture("standings.json", "friend"));
  tasks->Script(PackageType::FriendStanding, testing::ReplyFixture("standings.json", "friendNull"));
  EXPECT_TRUE(ratings->RequestUserRatingInfo("vk42"));
  ASSERT_EQ(tasks->requests.size(), 1u);
  EXPECT_EQ(tasks->requests[0].data, (std::vector<app::Json>{"vk42"}));
  engine.Step(0.1f);
  engine.Step(0.1f);
  ratings->RequestUserRatingInfo("vk43");
  engine.Step(0.1f);
  engine.Step(0.1f);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0]->League, "Bronze");
  EXPECT_FALSE(friends[1].has_value());
}

TEST_F(RatingsManagerTest, OfflineNothingIsAskedAndOneLinePerKindIsLogged) {
  EXPECT_FALSE(ratings->RequestStandings());
  // A repeated offline request is refused again but adds no second line: the notice is kept to one
  // per package type.
  EXPECT_FALSE(ratings->RequestStandings());
  EXPECT_FALSE(ratings->RequestUserRatingInfo("vk"));
  EXPECT_TRUE(tasks->requests.empty());
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{"[RatingsManager] Offline: StandingsData waits for the server",
                                      "[RatingsManager] Offline: FriendStanding waits for the server"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // The refusals leave nothing behind: once connected, the next request is sent and its reply
  // raises the count.
  tasks->SetConnected(true);
  tasks->Script(PackageType::StandingsData, testing::ReplyFixture("standings.json", "noRows"));
  EXPECT_TRUE(ratings->RequestStandings());
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{7}));
}

}  // namespace
}  // namespace progress
