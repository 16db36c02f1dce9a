// The quest log tab: the order of its entries, what an entry shows of its quest, the mark and requirement
// taps, the back button, and the tab's rebuilds: at once when shown, at the next showing when hidden.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quest_log_fixture.h"

namespace ui {
namespace {

using Strings = std::vector<std::string>;
using world::InteractiveObjectID;

class QuestListViewTest : public ::testing::Test, protected testing::QuestLogFixture {
 protected:
  void SetUp() override {
    Start();
    ASSERT_NE(tab, nullptr);
    Quests().MarkedQuestChanged() += [this](std::shared_ptr<progress::IQuest> q) { marks.push_back(q->GetId()); };
  }
  std::string Text(const engine::Ref<toolkit::UILabelWrapper>& label) { return label.Get() ? label->text() : "?"; }
  // The picture the entry's portrait shows, "" for none.
  std::string Portrait(QuestView& entry) {
    engine::ui::Image* image = entry.GetNode().Find("Portrait")->GetComponent<engine::ui::Image>();
    return image->GetSprite() ? image->GetSprite()->GetName() : "";
  }
  Strings marks;
};

TEST_F(QuestListViewTest, TheTrackedQuestComesFirstAndTheRestKeepTheLogsOrder) {
  AddCollect("first", {{"lampwick", 1}});
  AddCollect("second", {{"lampwick", 1}}, true);
  AddCollect("third", {{"lampwick", 1}});
  tab->Show();
  EXPECT_EQ(EntryIds(), (Strings{"second", "first", "third"}));
  QuestView& first = Entry("first");
  EXPECT_EQ(Text(first._nameQuest), "Open the park gate");
  EXPECT_EQ(Text(first._questText), "The park gate is open. Go and explore the park!");

  // Tracking another quest: the model says so once and the log follows.
  marks.clear();
  first._markButton->OnSubmit();
  EXPECT_EQ(marks, (Strings{"first"}));
  EXPECT_EQ(Quests().GetMarkedQuest()->GetId(), "first");
  Frame();
  EXPECT_EQ(EntryIds(), (Strings{"first", "second", "third"}));

  // The tracked quest's own mark button changes nothing.
  marks.clear();
  Entry("first")._markButton->OnSubmit();
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(Complaints(), Strings{});
}

TEST_F(QuestListViewTest, RequirementsShowTheirCountsAndFollowTheInventory) {
  AddCollect("q", {{"lampwick", 5}, {"plant_cobblebloom_1", 3}, {"nothing_like_it", 0}});
  items->inventory.Add("fam_lampwick_1", 2);
  tab->Show();
  struct Case {
    std::size_t widget;
    const char* text;
    float fill;
    bool completed;
    bool icon;
  };
  auto check = [this](const std::vector<Case>& cases) {
    QuestView& entry = Entry("q");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.widget);
      QuestCollectableItemNew& widget = *entry._items[c.widget];
      EXPECT_TRUE(widget.GetNode().ActiveSelf());
      EXPECT_EQ(widget._collectedText->text(), c.text);
      EXPECT_FLOAT_EQ(widget._progressFiller->GetFillAmount(), c.fill);
      EXPECT_EQ(widget._completedIcon->ActiveSelf(), c.completed);
      EXPECT_EQ(widget._collectItemIcon->GetSprite() != nullptr, c.icon);
    }
    EXPECT_FALSE(entry._items[3]->GetNode().ActiveSelf()) << "a widget without a requirement stays hidden";
  };
  // A group shows its icon, an item id its own texture; an id the catalogue lacks has no picture and a
  // need of 0 an empty filler.
  check({{0, "2/5", 0.4f, false, true}, {1, "0/3", 0.f, false, true}, {2, "0/0", 0.f, true, false}});
  items->inventory.Add("fam_lampwick_2", 3);
  check({{0, "5/5", 1.f, true, true}, {1, "0/3", 0.f, false, true}, {2, "0/0", 0.f, true, false}});
}

TEST_F(QuestListViewTest, RequirementsBeyondTheWidgetsAreLeftOutWithOneWarningPerQuest) {
  AddCollect("long", {{"lampwick", 1}, {"cobblebloom", 1}, {"puddlejump", 1}, {"kitewhisk", 1}, {"dewclover", 1},
                      {"mossbeard", 1}});
  AddCollect("other", {{"lampwick", 1}, {"cobblebloom", 1}, {"puddlejump", 1}, {"kitewhisk", 1}, {"glowcap", 1}});
  tab->Show();
  for (const char* id : {"long", "other"})
    for (const auto& widget : Entry(id)._items) EXPECT_TRUE(widget->GetNode().ActiveSelf()) << id;
  tab->BuildView();
  tab->BuildView();
  EXPECT_EQ(Complaints(), (Strings{"[QuestView] Quest long has 6 items; the entry shows 4",
                                   "[QuestView] Quest other has 5 items; the entry shows 4"}));
}

TEST_F(QuestListViewTest, TheGiversPortraitComesFromItsRecordOrTheUnlockGiversOne) {
  struct Case {
    InteractiveObjectID giver;
    const char* portrait;
  };
  const Case cases[] = {
      {InteractiveObjectID::NPC_Tirelle, "tirelle"},
      // An unlock and an upgrade are given by the unlock giver, whatever records they have.
      {InteractiveObjectID::UL_City_ParkGate, "city_guide"},
      {InteractiveObjectID::UP_Attic_Attic, "city_guide"},
      // No record: the template's portrait (none) stays.
      {InteractiveObjectID::NPC_Park_Board, ""},
  };
  int n = 0;
  for (const Case& c : cases) AddCollect("q" + std::to_string(n++), {{"lampwick", 1}}, false, c.giver);
  tab->Show();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(core::EnumToString(c.giver));
    EXPECT_EQ(Portrait(Entry("q" + std::to_string(n++))), c.portrait);
  }
}

TEST(QuestListViewWithoutObjectsTest, WithoutTheObjectsDatabaseEveryGiverUsesItsOwnRecord) {
  testing::QuestLogFixture f(false);
  f.Start();
  f.AddCollect("npc", {{"lampwick", 1}}, false, InteractiveObjectID::NPC_Ebrith);
  f.AddCollect("unlock", {{"lampwick", 1}}, false, InteractiveObjectID::UL_City_ParkGate);
  f.tab->Show();
  auto portrait = [&](const char* id) {
    engine::ui::Image* image = f.Entry(id).GetNode().Find("Portrait")->GetComponent<engine::ui::Image>();
    return image->GetSprite() ? image->GetSprite()->GetName() : "";
  };
  EXPECT_EQ(portrait("npc"), "ebrith");
  EXPECT_EQ(portrait("unlock"), "") << "the unlock has no NPC record of its own";
}

TEST_F(QuestListViewTest, ARequirementTapOpensTheCollectableInfoOrSaysOnceThatItCannot) {
  AddCollect("q", {{"lampwick", 5}, {"plant_cobblebloom_1", 3}});
  tab->Show();
  Frame();  // the widgets listen to their buttons from their first frame
  Entry("q")._items[1]->_button->OnSubmit();
  Entry("q")._items[0]->_button->OnSubmit();
  EXPECT_EQ(Logged(engine::LogLevel::Info,
                   "[Phone] CollectableInfoMediator is not built yet: a tap on a quest's requirement does nothing"),
            1u);

  auto info = std::make_shared<testing::RecordingCollectableInfo>();
  container.RegisterInstance<collecting::ICollectableInfoMediator>(info);
  Entry("q")._items[1]->_button->OnSubmit();
  Entry("q")._items[0]->_button->OnSubmit();
  EXPECT_EQ(info->shown, (Strings{"plant_cobblebloom_1", "lampwick"}));
}

TEST_F(QuestListViewTest, TheBackButtonAsksThePhoneToCloseThisTab) {
  std::vector<IMobileTab*> closed;
  tab->CloseTab() += [&](IMobileTab* t) { closed.push_back(t); };
  tab->Show();
  tab->_backButton->OnSubmit();
  EXPECT_EQ(closed, (std::vector<IMobileTab*>{tab}));
  tab->Hide();
  EXPECT_FALSE(tab->GetNode().ActiveSelf());
}

TEST_F(QuestListViewTest, AHiddenTabRebuildsOnceAtItsNextShowingAndOpeningItMarksEveryQuestRead) {
  int reads = 0;
  Quests().OnDataRead += [&] { ++reads; };
  tab->BuildUp();  // what the phone's first opening does, here without showing the tab
  AddCollect("a", {{"lampwick", 1}});
  EXPECT_TRUE(Entries().empty()) << "a hidden tab builds nothing";
  AddCollect("b", {{"lampwick", 1}}, true);
  Quests().ChangeMarkedQuest("a");
  Quests().ChangeMarkedQuest("b");
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(Quests().HasNewData()) << "a hidden tab reads nothing";
  EXPECT_EQ(reads, 0);

  tab->Show();
  EXPECT_EQ(EntryIds(), (Strings{"b", "a"})) << "the showing catches up with every change";
  EXPECT_FALSE(Quests().HasNewData());
  EXPECT_GE(reads, 1);
  EXPECT_EQ(Quests().GetQuestById("a")->GetRecencyStatus(), progress::RecencyStatus::Readed);

  // Hidden again: the entries stay as they were, stale, until the next showing.
  tab->Hide();
  AddCollect("c", {{"lampwick", 1}});
  EXPECT_EQ(EntryIds(), (Strings{"b", "a"}));
  tab->Show();
  EXPECT_EQ(EntryIds(), (Strings{"b", "a", "c"}));
  // Shown again with nothing changed: the same entries.
  const engine::Ref<QuestView> shown = engine::Ref<QuestView>::FromThis(&Entry("a"));
  tab->Hide();
  tab->Show();
  EXPECT_EQ(&Entry("a"), shown.Get());
  EXPECT_FALSE(Quests().HasNewData());
  EXPECT_GE(reads, 1);
  EXPECT_EQ(Quests().GetQuestById("a")->GetRecencyStatus(), progress::RecencyStatus::Readed);

  // A change while shown is read at once; the old entries go at the end of the frame.
  AddCollect("c", {{"lampwick", 1}});
  EXPECT_FALSE(Quests().HasNewData());
  EXPECT_EQ(EntryIds(), (Strings{"b", "a", "c"}));
  Frame();
  EXPECT_EQ(tab->_content->GetChildCount(), 3);
  Quests().RemoveQuest("b");
  EXPECT_EQ(EntryIds(), (Strings{"a", "c"}));
}

TEST_F(QuestListViewTest, WithoutItsEntryTemplateTheTabSaysSoOnceAndListsNothing) {
  provider->QuestItem = app::NodeCacheLink("Prefabs/UI/NoSuchQuestItem");
  AddCollect("a", {{"lampwick", 1}});
  tab->Show();
  tab->BuildView();
  EXPECT_TRUE(Entries().empty());
  Strings errors;
  for (const auto& line : Complaints())
    if (line.starts_with("[QuestListView]")) errors.push_back(line);
  EXPECT_EQ(errors, (Strings{"[QuestListView] No entry template QuestItem"}));
}

}  // namespace
}  // namespace ui
