// One quest log entry on its own: the packaged template's parts, the colours by status and mark, and the
// about button's fold.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "quest_log_fixture.h"
#include "ui/back_key/back_button_invoker.h"

namespace ui {
namespace {

// Holds a single entry built straight from the template that the provider's QuestItem link names,
// with no list around it. Nothing fills the entry beforehand, so each test calls BuildItem,
// PaintItem or the button itself.
class QuestViewTest : public ::testing::Test, protected testing::QuestLogFixture {
 protected:
  void SetUp() override {
    Start();
    auto entryTemplate = provider->QuestItem.Value();
    // The template is dereferenced on the next line, so a broken link has to stop here. A fatal
    // failure in SetUp also keeps the test body from running with a null entry.
    ASSERT_NE(entryTemplate, nullptr);
    entry = engine::Instantiate(*entryTemplate)->GetComponent<QuestView>();
    ASSERT_NE(entry, nullptr);
  }
  QuestView* entry = nullptr;
};

TEST_F(QuestViewTest, ThePackagedTemplatesHoldEveryPartTheirViewsName) {
  // Start() empties the log before SetUp instantiates the entry, so a line found here comes from
  // building the entry and not from starting the interface.
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
  for (bool present : {entry->_questColoration.Get() != nullptr, entry->_questCoolDown.Get() != nullptr,
                       entry->_nameQuest.Get() != nullptr, entry->_questText.Get() != nullptr,
                       entry->_logoNPC.Get() != nullptr, entry->_markButton.Get() != nullptr,
                       entry->_aboutButton.Get() != nullptr, entry->_aboutGo.Get() != nullptr})
    EXPECT_TRUE(present);
  // Fatal, because other tests index _items directly. Four is also the limit that the list's
  // warning quotes when a quest has more requirements.
  ASSERT_EQ(entry->_items.size(), 4u);
  for (const auto& item : entry->_items) {
    ASSERT_TRUE(item.Get());
    // Widgets start hidden and are switched on per requirement, which is why a quest with three
    // needs leaves the fourth widget hidden.
    EXPECT_FALSE(item->GetNode().ActiveSelf());
    for (bool present : {item->_button.Get() != nullptr, item->_collectedText.Get() != nullptr,
                         item->_collectItemIcon.Get() != nullptr, item->_completedIcon.Get() != nullptr,
                         item->_progressFiller.Get() != nullptr})
      EXPECT_TRUE(present);
  }
  const QuestViewColoration& colours = *entry->_questColoration;
  // The loop runs over the addresses of the six references, so each Get() asks whether that
  // reference found its graphic.
  for (const auto* graphic : {&colours._panelColor, &colours._npcFrame, &colours._mark, &colours._markFront,
                              &colours._about, &colours._aboutArrow})
    EXPECT_TRUE(graphic->Get());
  const QuestCoolDownView& coolDown = *entry->_questCoolDown;
  // The countdown starts inactive too; BuildItem switches it on for a quest that waits.
  EXPECT_FALSE(coolDown.GetNode().ActiveSelf());
  for (bool present : {coolDown._priceUnlock.Get() != nullptr, coolDown._timeLeft.Get() != nullptr,
                       coolDown._unlockProgress.Get() != nullptr, coolDown._skipCooldownButton.Get() != nullptr})
    EXPECT_TRUE(present);

  // The phone's quests tab: inactive, with its content and a back button the back key presses.
  auto tabTemplate = QuestsTabTemplate();
  ASSERT_NE(tabTemplate, nullptr);
  // Find takes a path relative to the root, and the template's root is the bare "Mobile" node, so
  // "Quests" is its direct child.
  engine::Node* quests = engine::Instantiate(*tabTemplate)->Find("Quests");
  ASSERT_NE(quests, nullptr);
  EXPECT_FALSE(quests->ActiveSelf());
  auto* list = quests->GetComponent<QuestListView>();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->_content.Get(), nullptr);
  ASSERT_NE(list->_backButton.Get(), nullptr);
  EXPECT_NE(list->_backButton->GetNode().GetComponent<BackButtonInvoker>(), nullptr);
  // The log has not been cleared since the first check, so this one covers the tab's instantiation
  // as well as the entry's.
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(QuestViewTest, TheColoursFollowTheStatusAndTheMark) {
  // The entry from SetUp only lends its palette here; the painting is done on fresh copies below.
  const QuestViewColoration& c = *entry->_questColoration;
  const auto colour = [](const engine::Color& k) { return glm::vec4(k.r, k.g, k.b, k.a); };
  const glm::vec4 grey = colour(c._greyColor), pink = colour(c._pinkColor), yellow = colour(c._yellowColor);
  const glm::vec4 kept{1.f};  // the template's own colour
  // If two of these colours were equal, a row could pass with the wrong one painted.
  ASSERT_NE(grey, pink);
  ASSERT_NE(pink, yellow);
  struct Case {
    progress::QuestStatus status;
    bool marked;
    // panel, frame, mark, mark front, about arrow, about
    std::vector<glm::vec4> colours;
  };
  // The status chooses the base colours, and the mark changes only the mark's front, to yellow. A
  // completed quest has a pink front unmarked and a yellow one marked, with its other five colours
  // the same. A cooldown greys the panel, the frame and an unmarked front and leaves the rest as
  // the template has them.
  const Case cases[] = {
      {progress::QuestStatus::Completed, false, {pink, pink, yellow, pink, pink, yellow}},
      {progress::QuestStatus::Completed, true, {pink, pink, yellow, yellow, pink, yellow}},
      {progress::QuestStatus::Cooldown, false, {grey, grey, kept, grey, kept, kept}},
      {progress::QuestStatus::Cooldown, true, {grey, grey, kept, yellow, kept, kept}},
      {progress::QuestStatus::Collecting, false, {kept, kept, kept, kept, kept, kept}},
      {progress::QuestStatus::Text, true, {kept, kept, kept, yellow, kept, kept}},
  };
  auto entryTemplate = provider->QuestItem.Value();
  for (const Case& k : cases) {
    SCOPED_TRACE(core::EnumToString(k.status) + (k.marked ? " marked" : ""));
    // A new copy for each row, because PaintItem leaves some graphics untouched. On a reused entry
    // the yellow mark of a completed row would still be there when the cooldown row expects the
    // template's white.
    auto* fresh = engine::Instantiate(*entryTemplate)->GetComponent<QuestViewColoration>();
    progress::Quest quest;
    quest.QuestStatus = k.status;
    quest.Mark = k.marked;
    fresh->PaintItem(quest);
    // Listed in the order of the Case table, with the about arrow before the about graphic; the
    // vectors are compared position by position.
    const std::vector<glm::vec4> painted = {fresh->_panelColor->GetColor(), fresh->_npcFrame->GetColor(),
                                            fresh->_mark->GetColor(),       fresh->_markFront->GetColor(),
                                            fresh->_aboutArrow->GetColor(), fresh->_about->GetColor()};
    EXPECT_EQ(painted, k.colours);
  }
}

TEST_F(QuestViewTest, TheAboutButtonFoldsTheDetailsAndTurnsHalfWayEachTime) {
  engine::Transform& button = entry->_aboutButton->GetNode().GetTransform();
  const glm::quat rest = button.GetLocalRotation();
  // The direction the button's local up axis points at rest. Comparing against it, and not against
  // fixed angles, lets the template give the button a rotation of its own.
  const glm::vec3 tip = rest * glm::vec3(0.f, 1.f, 0.f);
  entry->_aboutButton->OnSubmit();
  EXPECT_FALSE(entry->_aboutGo->ActiveSelf());
  const glm::vec3 folded = button.GetLocalRotation() * glm::vec3(0.f, 1.f, 0.f);
  EXPECT_NEAR(folded.y, -tip.y, 1e-5f) << "half a turn about z";
  // The local z axis must stay on the z line, so the button has not tilted out of its plane. The
  // absolute value accepts either direction along that line.
  EXPECT_NEAR(std::abs(glm::dot(button.GetLocalRotation() * glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f, 0.f, 1.f))), 1.f,
              1e-5f);
  entry->_aboutButton->OnSubmit();
  EXPECT_TRUE(entry->_aboutGo->ActiveSelf());
  const glm::vec3 back = button.GetLocalRotation() * glm::vec3(0.f, 1.f, 0.f);
  // The second press brings the up axis back to where it began, within float rounding.
  EXPECT_NEAR(glm::distance(back, tip), 0.f, 1e-5f);
}

TEST_F(QuestViewTest, AWaitingQuestShowsTheCountdownInsteadOfItsRequirements) {
  auto quest = std::make_shared<progress::Quest>();
  quest->Id = "wait";
  quest->QuestType = progress::QuestType::WaitTime;
  quest->QuestStatus = progress::QuestStatus::Cooldown;
  quest->CooldownParam = std::make_shared<progress::CooldownParam>();
  quest->CooldownParam->TimeQuestStart = clock->CurrentTimeUtc();
  // The wait starts at the clock's current time, so the full 60 seconds remain. The label shows
  // them as "1m ", with a trailing space and no seconds part.
  quest->CooldownParam->SecondsToUnlock = 60;
  auto target = std::make_shared<progress::CollectibleParam>();
  target->CollectItemName = "lampwick";
  // The quest gets a requirement on purpose: the hidden first widget then shows that waiting
  // suppresses requirements, not that there were none to show.
  quest->CollectibleParams = {target};
  entry->BuildItem(quest);
  EXPECT_TRUE(entry->_questCoolDown->GetNode().ActiveSelf());
  EXPECT_FALSE(entry->_aboutButton->GetNode().ActiveSelf());
  EXPECT_FALSE(entry->_items[0]->GetNode().ActiveSelf());
  EXPECT_EQ(entry->_questCoolDown->_timeLeft->text(), "1m ");
}

}  // namespace
}  // namespace ui
