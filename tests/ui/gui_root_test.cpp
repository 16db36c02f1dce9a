/*
 * Drives the GUI root with recording fake windows beside the real fader and loader, and checks
 * which windows it starts, in what order, and which calls and events follow a request. Tests hand
 * mediators to the root or offer them through a container before start-up, since a window left out
 * then stays unknown to the root. The fakes and the event handlers write into one journal, so an
 * expected list pins order and count together. A test about later requests clears the journal
 * after start-up first.
 */
#include "ui/gui_root.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/di/container.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace ui {
namespace {

using Calls = std::vector<std::string>;

class GuiRootTest : public ::testing::Test, protected testing::UiFixture {
 protected:
  // Fake mediators for a few windows besides the real fader and loader.
  void AddFakes(std::initializer_list<GuiPanelID> ids) {
    // The order of ids given here does not matter to the root, which starts windows in the order
    // of its own table.
    for (GuiPanelID id : ids) {
      auto panel = std::make_shared<testing::FakePanel>(id, calls);
      fakes[id] = panel;
      root.SetMediator(id, panel);
    }
  }
  // Leaves the init calls in the journal first and the hides after them.
  void StartUp() {
    root.Initialize();
    root.ShowAfterVideoFinished();
  }

  // Shared by reference with the fakes, so the entries of different windows interleave in the
  // order the root made the calls.
  Calls calls;
  std::map<GuiPanelID, std::shared_ptr<testing::FakePanel>> fakes;
};

TEST_F(GuiRootTest, SlotsAreTheStretchedChildrenZeroToThirtyTwoOfTheNewInterfaceRootInIdOrder) {
  StartUp();
  engine::Transform* newUi = root.NewUiParent();
  ASSERT_NE(newUi, nullptr);
  ASSERT_EQ(newUi->GetChildCount(), 33);
  // Samples both ends and the gaps: id 29 has no enum name, so its slot is called by its number.
  const std::map<int, std::string> named = {{0, "GameInput"}, {1, "Fader"}, {13, "AuthorizeVk"},
                                            {29, "29"},       {31, "Loader"}, {32, "Warning"}};
  for (const auto& [index, name] : named) EXPECT_EQ(newUi->GetChild(index)->GetNode().GetName(), name);
  for (int i = 0; i < 33; ++i) {
    // Anchors from 0 to 1 with no size delta and no offset make a slot exactly as large as its
    // parent at any resolution.
    auto* rect = engine::ui::RectTransform::Of(newUi->GetChild(i)->GetNode());
    ASSERT_NE(rect, nullptr) << i;
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0.f));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(1.f));
    EXPECT_EQ(rect->GetSizeDelta(), glm::vec2(0.f));
    EXPECT_EQ(rect->GetAnchoredPosition(), glm::vec2(0.f));
  }
}

TEST_F(GuiRootTest, StartUpInitialisesEveryWindowInTableOrderUnderItsRootAndHidesAllButFour) {
  AddFakes({GuiPanelID::Hud, GuiPanelID::CutPlant, GuiPanelID::GameInput, GuiPanelID::Inventory,
            GuiPanelID::ParentalControl});
  StartUp();
  // All five inits come before the first hide, and Hud, CutPlant and GameInput get no hide at all.
  EXPECT_EQ(calls, (Calls{"init Hud", "init CutPlant", "init GameInput", "init Inventory", "init ParentalControl",
                          "hide Inventory", "hide ParentalControl"}));
  for (const auto& [id, panel] : fakes) EXPECT_EQ(panel->root, root.NewUiParent()) << core::EnumToString(id);
  // The fader's view is under the fader root; the loader's view in its own slot, inactive.
  ASSERT_NE(fader->View(), nullptr);
  EXPECT_EQ(fader->View()->GetNode().GetTransform().GetParent(), root.FaderRoot());
  ASSERT_NE(loader->View(), nullptr);
  EXPECT_EQ(loader->View()->GetTransform().GetParent(), root.NewUiParent()->GetChild(31));
  EXPECT_FALSE(loader->View()->ActiveSelf());
}

TEST_F(GuiRootTest, ShowAndHideCallTheMediatorThenRaiseAndHideAllRaisesNothing) {
  AddFakes({GuiPanelID::Inventory});
  StartUp();
  calls.clear();
  // Writing events into the fakes' journal proves that the mediator is called before the event is
  // raised.
  root.GuiPanelShown().Subscribe([this](const GuiPanelID& id) { calls.push_back("shown " + core::EnumToString(id)); });
  root.GuiPanelHidden().Subscribe([this](const GuiPanelID& id) { calls.push_back("hidden " + core::EnumToString(id)); });
  root.Show(GuiPanelID::Inventory);
  root.Hide(GuiPanelID::Inventory);
  root.HideAll();
  root.Show(GuiPanelID::Loader);
  // HideAll calls Inventory again although it is already hidden, and adds no "hidden" entry. The
  // loader is real and writes nothing, so its Show leaves just the event.
  EXPECT_EQ(calls, (Calls{"show Inventory", "shown Inventory", "hide Inventory", "hidden Inventory", "hide Inventory",
                          "shown Loader"}));
  EXPECT_TRUE(loader->View()->ActiveSelf());
  // Hiding everything leaves the loader's own switch to Hide: it is hidable.
  root.HideAll();
  EXPECT_FALSE(loader->View()->ActiveSelf());
}

TEST_F(GuiRootTest, AnIdWithoutAMediatorOnlyLogsByNameOrNumber) {
  AddFakes({GuiPanelID::Inventory});
  StartUp();
  int events = 0;
  root.GuiPanelShown().Subscribe([&](const GuiPanelID&) { ++events; });
  root.GuiPanelHidden().Subscribe([&](const GuiPanelID&) { ++events; });
  struct Case {
    GuiPanelID id;
    const char* message;
  } const cases[] = {
      {GuiPanelID::AuthorizeVk, "Can't find GuiPanel with ID = AuthorizeVk"},
      {GuiPanelID::Count, "Can't find GuiPanel with ID = Count"},
      {static_cast<GuiPanelID>(29), "Can't find GuiPanel with ID = 29"},
      {static_cast<GuiPanelID>(99), "Can't find GuiPanel with ID = 99"},
      // Registered in the table order but not handed over.
      {GuiPanelID::Bank, "Can't find GuiPanel with ID = Bank"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so exactly two lines are expected: one from Show and one from
    // Hide.
    engine::LogCapture log;
    root.Show(c.id);
    root.Hide(c.id);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{c.message, c.message}));
  }
  EXPECT_EQ(events, 0);
}

TEST_F(GuiRootTest, TheContainerGivesEachWindowUnderItsIdsNameAndOneLineNamesTheOthers) {
  core::di::Container container;
  std::map<GuiPanelID, std::shared_ptr<testing::FakePanel>> provided;
  // Deliberately out of table order: the inits below come as Hud, Dialogue, Warning, Map.
  for (GuiPanelID id : {GuiPanelID::Warning, GuiPanelID::Dialogue, GuiPanelID::Hud, GuiPanelID::Map}) {
    provided[id] = std::make_shared<testing::FakePanel>(id, calls);
    container.RegisterInstance<IGuiPanel>(provided[id], core::EnumToString(id));
  }
  // A window handed over wins over the container's.
  AddFakes({GuiPanelID::Map});
  // The container is a local of this test and the root does not own it, so the root must not use
  // it after the body ends.
  root.Container = core::di::Unowned(container);
  engine::LogCapture log;
  StartUp();
  EXPECT_EQ(calls, (Calls{"init Hud", "init Dialogue", "init Warning", "init Map", "hide Dialogue", "hide Warning",
                          "hide Map"}));
  // Both Map fakes share the journal, so the single "init Map" cannot tell them apart; the null
  // root shows that the container's one was passed over.
  EXPECT_EQ(provided[GuiPanelID::Map]->root, nullptr);
  std::vector<std::string> lines;
  for (const auto& line : log.Messages(engine::LogLevel::Info))
    if (line.starts_with("[GuiRoot]")) lines.push_back(line);
  // The four windows supplied above are missing from the list, as are the fader and loader of the
  // fixture. AuthorizeVk has slot 13 but is not named either.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[GuiRoot] Windows not built yet: ChargeTools, CutPlant, AtticCustomization, Mobile, "
                       "UserRating, Shop2D, ChoosePanel, GameInput, HardShop, ShopTransaction, ToolTip, Unlock, "
                       "LocationUpgrade, Inventory, RatingSeason, RatingProfile, Offer, Familiarpedia, "
                       "CollectableInfo, Achievement, Bank, Reward, MentorView, PhotoSliderbar, Debug, "
                       "ParentalControl"}));

  // A window left out is never touched again and only logged when asked for.
  calls.clear();
  // Ends at 1: Dialogue's Show counts, while the failed Show of Bank and the whole HideAll raise
  // nothing.
  int events = 0;
  root.GuiPanelShown().Subscribe([&](const GuiPanelID&) { ++events; });
  root.Show(GuiPanelID::Bank);
  root.HideAll();
  root.Show(GuiPanelID::Dialogue);
  EXPECT_EQ(calls, (Calls{"hide Dialogue", "hide Warning", "hide Map", "show Dialogue"}));
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find GuiPanel with ID = Bank"));
}

TEST_F(GuiRootTest, TheRootsAreMadeOnceOnFirstNeedAndOutliveSceneLoads) {
  root.IsInputEnabled(false);
  EXPECT_FALSE(root.IsInputEnabled());
  // Taken before Initialize, so the comparisons below prove that Initialize reuses these nodes
  // instead of making a second pair.
  engine::Transform* newUi = root.NewUiParent();
  engine::Transform* faderRoot = root.FaderRoot();
  ASSERT_NE(newUi, nullptr);
  ASSERT_NE(faderRoot, nullptr);
  root.Initialize();
  root.IsInputEnabled(true);
  root.HideAll();
  EXPECT_EQ(root.NewUiParent(), newUi);
  EXPECT_EQ(root.FaderRoot(), faderRoot);
  EXPECT_EQ(world.FindNode("NewGuiRoot(Clone)"), &newUi->GetNode());
  // Nodes in the kept scene are not unloaded with the current one, which is what lets both roots
  // survive a scene load.
  EXPECT_EQ(newUi->GetNode().GetScene(), &world.GetKeptScene());
  EXPECT_EQ(faderRoot->GetNode().GetScene(), &world.GetKeptScene());
}

}  // namespace
}  // namespace ui
