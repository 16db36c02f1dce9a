/*
 * Checks single toggles and the group that keeps them exclusive. The fixture's factory creates
 * named toggles that write lines such as A:on into one shared list, so a test can compare both the
 * final states and the exact order of notifications. A group reacts when a member turns on or
 * joins while on, and when the group itself is enabled. Allowing switch-off decides whether the
 * last active toggle may go off, and disabling the group suspends the rule.
 */
#include "engine/ui/toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ToggleTest : public UiTest {
 protected:
  std::vector<std::string> reports;
  Node* groupNode = Box("Group", canvasNode, 0, 0, 400, 100);
  ToggleGroup* group = groupNode->AddComponent<ToggleGroup>();

  // Toggles are 40 wide and placed 50 apart, so taps cannot hit two at once. The listener is
  // attached before the group is joined, so reports caused by joining are recorded too. With
  // joinGroup false the toggle is still a child of the group's node, but not a member.
  Toggle* Make(const std::string& name, bool joinGroup = true) {
    Node* node = Box(name, groupNode, static_cast<float>(50 * groupNode->GetChildCount()), 0, 40, 40);
    auto* toggle = node->AddComponent<Toggle>();
    toggle->onValueChanged += [this, name](bool on) { reports.push_back(name + (on ? ":on" : ":off")); };
    if (joinGroup) toggle->SetGroup(group);
    return toggle;
  }
};

TEST_F(ToggleTest, WithoutAGroupEveryChangeIsReportedAndRepeatsAreNot) {
  Toggle* t = Make("T", false);
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOn(false);
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->IsOn());
  EXPECT_THAT(reports, ElementsAre("T:on", "T:off"));
}

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffWithTheirOwnReportsFirst) {
  Toggle* a = Make("A");
  Toggle* b = Make("B");
  Toggle* c = Make("C");
  a->SetIsOn(true);
  reports.clear();

  c->SetIsOn(true);
  EXPECT_THAT(reports, ElementsAre("A:off", "C:on"));
  EXPECT_FALSE(a->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), c);

  reports.clear();
  c->SetIsOn(true);
  EXPECT_THAT(reports, IsEmpty()) << "setting the value it already has reports nothing";
}

TEST_F(ToggleTest, AGroupThatKeepsOneOnReportsTheActiveToggleOnAgain) {
  Toggle* a = Make("A");
  Make("B");
  a->SetIsOn(true);
  reports.clear();

  a->SetIsOn(false);
  EXPECT_TRUE(a->IsOn());
  // The refused switch-off is not silent: listeners hear that the toggle is on once more.
  EXPECT_THAT(reports, ElementsAre("A:on"));

  // What a "fake toggle" does: on (already on, nothing), then every active toggle off: swallowed re-report.
  reports.clear();
  a->SetIsOn(true);
  // The active toggles are collected into a separate list first, so switching them does not
  // disturb the loop.
  std::vector<Toggle*> active;
  group->ActiveToggles(active);
  for (Toggle* t : active) t->SetIsOn(false);
  EXPECT_THAT(reports, ElementsAre("A:on"));

  group->SetAllowSwitchOff(true);
  reports.clear();
  a->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_THAT(reports, ElementsAre("A:off"));
}

TEST_F(ToggleTest, SilentChangesStaySilentForTheWholeGroup) {
  Toggle* a = Make("A");
  Toggle* b = Make("B");
  a->SetIsOn(true);
  reports.clear();
  // The group still turns A off, and the silence carries over to that change as well.
  b->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(a->IsOn());
  EXPECT_TRUE(b->IsOn());
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ToggleTest, NotificationOrderIsRegistrationOrderWhichFollowsActivation) {
  group->SetAllowSwitchOff(true);
  // A disabled group lets several toggles be on together, which the later steps need.
  group->SetEnabled(false);
  Toggle* a = Make("A");
  Toggle* b = Make("B");
  Toggle* c = Make("C");
  // Re-activation registers a toggle again, at the end.
  a->GetNode().SetActive(false);
  a->GetNode().SetActive(true);
  // The order is now B, C, A.
  EXPECT_EQ(group->GetToggle(0), b);
  EXPECT_EQ(group->GetToggle(2), a);

  // While the group is off, toggles do not consult it.
  for (Toggle* t : {a, b, c}) t->SetIsOn(true);
  reports.clear();
  group->SetEnabled(true);
  EXPECT_THAT(reports, ElementsAre("C:off", "A:off")) << "all but the first registered (B) go off, in order";

  group->SetEnabled(false);
  for (Toggle* t : {a, c}) t->SetIsOnWithoutNotify(true);
  reports.clear();
  // All three toggles are on here, B still from before. Notifying directly works even while the
  // group is disabled, and turns the others off in registration order.
  group->NotifyToggleOn(*c);
  EXPECT_THAT(reports, ElementsAre("B:off", "A:off"));
}

TEST_F(ToggleTest, TheGroupTurnsItsFirstToggleOnWhenNoneIsAndSwitchingOffIsNotAllowed) {
  Toggle* a = Make("A");
  Make("B");
  EXPECT_FALSE(a->IsOn()) << "joining does not turn anything on";
  // The check for an active toggle runs when the group is enabled, so switching it off and on
  // triggers it.
  group->SetEnabled(false);
  group->SetEnabled(true);
  EXPECT_TRUE(a->IsOn());
  EXPECT_THAT(reports, ElementsAre("A:on"));

  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn()) << "all off works even in a group that keeps one on";
  EXPECT_FALSE(group->GetAllowSwitchOff());
}

TEST_F(ToggleTest, JoiningOnTurnsTheOthersOffAndRegisteringTwiceListsOnce) {
  Toggle* a = Make("A");
  a->SetIsOn(true);
  Toggle* b = Make("B", false);
  b->SetIsOn(true);
  reports.clear();
  // B is already on, so joining keeps it on and turns A off. Setting the group afterwards must not
  // list B a second time.
  group->RegisterToggle(*b);
  b->SetGroup(group);
  EXPECT_THAT(reports, ElementsAre("A:off"));
  EXPECT_EQ(group->GetToggleCount(), 2);

  LogCapture log;
  Toggle* stranger = Make("Stranger", false);
  // A toggle from outside the group is refused with a logged error, and the members keep their
  // states.
  group->NotifyToggleOn(*stranger);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is not part of the group"));
  EXPECT_TRUE(b->IsOn());
}

TEST_F(ToggleTest, ATapFlipsAnInteractableToggle) {
  Toggle* a = Make("A");
  Toggle* b = Make("B");
  for (Toggle* t : {a, b}) t->GetNode().AddComponent<Image>();
  UiDriver driver(engine, kFrame);
  ASSERT_TRUE(driver.Tap("Group/B"));
  EXPECT_TRUE(b->IsOn());
  ASSERT_TRUE(driver.Tap("Group/A"));
  // The group's first frame turns its first toggle on before the release reaches B.
  EXPECT_THAT(reports, ElementsAre("A:on", "A:off", "B:on", "B:off", "A:on"));
  a->SetInteractable(false);
  // Being non-interactable blocks taps on A, but the group can still turn it off when B goes on.
  // That adds two reports to the five above.
  driver.Tap("Group/B");
  driver.Tap("Group/A");
  EXPECT_TRUE(b->IsOn()) << "B still reacts";
  EXPECT_FALSE(a->IsOn()) << "A no longer does";
  EXPECT_EQ(reports.size(), 7u) << "B on, A off; the tap on A reported nothing";
}

}  // namespace
}  // namespace engine::ui::testing
