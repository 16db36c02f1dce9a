// The season-quest commands: the generated collect quest, handing the cards in, the generated wait and the
// reward.

#include <gtest/gtest.h>

#include <numeric>

#include "scenarios/commands/add_waiting_quest_command.h"
#include "scenarios/commands/give_reward_command.h"
#include "scenarios/quest_script_fixture.h"

namespace scenarios::commands {
namespace {

using engine::LogLevel;
using progress::CollectibleParam;

// Follows a season quest through its generated steps: a collect quest drawn from the card groups,
// the hand-in of cards, a wait and a reward. The steps are tied together by one shared quest
// object, which is also the current season quest in the state, so the tests set its amount or
// reward index and read back what the commands wrote. The wait stores the day's counter there as
// the reward index, and the reward later picks its row by it. Draws are made repeatable by seeding
// the engine's random source.
class SeasonQuestCommandsTest : public testing::QuestScriptFixture {
 protected:
  // The quest member is initialised before this body runs, so the state receives a ready object.
  // Both then point to the same one, and a change through either is seen by the other.
  SeasonQuestCommandsTest() { State().SeasonQuestState.CurrentSeasonQuest = quest; }

  // Runs the generating command and reads the quest back by id. If the command adds nothing, the
  // result is that of an older "sq_a" quest when there is one, else an empty list, so an empty
  // answer alone does not tell success from failure.
  std::vector<std::shared_ptr<CollectibleParam>> Generate(std::int32_t targetsAmount) {
    quest->TargetsAmount = targetsAmount;
    EXPECT_EQ(Run(factory.AddQuestBySeasonQuestTemplate(quest, "sq_a", kGirls)), 1);
    auto made = Quest("sq_a");
    return made ? made->GetCollectibleParams() : std::vector<std::shared_ptr<CollectibleParam>>{};
  }
  // Copied from the first database row, so each test can change the amount and reward index
  // without touching the table.
  std::shared_ptr<SeasonQuest> quest = std::make_shared<SeasonQuest>(*seasonDb->AllSeasonQuests()[0].Quest);
};

TEST_F(SeasonQuestCommandsTest, TheCollectQuestAsksForExactlyTheTargetsAmountInAtMostThreeEntries) {
  // The seed is set once for the four amounts, so they continue one random sequence. That gives
  // 160 generated quests with varied draws, and the rules below must hold for each.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    engine.GetRandom().SetSeed(seed);
    for (std::int32_t amount : {1, 2, 5, 9}) {
      const auto targets = Generate(amount);
      ASSERT_FALSE(targets.empty());
      EXPECT_LE(targets.size(), 3u);
      // The split may vary but not the total: for 9, entries of 4, 3 and 2 are fine, and so is a
      // single entry of 9 when the same group comes up each time.
      EXPECT_EQ(std::accumulate(targets.begin(), targets.end(), 0,
                                [](int sum, const auto& t) { return sum + t->NeedToCollect; }),
                amount);
      for (const auto& target : targets) {
        // The forest's group is locked; the names are distinct (a group drawn twice is merged).
        EXPECT_TRUE(target->CollectItemName == "owl" || target->CollectItemName == "fern") << target->CollectItemName;
        // The count includes the target itself, so 1 means that no other entry has this name.
        EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                                [&](const auto& t) { return t->CollectItemName == target->CollectItemName; }),
                  1);
      }
      // A draw takes at least one item, so an amount of 1 is used up by the first draw.
      if (amount == 1) {
        EXPECT_EQ(targets[0]->NeedToCollect, 1);
      }
    }
  }
  EXPECT_EQ(Quest("sq_a")->GetQuestTitle(), "sq_a_title");
  EXPECT_EQ(Quest("sq_a")->GetQuestDescription(), "sq_a_description");
  EXPECT_EQ(Quest("sq_a")->GetInteractiveObjectID(), kGirls);
}

TEST_F(SeasonQuestCommandsTest, DrawsComeGroupThenCountAndTheThirdPickTakesTheRest) {
  // A third open group beside "owl" and "fern" gives the group draw three outcomes. It is
  // appended, so it has the last index.
  groups->CollectibleGroups.push_back(
      testing::Group("moth", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2", "owl_3", "owl_4"}));
  for (std::uint32_t seed : {2u, 7u, 11u}) {
    engine.GetRandom().SetSeed(seed);
    // A second generator with the same seed replays the draws the command will make. It must ask
    // for the same ranges in the same order, since one extra or missing draw shifts all the later
    // ones.
    engine::Random expected(seed);
    const std::vector<std::string> names = {"owl", "fern", "moth"};
    std::vector<std::pair<std::string, int>> picks;
    int remaining = 6;
    for (int k = 0; k < 3 && remaining >= 1; ++k) {
      // The order of the names is the order of the candidates, so the drawn number can serve as
      // the index. The upper bound is exclusive: 0 to 2.
      const std::string& name = names[static_cast<std::size_t>(expected.Range(0, 3))];
      // With 6 to share, the first pick takes 1 to 6. If it takes 2, the second takes 1 to 4; if
      // that takes 3, the third gets the remaining 1 without a draw.
      const int count = k == 2 ? remaining : expected.Range(1, remaining + 1);
      auto same = std::find_if(picks.begin(), picks.end(), [&](const auto& p) { return p.first == name; });
      // A repeated group adds to its first entry and keeps that position: owl 2, fern 3, owl 1
      // becomes owl 3, fern 3.
      if (same != picks.end())
        same->second += count;
      else
        picks.emplace_back(name, count);
      remaining -= count;
    }
    const auto targets = Generate(6);
    ASSERT_EQ(targets.size(), picks.size()) << seed;
    // Compared by index, so the order of the entries is part of the rule, not just the amounts.
    for (std::size_t i = 0; i < picks.size(); ++i) {
      EXPECT_EQ(targets[i]->CollectItemName, picks[i].first) << seed;
      EXPECT_EQ(targets[i]->NeedToCollect, picks[i].second) << seed;
    }
  }
}

TEST_F(SeasonQuestCommandsTest, TheCandidatesAreReachableAllDayGroupsThatListItems) {
  struct Case {
    const char* name;
    // Each callback spoils or alters one property of an otherwise acceptable group, so a rejected
    // case can be blamed on that property alone.
    std::function<void(app::CollectibleGroup&)> change;
    bool candidate;
  };
  const std::vector<Case> cases = {
      {"a familiar group", [](auto&) {}, true},
      {"a plant group", [](auto& g) { g.GroupType = app::CollectibleGroupType::Plants; }, true},
      {"both kinds", [](auto& g) { g.GroupType = static_cast<app::CollectibleGroupType>(3); }, false},
      {"a locked area", [](auto& g) { g.UnlockID = app::UnlockID::UL_Forest; }, false},
      {"a completed area", [](auto& g) { g.UnlockID = app::UnlockID::UL_City; }, true},
      {"mornings only", [](auto& g) { g.LightCycle = app::LightCycle::Morning; }, false},
      {"clear weather only", [](auto& g) { g.Weather = app::Weather::Clear; }, false},
      {"no items", [](auto& g) { g.ItemsId.clear(); }, false},
  };
  // Marks the city as completed in the state, which opens groups tied to it. The forest gets no
  // such record here and its group stays out.
  auto city = std::make_shared<progress::UnlocksState>();
  city->ID = app::UnlockID::UL_City;
  city->UnlockState = progress::UnlockState::Complete;
  State().Unlocks.push_back(city);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so changes don't pile up. The case name goes into the group name,
    // which ties the target and the log line to the case.
    app::CollectibleGroup group =
        testing::Group(std::string("only_") + c.name, app::CollectibleGroupType::Familiars, {"fox_1", "fox_3"});
    c.change(group);
    // Makes the group the only possible choice, so whether it qualifies decides between one target
    // and an error.
    groups->CollectibleGroups = {group};
    // An error from an earlier case must not satisfy this one. The warning checked after the loop
    // survives only because the "no items" case comes last.
    log.Clear();
    const auto targets = Generate(2);
    if (c.candidate) {
      // Repeated draws can only hit the same group, so an amount of 2 ends up as one merged entry.
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets[0]->CollectItemName, group.Name);
      EXPECT_EQ(targets[0]->CollectItemTexture, "tex_fox_3");  // the first card of the most stars
    } else {
      // The returned targets are not checked here, because the quest of an earlier accepted case
      // is still in the state and would be read back.
      EXPECT_TRUE(log.Contains(LogLevel::Error, "No matches by filter"));
    }
  }
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "\"only_no items\" lists no items"));
}

TEST_F(SeasonQuestCommandsTest, WithoutCandidatesTheLogIsUntouchedAndTheCommandStillFinishes) {
  groups->CollectibleGroups = {
      testing::Group("fox", app::CollectibleGroupType::Familiars, {"fox_1"}, app::UnlockID::UL_Forest)};
  // Stands where the generated quest would go. It must still be a text quest afterwards: with no
  // candidates the command replaces nothing.
  Quests()->AddNewTextQuest("sq_a", "first", "first", kGirls, true);
  EXPECT_EQ(Run(factory.AddQuestBySeasonQuestTemplate(quest, "sq_a", kGirls)), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No matches by filter"));
  EXPECT_EQ(Quest("sq_a")->GetQuestType(), progress::QuestType::TextDescription);
}

TEST_F(SeasonQuestCommandsTest, TheCollectQuestKeepsTheMarkOfTheQuestItReplaces) {
  Quests()->AddNewTextQuest("other", "T", "D", kGuide, false);
  Quests()->AddNewTextQuest("sq_a", "first", "first", kGirls, true);
  Generate(3);
  EXPECT_TRUE(Quest("sq_a")->GetMark());
  EXPECT_FALSE(Quest("other")->GetMark());
  // Swaps the marks directly in the state and generates again. This shows that the mark is copied
  // from the replaced quest each time, in both directions, and that the kind of the old quest
  // doesn't matter.
  State().Quests.at("sq_a")->Mark = false;
  State().Quests.at("other")->Mark = true;
  Generate(3);
  EXPECT_FALSE(Quest("sq_a")->GetMark());
}

TEST_F(SeasonQuestCommandsTest, HandingInTakesTheHighestStarsFirst) {
  struct Case {
    const char* name;
    // A list of pairs and not a map, because the order in which cards are given decides the order
    // in which they are taken.
    std::vector<std::pair<std::string, int>> held;
    std::vector<std::pair<std::string, int>> asked;
    std::vector<std::pair<std::string, int>> left;
  };
  // In the first case three owls are asked for: the three-star level goes first and covers them
  // all, leaving one. In the second, level 2 was given last and so is visited first, and the
  // four-star card stays. In the third, one fern_4 and then one fern_1 make up the two ferns.
  const std::vector<Case> cases = {
      {"3 of 2 one-star and 4 three-star", {{"owl_1", 2}, {"owl_3", 4}}, {{"owl", 3}}, {{"owl_1", 2}, {"owl_3", 1}}},
      // The levels are visited in the reverse of the order in which they first occur in the inventory.
      {"the reverse of the order of first occurrence", {{"owl_4", 1}, {"owl_2", 3}}, {{"owl", 3}}, {{"owl_4", 1}}},
      {"two groups", {{"fern_1", 2}, {"owl_2", 1}, {"fern_4", 1}}, {{"fern", 2}, {"owl", 1}}, {{"fern_1", 1}}},
      {"an unasked group stays", {{"fox_4", 2}, {"owl_1", 1}}, {{"owl", 1}}, {{"fox_4", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& id : items->Cards().GetInventoryIdsExist())
      items->Cards().Remove(id, items->Cards().GetQuantity(id));
    // Given one by one in the listed order, which sets the first occurrence of each level.
    for (const auto& [id, n] : c.held) GiveCards(id, n);
    std::vector<std::shared_ptr<CollectibleParam>> targets;
    for (const auto& [name, n] : c.asked) {
      auto target = std::make_shared<CollectibleParam>();
      target->CollectItemName = name;
      target->NeedToCollect = n;
      targets.push_back(target);
    }
    Quests()->AddNewCollectibleQuest("q", "T", "D", kGirls, targets, false);
    auto pass = factory.PassQuest("q");
    EXPECT_EQ(Run(pass), 1);
    // Undo does not return the cards: what is left is counted after it and must still be the
    // reduced amount.
    pass->Undo();
    std::vector<std::pair<std::string, int>> left;
    for (const auto& id : items->Cards().GetInventoryIdsExist()) left.emplace_back(id, items->Cards().GetQuantity(id));
    EXPECT_EQ(left, c.left);
  }
  // A missing quest takes nothing and still finishes, so the script can go on.
  EXPECT_EQ(Run(factory.PassQuest("absent")), 1);
}

TEST_F(SeasonQuestCommandsTest, TheWaitingQuestTakesTheRowOfTheDaysCounter) {
  struct Case {
    std::int32_t counter;
    std::int32_t seconds;
    std::int32_t rewardIndex;
  };
  // The row is limited to the table but the stored index is not: counter 5 uses the last row's 900
  // seconds yet keeps 5, and -1 uses the first row's 60 yet keeps -1.
  const std::vector<Case> cases = {{0, 60, 0}, {1, 300, 1}, {2, 900, 2}, {5, 900, 5}, {-1, 60, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    State().SeasonQuestState.QuestCounter = c.counter;
    // Added again in each case because the Undo at the end removes it. It is marked so that the
    // wait can be seen to take the mark over.
    Quests()->AddNewTextQuest("sq_a", "first", "first", kGirls, true);
    auto command = factory.AddWaitingQuestCommand("sq_a", "T", "D", kGirls);
    EXPECT_EQ(Run(command), 1);
    auto waiting = Quest("sq_a");
    ASSERT_EQ(waiting->GetQuestType(), progress::QuestType::WaitTime);
    EXPECT_TRUE(waiting->GetMark());
    EXPECT_EQ(waiting->GetCooldownParam()->SecondsToUnlock, c.seconds);
    // The price is worked out from the chosen seconds by the same settings function the game uses,
    // so it follows the row and is not stored in it.
    EXPECT_EQ(waiting->GetCooldownParam()->UnlockTimePrice, app::ProjectSettingsDB::GetHardCountBySeconds(c.seconds));
    EXPECT_EQ(waiting->GetCooldownParam()->TimeQuestStart, clock->CurrentTimeUtc());
    // The command writes to the current season quest, which is this same object. The reward relies
    // on it later.
    EXPECT_EQ(quest->RewardIndex, c.rewardIndex);
    command->Undo();
    EXPECT_EQ(Quest("sq_a"), nullptr);
  }

  // Without rows the quest is still added and the command finishes, but with zero seconds and a
  // zero price, next to the logged error.
  seasonDb->TimeRewardCoupleTable.clear();
  EXPECT_EQ(Run(factory.AddWaitingQuestCommand("sq_a", "T", "D", kGirls)), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SeasonQuestsDb.TimeRewardCoupleTable is empty"));
  EXPECT_EQ(Quest("sq_a")->GetCooldownParam()->SecondsToUnlock, 0);
  EXPECT_EQ(Quest("sq_a")->GetCooldownParam()->UnlockTimePrice, 0);

  auto given = std::make_shared<progress::CooldownParam>();
  given->SecondsToUnlock = 42;
  // A cooldown passed in is used as it is, by pointer. The table is still empty at this point, so
  // the result can't come from it.
  EXPECT_EQ(Run(core::di::MakeBuilt<AddWaitingQuestCommand>("w", "T", "D", kGirls, given)), 1);
  EXPECT_EQ(Quest("w")->GetCooldownParam(), given);
}

TEST_F(SeasonQuestCommandsTest, TheGeneratedRewardPaysTheQuestsRowWithItsAnalytics) {
  struct Case {
    std::int32_t rewardIndex;
    std::int32_t paid;
  };
  // The index is limited when it is used: 7 pays the last row's 600 and -4 the first row's 250.
  // This is where the unlimited values kept by the wait are made to fit.
  for (const Case& c : std::vector<Case>{{0, 250}, {1, 400}, {2, 600}, {7, 600}, {-4, 250}}) {
    SCOPED_TRACE(c.rewardIndex);
    quest->RewardIndex = c.rewardIndex;
    // The wallet keeps growing from case to case, so only the difference is compared.
    const std::int32_t before = Wallet()->GetCurrentCurrency(app::CurrencyType::Soft);
    EXPECT_EQ(Run(factory.GiveRewardCommand()), 1);
    EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft) - before, c.paid);
    EXPECT_EQ(popup->rewards.back(), "Soft " + std::to_string(c.paid));
    EXPECT_EQ(statistics->sink->events.back(), "SeasonQuest_Reward soft=" + std::to_string(c.paid));
  }
}

TEST_F(SeasonQuestCommandsTest, AFixedRewardSendsNoAnalyticsAndAnEmptyTablePaysNothing) {
  // Reads the balance anew at each call, so the checks follow the running total from the start
  // value.
  const auto soft = [&] { return Wallet()->GetCurrentCurrency(app::CurrencyType::Soft); };
  const std::int32_t start = soft();
  EXPECT_EQ(Run(factory.GiveRewardCommand(250)), 1);
  EXPECT_EQ(soft() - start, 250);
  EXPECT_EQ(popup->rewards.size(), 1u);
  EXPECT_TRUE(statistics->sink->events.empty());

  // Zero: the wallet refuses it with its own line, the popup still shows it.
  log.Clear();
  EXPECT_EQ(Run(factory.GiveRewardCommand(0)), 1);
  EXPECT_EQ(soft() - start, 250);
  EXPECT_EQ(popup->rewards.back(), "Soft 0");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Can't gain 0 or less currency"));

  seasonDb->TimeRewardCoupleTable.clear();
  EXPECT_EQ(Run(factory.GiveRewardCommand()), 1);
  // Only the generated form needs the table. With no row it pays nothing, shows no popup and sends
  // no event, which is why the popup count stays at 2 below.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SeasonQuestsDb.TimeRewardCoupleTable is empty"));
  EXPECT_EQ(soft() - start, 250);
  EXPECT_EQ(popup->rewards.size(), 2u);
  EXPECT_TRUE(statistics->sink->events.empty());

  // Without a popup the reward is still paid.
  Container().RegisterInstance(std::shared_ptr<progress::IRewardPopup>());
  // The popup is looked up but not required: the 5 is paid on top of the earlier 250, and a
  // warning takes the place of the display.
  EXPECT_EQ(Run(factory.GiveRewardCommand(5)), 1);
  EXPECT_EQ(soft() - start, 255);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[GiveRewardCommand] No reward popup to show 5 soft"));
}

}  // namespace
}  // namespace scenarios::commands
