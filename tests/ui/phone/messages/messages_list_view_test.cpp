// The phone's messages tab over the real messages model: its rows, what showing it reads, its back button,
// its template's fields, and the shipped message texts it looks up.

#include "ui/phone/messages/messages_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/quest_scenario_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/definitions/unlocks_db.h"
#include "messages_tab_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;
using progress::RecencyStatus;
using Names = std::vector<std::string>;

constexpr const char* kSparkly = "SCRIPTABLE_TEXTDB_TEXT_NEWYEAR_MESSAGE_0";
constexpr const char* kSparklyText = "Something sparkly has appeared in the attic. Go and see!";
constexpr const char* kTree = "SCRIPTABLE_TEXTDB_TEXT_NEWYEAR_MESSAGE_1";
constexpr const char* kTreeText = "The tree is ready for its next decoration.";

class MessagesListViewTest : public ::testing::Test, protected testing::MessagesTabFixture {
 protected:
  // Gone at the end of the frame, as a closed scene takes it.
  void Drop(MessagesListView* tab) {
    if (!tab) return;
    engine::Destroy(&tab->GetNode().GetTransform().GetRoot()->GetNode());
    Frame();
  }
};

TEST_F(MessagesListViewTest, TheRowsAreTheModelsMessagesInItsOrderCountedDownToOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> messages;
    Names rows;
    Names texts;
  };
  const std::vector<Case> cases = {
      {"no messages", {}, {}, {}},
      {"one", {{"a", kSparkly}}, {"1"}, {kSparklyText}},
      // A text is looked up, never formatted: a text that is no key shows as it stands.
      {"three", {{"c", kTree}, {"a", kSparkly}, {"b", "50% {0} %s"}}, {"3", "2", "1"},
       {kTreeText, kSparklyText, "50% {0} %s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save->state.Messages.clear();
    for (const auto& [id, text] : c.messages) Add(id, text);
    MessagesListView* tab = Build();
    ASSERT_NE(tab, nullptr);
    tab->Show();
    EXPECT_EQ(RowNames(*tab), c.rows);
    EXPECT_EQ(RowTexts(*tab), c.texts);
    EXPECT_EQ(tab->Items().size(), c.rows.size());
    Drop(tab);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(MessagesListViewTest, BuildingThePhoneReadsNothingAndOpeningTheTabReadsEveryMessage) {
  Add("a", kSparkly);
  Add("b", kTree, RecencyStatus::Important);
  MessagesListView* tab = Build();
  ASSERT_NE(tab, nullptr);
  Frame();
  EXPECT_FALSE(tab->GetNode().ActiveSelf());  // inactive in the template
  EXPECT_TRUE(Model().HasNewData());
  EXPECT_EQ(Statuses(), (std::vector<RecencyStatus>{RecencyStatus::New, RecencyStatus::Important}));

  int reads = 0;
  Model().OnDataRead += [&] { ++reads; };
  tab->Show();
  EXPECT_TRUE(tab->GetNode().ActiveInHierarchy());
  EXPECT_FALSE(Model().HasNewData());
  EXPECT_GE(reads, 1);
  EXPECT_EQ(Statuses(), (std::vector<RecencyStatus>{RecencyStatus::Readed, RecencyStatus::Readed}));

  // Hidden, the tab still follows the model, and leaves a new message unread.
  tab->Hide();
  EXPECT_FALSE(tab->GetNode().ActiveInHierarchy());
  Add("c", kTree);
  EXPECT_EQ(RowNames(*tab), (Names{"3", "2", "1"}));
  EXPECT_TRUE(Model().HasNewData());
  EXPECT_EQ(Statuses().back(), RecencyStatus::New);
  tab->Show();
  EXPECT_FALSE(Model().HasNewData());
  EXPECT_EQ(Statuses().back(), RecencyStatus::Readed);
}

TEST_F(MessagesListViewTest, AMessageAddedWhileTheTabIsOpenIsListedAndReadAtOnce) {
  Add("a", kSparkly);
  MessagesListView* tab = Build();
  ASSERT_NE(tab, nullptr);
  tab->Show();
  Add("b", kTree);
  EXPECT_EQ(RowNames(*tab), (Names{"2", "1"}));
  EXPECT_EQ(RowTexts(*tab), (Names{kSparklyText, kTreeText}));
  EXPECT_FALSE(Model().HasNewData());
  EXPECT_EQ(Statuses(), (std::vector<RecencyStatus>{RecencyStatus::Readed, RecencyStatus::Readed}));

  // A removal, a text change and a replaced id are listed at once too.
  Model().RemoveMessage("a");
  EXPECT_EQ(RowTexts(*tab), (Names{kTreeText}));
  Model().ChangeMessageById("b", kSparkly);
  EXPECT_EQ(RowTexts(*tab), (Names{kSparklyText}));
  Add("b", kTree);
  EXPECT_EQ(RowNames(*tab), (Names{"1"}));
  EXPECT_EQ(RowTexts(*tab), (Names{kTreeText}));
  EXPECT_FALSE(Model().HasNewData());
  // The rows taken down are gone by the end of the frame.
  Frame();
  EXPECT_EQ(tab->_table->GetTransform().GetChildCount(), 1);
}

TEST_F(MessagesListViewTest, TheBackButtonAndTheBackKeyAskThePhoneToCloseTheTab) {
  MessagesListView* tab = Build();
  ASSERT_NE(tab, nullptr);
  std::vector<IMobileTab*> closed;
  tab->CloseTab() += [&](IMobileTab* which) { closed.push_back(which); };
  tab->Show();
  Frame();
  tab->_backButton->OnSubmit();
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0], static_cast<IMobileTab*>(tab));
  driver.Back();
  EXPECT_EQ(closed.size(), 2u);
  // Closing is the phone's: the tab stays until it is hidden.
  EXPECT_TRUE(tab->GetNode().ActiveInHierarchy());
  tab->Hide();
  EXPECT_FALSE(tab->GetNode().ActiveInHierarchy());
  EXPECT_EQ(exitButton->Count(), 0u);
}

TEST_F(MessagesListViewTest, ATabThatIsGoneNoLongerFollowsTheModel) {
  MessagesListView* tab = Build();
  ASSERT_NE(tab, nullptr);
  tab->Show();
  EXPECT_EQ(Model().OnModelChange.Count(), 1u);
  Drop(tab);
  EXPECT_EQ(Model().OnModelChange.Count(), 0u);
  Add("a", kSparkly);
  EXPECT_TRUE(Model().HasNewData());
}

TEST_F(MessagesListViewTest, AMissingFieldIsNamedOnceAndTheRestOfTheTabWorks) {
  struct Case {
    const char* field;
    Names rows;
  };
  const std::vector<Case> cases = {{"_prefabItem", {}}, {"_table", {}}, {"_backButton", {"2", "1"}}};
  Add("a", kSparkly);
  Add("b", kTree);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    log.Clear();
    MessagesListView* tab = Build([&](nlohmann::json& node) { node["components"][1]["fields"].erase(c.field); });
    ASSERT_NE(tab, nullptr);
    Model().HasNewData(true);
    tab->Show();
    EXPECT_EQ(log.Messages(LogLevel::Error),
              Names{std::string("[MessagesListView] The tab has no ") + c.field});
    EXPECT_FALSE(Model().HasNewData());
    EXPECT_EQ(RowNames(*tab), c.rows);
    EXPECT_EQ(tab->Items().size(), c.rows.size());
    Drop(tab);
  }
}

// Every text the shipped scenarios, unlocks and upgrades send to the phone is a key of the packaged table.
TEST_F(MessagesListViewTest, EveryShippedMessageTextIsLocalised) {
  using app::DefinitionAsset;
  Names keys;
  const auto unlocks = DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB");
  const auto chains = DefinitionAsset::Load<app::QuestScenarioDB>("Definitions/QuestScenarioDB");
  const auto seasons = DefinitionAsset::Load<app::SeasonQuestsDB>("Definitions/SeasonQuestsDB");
  ASSERT_TRUE(unlocks && chains && seasons);
  for (const auto& unlock : unlocks->LocationUnlocks) keys.push_back(unlock.QuestMessage);
  for (const auto& upgrade : unlocks->LocationUpgrades)
    for (const auto& level : upgrade.UpgradeLevels) keys.push_back(level.QuestMessage);
  for (const auto& text : chains->NewYearQuest->Messages) keys.push_back(text);
  for (const auto& entry : seasons->AllSeasonQuests())
    keys.insert(keys.end(), {entry.Quest->FirstMessage, entry.Quest->DescriptionForQuestAfterColldown});
  std::erase(keys, std::string());  // no message
  ASSERT_GE(keys.size(), 8u);
  for (std::size_t i = 0; i < keys.size(); ++i) Add(std::to_string(i), keys[i]);
  MessagesListView* tab = Build();
  ASSERT_NE(tab, nullptr);
  tab->Show();
  const Names texts = RowTexts(*tab);
  ASSERT_EQ(texts.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_NE(texts[i], keys[i]) << "not in the table: " << keys[i];
    EXPECT_NE(texts[i], "") << keys[i];
  }
}

}  // namespace
}  // namespace ui
