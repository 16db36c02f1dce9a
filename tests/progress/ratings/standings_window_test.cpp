// The standings tab and the profile window over their packaged templates with the standings service on the
// fake server: the pages of each kind of reply, the heroine's number turned into her name and avatar, taps on
// rows, the profile's achievements and missing costume, repeated tab switches and no server at all.

#include "progress/ratings/rating_season_mediator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/scenes/cache_link_sync.h"
#include "core/enum_info.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "tests/progress/ratings/rating_windows_fixture.h"

namespace progress {
namespace {

using app::PackageType;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The constructor opens the season before any test body runs, so a test that needs it absent must
// change it itself. Tests of the tab start the interface, open the window, script a reply and then
// switch the tab on, because that switch sends the request.
class StandingsWindowTest : public ::testing::Test, protected testing::RatingWindowsFixture {
 protected:
  StandingsWindowTest() {
    seasons->Fixture();
    seasons->open = true;
  }
  // Name, points and rank of each row view, "-" for a cleared one.
  Strings Shown() {
    Strings rows;
    for (const auto& row : Table()._ratingInfos) {
      const std::string name = row->_userId->GetText();
      rows.push_back(name.empty() ? "-" : name + " " + row->_score->GetText() + " #" + row->_rank->GetText());
    }
    return rows;
  }
  engine::ui::Texture* AvatarOf(int row) { return Table()._ratingInfos[static_cast<std::size_t>(row)]->_avatar->GetTexture(); }
  void Tap(int row) { Table()._ratingInfos[static_cast<std::size_t>(row)]->_button->onClick.Raise(); }
  std::string CollectMore() { return Table()._collectMoreText->GetText(); }
};

// One window lives through all four replies, so each pass also shows that the page left by the
// previous reply gets replaced. Switching the tab off at the end of a pass lets the next switch on
// send a new request, which gives four requests in total.
TEST_F(StandingsWindowTest, EachStandingsReplyShowsItsPage) {
  struct Case {
    const char* fixture;
    int page;
    const char* collectMore;
  };
  // Entry limit 20: 12 collected need 8 more, 7 collected 13 more.
  const Case cases[] = {{"rowsWithGap", RatingTable::TablePage, ""},
                        {"nullRows", RatingTable::CollectMorePage, "You have to collect 8 more entities to get into the standings"},
                        {"noRows", RatingTable::CollectMorePage, "You have to collect 13 more entities to get into the standings"},
                        {"unavailable", RatingTable::NoStandingsPage, ""}};
  StartInterface();
  Open();
  for (const Case& c : cases) {
    ScriptStandings(c.fixture);
    Standings(true);
    Frame();
    EXPECT_EQ(StandingsPage(), c.page) << c.fixture;
    if (c.page == RatingTable::CollectMorePage) EXPECT_EQ(CollectMore(), c.collectMore) << c.fixture;
    Standings(false);
  }
  EXPECT_EQ(tasks->CountOf(PackageType::StandingsData), 4u);
}

TEST_F(StandingsWindowTest, RowsFillTheirViewsWithTheHeroineNameAvatarAndLeagueIcon) {
  StartInterface();
  Open();
  ScriptStandings("rowsWithGap");
  Standings(true);
  Frame();
  // The expectation starts with ten cleared views and fills positions 0 and 2. The third row must
  // stay in the third view: closing the gap would move Tirelle to position 1.
  Strings expected(10, "-");
  expected[0] = "Olvane 120.50 #1";
  expected[2] = "Tirelle 80.25 #3";
  EXPECT_EQ(Shown(), expected) << "three rows on ten views, the middle one empty";
  EXPECT_EQ(AvatarOf(0), avatars->GetAvatar(world::CharacterType::Olvane).get());
  // A cleared view gets the default avatar and league icon, not a null picture. The inequality
  // below keeps the two avatar checks meaningful, since they would both pass if Olvane herself had
  // the default picture.
  EXPECT_EQ(AvatarOf(1), avatars->DefaultAvatar.Value().get());
  EXPECT_NE(AvatarOf(0), AvatarOf(1));
  EXPECT_EQ(Table()._ratingInfos[0]->_leagueIcon->GetSprite()->GetName(), "league_gold");
  EXPECT_EQ(Table()._ratingInfos[1]->_leagueIcon->GetSprite()->GetName(), "league_default");
  ASSERT_TRUE(Season().StandingsData()[0]);
  EXPECT_EQ(Season().StandingsData()[0]->DisplayName, "Olvane");
}

// The whole text must be a number that belongs to a heroine: "2" and "0" qualify, while "9" and
// "-1" name nobody and "2b" is not a number. A text that is already a name is left alone, and then
// the player's own display name is kept as well.
TEST_F(StandingsWindowTest, TheHeroineNumberBecomesHerNameOnlyWhenItNamesOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "Olvane"}, {"0", "Tirelle"}, {"9", "9"}, {"-1", "-1"}, {"Olvane", "Olvane"}, {"2b", "2b"}, {"", ""}};
  RatingSeasonMediator::Rows rows;
  for (const auto& [given, expected] : cases) {
    app::UserRatingInfo row;
    row.GirlName = given;
    row.DisplayName = "player";
    rows.emplace_back(row);
  }
  rows.emplace_back(std::nullopt);
  RatingSeasonMediator::PostprocessData(rows);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(rows[i]->GirlName, cases[i].second) << cases[i].first;
    // A change of GirlName is what carries over to DisplayName. For "2" the texts differ, so
    // "Olvane" is expected in both; for "Olvane" they match, so DisplayName must still be
    // "player".
    const bool renamed = std::string(cases[i].first) != cases[i].second;
    EXPECT_EQ(rows[i]->DisplayName, renamed ? cases[i].second : "player") << cases[i].first;
  }
  EXPECT_FALSE(rows.back());
}

TEST_F(StandingsWindowTest, ARowOpensTheProfileAndAnEmptyOrUnknownRowDoesNothing) {
  StartInterface();
  Open();
  ScriptStandings("rowsWithGap");
  Standings(true);
  Frame();
  // Index 1 is the gap inside the reply, while 5 lies past its three rows, so both kinds of empty
  // view are tapped.
  for (int empty : {1, 5}) {
    Tap(empty);
    Frame();
    EXPECT_FALSE(IsActive(kProfile)) << empty;
  }
  Season().OnStandingsClicked(-1, {});
  Season().OnStandingsClicked(99, {});
  EXPECT_FALSE(IsActive(kProfile));
  Tap(0);
  Frame();
  ASSERT_TRUE(IsActive(kProfile));
  RatingProfileView& profile = ProfileView();
  EXPECT_EQ(profile._displayName->GetText(), "Olvane");
  EXPECT_EQ(profile._girlName->GetText(), "Olvane");
  EXPECT_EQ(profile._costumeName->GetText(), "Olvane_Costume_Gold");
  EXPECT_EQ(profile._ratingPoints->GetText(), "120.50");
  EXPECT_EQ(profile._rank->GetText(), "1");
  EXPECT_EQ(profile._avatar->GetTexture(), AvatarOf(0));
  EXPECT_EQ(profile._leagueIcon->GetSprite()->GetName(), "league_gold");
  // The wardrobe of this fixture has no costumes: the picture stays empty, with the error.
  EXPECT_EQ(Logged(LogLevel::Error, "Clothes Db doesn't contain data for UserRatingInfo"), 1u);
  EXPECT_EQ(profile._charImage->GetTexture(), nullptr);
  profile._faderButton->onClick.Raise();
  Frame();
  EXPECT_FALSE(IsActive(kProfile));
}

TEST_F(StandingsWindowTest, TheProfileShowsTheFirstAchievementsThatFitSkippingUnknownKeys) {
  StartInterface();
  app::UserRatingInfo row;
  row.League = "Nowhere";
  // The keys are taken in insertion order. "Photo" and "13" are skipped without using up an icon,
  // so UseMagic, CompleteLeague and SpendGold fill the three icons and nothing is left for
  // DoUnlock. Sorted keys would put CompleteLeague first and fail.
  for (const char* key : {"Photo", "UseMagic", "13", "CompleteLeague", "SpendGold", "DoUnlock"})
    row.RandomAchievements[key] = 1;
  Get<RatingProfileMediator>().Init(row, {});
  Strings icons;
  for (const auto& icon : ProfileView()._achievementIcons)
    icons.push_back(icon->GetNode().ActiveSelf() ? icon->GetSprite()->GetName() : "hidden");
  EXPECT_EQ(icons, (Strings{achievements->GetIcon(AchievementsTypes::UseMagic),
                            achievements->GetIcon(AchievementsTypes::CompleteLeague),
                            achievements->GetIcon(AchievementsTypes::SpendGold)}));
  EXPECT_EQ(ProfileView()._leagueIcon->GetSprite()->GetName(), "league_default");
  // The same view is filled again, so icons switched on by the first row must be hidden when the
  // next row has no achievements.
  row.RandomAchievements = {};
  Get<RatingProfileMediator>().Init(row, {});
  for (const auto& icon : ProfileView()._achievementIcons) EXPECT_FALSE(icon->GetNode().ActiveSelf());
}

TEST_F(StandingsWindowTest, SwitchingTheTabAgainSendsAnotherRequestButHoldsOneHandlerPerReply) {
  StartInterface();
  Open();
  tasks->ScriptSilence(PackageType::StandingsData);
  for (int i = 0; i < 2; ++i) {
    Standings(true);
    Standings(false);
  }
  EXPECT_EQ(tasks->CountOf(PackageType::StandingsData), 2u);
  auto& ratings = Get<RatingsManager>();
  // Two requests are out, yet a single handler waits on each event; a second one would handle the
  // same reply twice.
  EXPECT_EQ(ratings.StandingsRecieved.Count(), 1u);
  EXPECT_EQ(ratings.CollectedCountReceived.Count(), 1u);
  // The event is raised by hand because the server stays silent. The standings handler has to go
  // as well, or a later standings reply would still be acted on.
  ratings.CollectedCountReceived.Raise(3);
  EXPECT_EQ(ratings.StandingsRecieved.Count(), 0u) << "either reply ends the wait for both";
  EXPECT_EQ(ratings.CollectedCountReceived.Count(), 0u);
}

TEST_F(StandingsWindowTest, OfflineOrWithNoSeasonTheStandingsShowTheirNoStandingsPage) {
  StartInterface();
  Open();
  tasks->SetConnected(false);
  Standings(true);
  EXPECT_EQ(StandingsPage(), RatingTable::NoStandingsPage) << "at once, with nothing asked";
  EXPECT_EQ(tasks->CountOf(PackageType::StandingsData), 0u);
  EXPECT_EQ(Get<RatingsManager>().StandingsRecieved.Count(), 0u);
  Standings(false);
  tasks->SetConnected(true);
  // With a season this reply gives "8 more", from the limit of 20 less 12 collected. Without one
  // there is no limit to subtract from, so the count cannot be shown.
  seasons->season.reset();
  ScriptStandings("nullRows");
  Standings(true);
  Frame();
  EXPECT_EQ(StandingsPage(), RatingTable::NoStandingsPage) << "a collected count needs the season's entry limit";
}

TEST(RatingTableTest, TheCollectMoreTextCountsDownAndIsEmptyForANegativeCount) {
  struct Case {
    std::int64_t count, limit;
    const char* text;
  };
  // The number shown is limit minus count, not clamped: 20 - 25 gives -5. The limit of 5000000000
  // does not fit in 32 bits, so narrowing it on the way would change the text. Coming last, the
  // negative count has to erase a text that is already there.
  const Case cases[] = {{13, 20, "You have to collect 7 more entities to get into the standings"},
                        {25, 20, "You have to collect -5 more entities to get into the standings"},
                        {0, 5000000000, "You have to collect 5000000000 more entities to get into the standings"},
                        {-1, 20, ""}};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::Node* node = engine.GetWorld().CreateNode<engine::ui::RectTransform>("Table");
  auto* table = node->AddComponent<RatingTable>();
  table->_collectMoreText = engine::Ref<engine::ui::Text>::FromThis(node->AddComponent<engine::ui::Text>());
  for (const Case& c : cases) {
    table->NotifyWithCollectedCount(c.count, c.limit);
    EXPECT_EQ(table->_collectMoreText->GetText(), c.text) << c.count;
  }
}

TEST(AvatarsDbTest, AHeroineByNameOrNumberGetsHerAvatarAnyOtherTextTheDefaultWithAWarning) {
  engine::LogCapture log;
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  auto db = app::DefinitionAsset::Load<AvatarsDb>("Definitions/AvatarsDB");
  ASSERT_NE(db, nullptr);
  const auto olvane = db->GetAvatar(world::CharacterType::Olvane);
  const auto fallback = db->DefaultAvatar.Value();
  ASSERT_NE(olvane, nullptr);
  ASSERT_NE(fallback, nullptr);
  // Each heroine has to have an avatar other than the default; otherwise a comparison with the
  // fallback further down could not tell a hit from a miss.
  for (auto heroine : core::EnumValues<world::CharacterType>()) {
    EXPECT_NE(db->GetAvatar(heroine), nullptr) << core::EnumName(heroine);
    EXPECT_NE(db->GetAvatar(heroine), fallback) << core::EnumName(heroine);
  }
  const std::pair<const char*, bool> cases[] = {{"Olvane", true}, {"2", true}, {"olvane", false}, {"9", false}, {"", false}};
  for (const auto& [text, found] : cases) {
    EXPECT_EQ(db->GetAvatar(std::string_view(text)), found ? olvane : fallback) << text;
    // The log is cleared at the end of each pass, so the count belongs to one text. The first pass
    // expects no warning at all, which also covers the load and the lookups above.
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, !found) << text;
    if (!found) {
      EXPECT_EQ(log.Messages(LogLevel::Warning).back(), std::string("COuldn't get avatar for character: ") + text);
    }
    log.Clear();
  }
  AvatarsDb partial;
  partial.DefaultAvatar = db->DefaultAvatar;
  auto idrel = partial.GetAvatar(world::CharacterType::Idrel);
  ASSERT_NE(idrel, nullptr);
  EXPECT_EQ(idrel->GetName(), fallback->GetName()) << "a heroine without an avatar";
  app::CacheLinkSync::ClearCache();
}

}  // namespace
}  // namespace progress
