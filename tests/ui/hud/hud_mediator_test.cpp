#include "ui/hud/hud_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/scene_components.h"
#include "app/time/time_fixture.h"
#include "collecting/scene_components.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/di/container.h"
#include "engine/world.h"
#include "online/i_bank_mediator.h"
#include "tests/online/support/recording_offer_mediator.h"
#include "online/i_offer_panel.h"
#include "online/offers/offer_panel_new.h"
#include "online/permanent_offer_window.h"
#include "progress/i_achievement_mediator.h"
#include "scenarios/quest_script_fixture.h"
#include "online/scene_components.h"
#include "progress/i_seasons_manager.h"
#include "ui/ui_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;

// The HUD's neighbours that are not built yet, each writing what it was asked into one journal.
class Neighbours final : public online::IBankMediator,
                         public collecting::ICollectableInfoMediator,
                         public progress::IAchievementMediator,
                         public online::testing::RecordingOfferMediator {
 public:
  // Written before "bank", because the HUD picks the tab first and then opens the window: a tap on
  // the hard currency gives "tab Hard", "bank".
  void SetStartTabs(app::CurrencyType type) override { calls.push_back("tab " + core::EnumToString(type)); }
  // The bank's and the achievements' Show: the HUD opens only the bank by it.
  void Show() override { calls.push_back("bank"); }
  engine::Event<>& OnHide() override { return bankHidden_; }
  engine::Event<>& PurchaseCompleteSuccess() override { return bankPurchase_; }
  void ShowCollectableInfo(const std::string& name) override { calls.push_back("info " + name); }
  void ShowCompletedAchievement() override { calls.push_back("achievements"); }
  engine::Event<>& Closed() override { return achievementsClosed_; }

 private:
  // The interfaces return their events by reference, so the events must live as long as this
  // object. No test raises these three; they only give the HUD something to subscribe to.
  engine::Event<> achievementsClosed_;
  engine::Event<> bankHidden_;
  engine::Event<> bankPurchase_;
};

// Being a component lets it sit on the offer node, where the HUD looks for an offer panel. It
// keeps its own journal, so its entries stay out of the list expected from the neighbours.
class RecordingOfferPanel final : public engine::Behaviour, public online::IOfferPanel {
 public:
  std::vector<std::string> calls;
  // The two dates are ignored, and of the clock only its presence is noted, as in "init OFFER_KEY
  // offer_icon clocked".
  void InitOfferPanel(const std::string& name, core::DateTime, core::DateTime, const std::string& icon,
                      const app::AtlasHolder*, std::shared_ptr<app::ICurrentTimeProvider> clock) override {
    calls.push_back("init " + name + " " + icon + (clock ? " clocked" : ""));
  }
  void StopOffer() override { calls.push_back("stop"); }
};

// A season that is open whatever the time, so the season button depends only on its switch and the
// tutorial. It has no current season, so a caller has to cope with null.
class OpenSeason final : public progress::ISeasonsManager {
 public:
  bool IsSeasonOpen() const override { return true; }
  core::TimeSpan GetSeasonDuration() const override { return core::TimeSpan::FromDays(7); }
  const app::Season* CurrentSeason() const override { return nullptr; }
  const progress::LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues_; }

 private:
  // Kept as a member because the getter returns a reference; it stays empty.
  progress::LeaguesAndEntitiesList leagues_;
};

// The HUD mediator over the packaged HUD template, wired by hand: an interface root, the switches and
// nothing else (every other collaborator absent).
class HudMediatorTest : public ::testing::Test, protected testing::UiFixture {
 protected:
  // The component registrations come before any template is built, because the HUD's nodes carry
  // components of all three modules. Nothing is built here: that waits for Initialize and a first
  // call.
  HudMediatorTest() {
    app::RegisterSceneComponents();
    collecting::RegisterSceneComponents();
    online::RegisterSceneComponents();
    provider->HUD = app::NodeCacheLink("Prefabs/UI/HUD");
    uiRoot = engine::ui::RectTransform::CreateNode("UiRoot");
    controls->SaveController = save;
    hud->GuiControlsManager = controls;
    hud->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    // Subscribed before the view can exist, so the counter also catches the first build.
    hud->Loaded() += [this] { ++loaded; };
  }

  // These shortcuts dereference without a check. They are valid only once the view is built, since
  // before that the mediator's View() is null.
  HudViewNew& View() { return *hud->View(); }
  engine::Node& Currency() { return *View().CurrencyPanel(); }
  engine::Transform& HudNode() { return View().GetNode().GetTransform(); }
  HUDElementsHider& Hider() { return *View()._elementsHider.Get(); }
  engine::Transform& Part(engine::Ref<engine::Transform>& part) { return *part.Get(); }

  engine::Node* uiRoot = nullptr;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<GuiControlsManager> controls = std::make_shared<GuiControlsManager>();
  std::shared_ptr<HUDMediator> hud = std::make_shared<HUDMediator>();
  int loaded = 0;
};

TEST_F(HudMediatorTest, NothingIsBuiltBeforeTheRootAndTheFirstCallAfterItBuildsOnce) {
  engine::LogCapture log;
  // Both calls need the view, and each reports the missing root: two calls, two lines. A missing
  // template is handled differently and reported once.
  hud->Show();
  hud->SetCurrencyPanelState(true, nullptr, true);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"[HUD] No interface root yet", "[HUD] No interface root yet"}));
  EXPECT_EQ(hud->View(), nullptr);
  hud->Hide();  // never builds
  EXPECT_EQ(loaded, 0);

  hud->Initialize(uiRoot->GetTransform());
  EXPECT_EQ(hud->View(), nullptr);  // the root alone builds nothing
  // Any call that needs the view can trigger the build. Here it is this one, and the two calls
  // after it find the view ready, so the counter stays at 1.
  hud->SetCurrencyPanelState(true, nullptr, true);
  hud->Show();
  hud->UpdateCurrency();
  ASSERT_NE(hud->View(), nullptr);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(HudNode().GetParent(), &uiRoot->GetTransform());
  // The shipped template reads cleanly and has every widget the view, the hider and the rows need (the
  // view and the banner are built up by no container here).
  for (const auto& line : log.Lines())
    if (line.level != LogLevel::Info && !line.message.starts_with("[SceneObject] no builder") &&
        line.message != "[HUD] No interface root yet")
      ADD_FAILURE() << line.message;
  HUDElementsHider& hider = Hider();
  // The other tests dereference several of these references without a check, so a part lost from
  // the template should fail here, where the cause is plain.
  for (auto* part : {&hider._lowerPanel, &hider._mobilePanel, &hider._toolsPanel, &hider._mapPanel,
                     &hider._magicPanel, &hider._offerPanel, &hider._kinzoPanel, &hider._questCollectablesPanel,
                     &hider._weatherPod, &hider._outerWindowButton, &hider._ratingButton,
                     &hider._achievementNotificationPanel, &hider._atticExitButton})
    EXPECT_NE(part->Get(), nullptr);
  // Stops the test on a mismatch; the tap test below also relies on a first row being there.
  ASSERT_EQ(View()._questCollectablesPanel->QuestItems().size(), 4u);
  for (const auto& row : View()._questCollectablesPanel->QuestItems()) {
    ASSERT_NE(row.Get(), nullptr);
    EXPECT_TRUE(row->_button.Get() && row->_collectedText.Get() && row->_collectItemIcon.Get() &&
                row->_completedIcon.Get() && row->_progressFiller.Get());
  }
  // The spell panel's place is the lower bar's third child.
  EXPECT_EQ(hider._magicPanel->GetSiblingIndex(), HUDElementsHider::kMagicPanelIndex);
  // The panel returns from parking to this parent and to the constant index, so the template has
  // to agree with both, or one round of parking would move it.
  EXPECT_EQ(hider._magicPanel->GetParent(), hider._lowerPanel.Get());
}

TEST_F(HudMediatorTest, WithoutItsTemplateTheHudStaysUnbuiltAndSaysSoOnce) {
  // Replaces the fixture's link before anything is built, so the first attempt already fails.
  provider->HUD = app::NodeCacheLink("Prefabs/UI/NoSuchHud");
  hud->Initialize(uiRoot->GetTransform());
  engine::LogCapture log;
  hud->Show();
  hud->SetCurrencyPanelState(true, nullptr, true);
  hud->InitExtLinksUpdatingCycle(5);
  // Loading a missing asset may log errors of its own, so only the lines with the HUD's prefix are
  // counted.
  std::size_t ours = 0;
  for (const auto& message : log.Messages(LogLevel::Error))
    if (message.starts_with("[HUD]")) ++ours;
  // Three calls needed the view but only the first complained: the failure is remembered.
  EXPECT_EQ(ours, 1u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[HUD] No HUD template"));
  EXPECT_EQ(hud->View(), nullptr);
  EXPECT_EQ(loaded, 0);
}

TEST_F(HudMediatorTest, TheCurrencyPanelSitsOnWhoeverAskedLast) {
  hud->Initialize(uiRoot->GetTransform());
  engine::Node* phone = engine::ui::RectTransform::CreateNode("Phone");
  // Gives the phone a child of its own, so that "last child" differs from "first child": the
  // currency panel must land at index 1 of 2.
  engine::ui::RectTransform::CreateNode("PhoneContent", phone);
  engine::Node* inventory = engine::ui::RectTransform::CreateNode("Inventory");

  // True pushes the given host onto a stack and false pops the top entry, whatever host is passed
  // with it. A null host stands for the HUD itself.
  hud->SetCurrencyPanelState(true, &phone->GetTransform(), true);
  hud->SetCurrencyPanelState(true, &inventory->GetTransform(), true);
  // The phone lets go, but the stack does not know who pushed: the inventory's entry leaves.
  hud->SetCurrencyPanelState(false, &phone->GetTransform(), true);
  // The stack was phone, inventory; the pop took inventory, so the panel moves to the phone even
  // though the phone was the one letting go.
  EXPECT_EQ(Currency().GetTransform().GetParent(), &phone->GetTransform());
  EXPECT_EQ(Currency().GetTransform().GetSiblingIndex(), phone->GetTransform().GetChildCount() - 1);
  EXPECT_TRUE(Currency().ActiveSelf());
  // Pops the last entry, and with nobody left the panel is switched off.
  hud->SetCurrencyPanelState(false, nullptr, true);
  EXPECT_FALSE(Currency().ActiveSelf());

  // On the HUD itself: above its widgets while shown, back under them when hidden.
  hud->SetCurrencyPanelState(true, nullptr, false);
  EXPECT_EQ(Currency().GetTransform().GetParent(), &HudNode());
  EXPECT_EQ(Currency().GetTransform().GetSiblingIndex(), HudNode().GetChildCount() - 1);
  // The third argument was false in this request, which hides the soft currency.
  EXPECT_FALSE(View()._currencyHudView->Soft->GetNode().ActiveSelf());
  hud->SetCurrencyPanelState(false, nullptr, true);
  EXPECT_FALSE(Currency().ActiveSelf());
  EXPECT_EQ(Currency().GetTransform().GetParent(), &HudNode());
  // Later siblings are drawn over earlier ones, so index 0 puts the panel beneath the other
  // widgets.
  EXPECT_EQ(Currency().GetTransform().GetSiblingIndex(), 0);
  EXPECT_EQ(View().CurrencyPanelStackSize(), 0u);
  hud->SetCurrencyPanelState(false, nullptr, true);  // an empty stack pops nothing
  EXPECT_FALSE(Currency().ActiveSelf());

  // A top whose window was destroyed counts as nobody.
  hud->SetCurrencyPanelState(true, &inventory->GetTransform(), true);
  // The stack is now inventory, phone. Destroying the inventory leaves a dead entry underneath,
  // which the next pop brings to the top.
  hud->SetCurrencyPanelState(true, &phone->GetTransform(), true);
  world.DestroyImmediate(*inventory);
  hud->SetCurrencyPanelState(false, nullptr, true);
  EXPECT_FALSE(Currency().ActiveSelf());
  // The panel must also leave the phone, whose entry was just popped; otherwise it would stay in a
  // window that no longer asks for it.
  EXPECT_EQ(Currency().GetTransform().GetParent(), &HudNode());
}

TEST_F(HudMediatorTest, TransientRequestsParkPartsAndBringThemBackInPlace) {
  hud->Initialize(uiRoot->GetTransform());
  hud->Show();
  HUDElementsHider& hider = Hider();
  // Parking means becoming a child of the hider's own node. Parts in place are children of the
  // hider's parent, except the spell panel, which belongs to the lower bar.
  engine::Transform& hiderNode = hider.GetNode().GetTransform();
  engine::Transform& parts = *hiderNode.GetParent();
  engine::Transform& tools = Part(hider._toolsPanel);
  engine::Transform& magic = Part(hider._magicPanel);
  engine::Transform& lower = Part(hider._lowerPanel);
  const GuiControlID camera[] = {GuiControlID::CameraChargeButton};
  const GuiControlID sickle[] = {GuiControlID::ToolChargeButton};
  const GuiControlID stone[] = {GuiControlID::MagicControl};
  const GuiControlID phone[] = {GuiControlID::MobileButton};
  // Remembered because parking only moves a part to another parent: its own active flag must come
  // back as it was.
  const bool toolsActive = tools.GetNode().ActiveSelf();

  controls->SetGuiControlsActive(camera, false, false);
  EXPECT_EQ(tools.GetParent(), &hiderNode);
  // Hidden through the camera id and brought back through the tool id, so no count is kept for
  // each id.
  controls->SetGuiControlsActive(sickle, true, false);  // either id moves the panel of both bars
  EXPECT_EQ(tools.GetParent(), &parts);
  EXPECT_EQ(tools.GetNode().ActiveSelf(), toolsActive);

  // The second round would show an index that drifts with every trip.
  for (int round = 0; round < 2; ++round) {
    controls->SetGuiControlsActive(stone, false, false);
    EXPECT_EQ(magic.GetParent(), &hiderNode);
    controls->SetGuiControlsActive(stone, true, false);
    // Showing a part that is already in place must change nothing, neither its parent nor its
    // index.
    controls->SetGuiControlsActive(stone, true, false);
    EXPECT_EQ(magic.GetParent(), &lower);
    EXPECT_EQ(magic.GetSiblingIndex(), HUDElementsHider::kMagicPanelIndex);
  }

  controls->SetGuiControlsActive(phone, false, false);
  controls->SetGuiControlsActive(phone, true, false);
  engine::Transform& mobile = Part(hider._mobilePanel);
  // Unlike the spell panel, this one has no fixed index and comes back as the last child.
  EXPECT_EQ(mobile.GetSiblingIndex(), parts.GetChildCount() - 1);

  // Ids without a HUD part move nothing.
  std::vector<int> before;
  // Instance ids in child order reveal a reordering as well as a part that was taken away.
  for (int i = 0; i < parts.GetChildCount(); ++i) before.push_back(parts.GetChild(i)->GetNode().GetInstanceID());
  const GuiControlID others[] = {GuiControlID::MapButton, GuiControlID::InventoryButton,
                                 GuiControlID::SkipTutorialButton};
  controls->SetGuiControlsActive(others, false, false);
  std::vector<int> after;
  for (int i = 0; i < parts.GetChildCount(); ++i) after.push_back(parts.GetChild(i)->GetNode().GetInstanceID());
  EXPECT_EQ(before, after);
  // Nothing is left parked, which also confirms that each earlier hide was undone.
  EXPECT_EQ(hiderNode.GetChildCount(), 0);
}

TEST_F(HudMediatorTest, SwitchesShowSingleButtonsAndTheSeasonButtonWaitsForTheTutorial) {
  save->state.IsTutorialEnabled = true;
  auto player = std::make_shared<app::PlayerModel>();
  player->SaveController = save;
  // Called by hand because no container builds this model; the save controller has to be set
  // before it.
  player->OnInjected();
  hud->PlayerModel = player;
  hud->SeasonsManager = std::make_shared<OpenSeason>();
  // Set while no view exists, so showing the HUD has to read the stored switches and cannot rely
  // on being told of a change.
  for (GuiControlID id : {GuiControlID::SeasonButton, GuiControlID::MobileButton, GuiControlID::MagicControl})
    controls->SetGuiControlState(id, true);
  hud->Initialize(uiRoot->GetTransform());
  engine::LogCapture log;
  hud->Show();
  HUDButtonsListener& buttons = *View().ButtonsListener();
  // The season is open and its switch on, but the tutorial runs.
  EXPECT_FALSE(buttons._ratingSeasonButton->GetNode().ActiveSelf());
  EXPECT_TRUE(buttons._showMobileButton->GetNode().ActiveSelf());
  EXPECT_TRUE(View()._magicPanelImage->ActiveSelf());
  // No test code turned this button's switch on, so it stays hidden.
  EXPECT_FALSE(buttons._showDebugPanelButton->GetNode().ActiveSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Tutorial is enabled = True"));

  // The switch already was on and the tutorial still runs, yet setting it again shows the button:
  // the tutorial is weighed when the HUD is shown, not when this switch is set.
  controls->SetGuiControlState(GuiControlID::SeasonButton, true);
  EXPECT_TRUE(buttons._ratingSeasonButton->GetNode().ActiveSelf());
  controls->SetGuiControlState(GuiControlID::AtticExitButton, true);
  // The switch and the direct call drive the same button and neither outranks the other, so on
  // followed by off ends hidden.
  hud->SetAtticExitButtonState(false);  // whichever came last
  EXPECT_FALSE(buttons._exitAtticButton->GetNode().ActiveSelf());
  hud->SetShopExitButtonState(true);
  EXPECT_TRUE(buttons._exitShopButton->GetNode().ActiveSelf());

  // The link buttons: one at a time, or none.
  hud->SwitchExtLinkBtnTo(ExtLinkPanelType::Kinzo);
  EXPECT_TRUE(View()._kinzoPanel->GetNode().ActiveSelf());
  EXPECT_FALSE(View()._outerWindowPanel->GetNode().ActiveSelf());
  hud->SwitchExtLinkBtnTo(ExtLinkPanelType::OuterWindow);
  EXPECT_FALSE(View()._kinzoPanel->GetNode().ActiveSelf());
  EXPECT_TRUE(View()._outerWindowPanel->GetNode().ActiveSelf());
  hud->HideExtLinkButtons();
  EXPECT_FALSE(View()._outerWindowPanel->GetNode().ActiveSelf());
}

TEST_F(HudMediatorTest, TapsReachTheWindowsAndNeighboursTheyOpen) {
  // One object registered under four interfaces, so that calls to different neighbours land in one
  // journal and their order can be checked.
  auto neighbours = std::make_shared<Neighbours>();
  auto container = std::make_shared<core::di::Container>();
  container->RegisterInstance<online::IBankMediator>(neighbours);
  container->RegisterInstance<collecting::ICollectableInfoMediator>(neighbours);
  container->RegisterInstance<progress::IAchievementMediator>(neighbours);
  container->RegisterInstance<online::IOfferMediator>(neighbours);
  auto gui = std::make_shared<ui::testing::RecordingGuiRoot>();
  hud->Container = container;
  hud->GuiRoot = gui;
  hud->CurrentTimeProvider = std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  hud->Initialize(uiRoot->GetTransform());
  hud->Show();
  // The recording panel stands in for the packaged countdown, so that it is the one the HUD finds.
  engine::DestroyImmediate(View()._offerPanel->GetComponent<online::OfferPanelNew>());
  auto* offer = View()._offerPanel->AddComponent<RecordingOfferPanel>();
  // Raising a click before this step would reach nobody.
  engine.Step(0.1f);  // the view connects its buttons when it starts

  engine::LogCapture log;
  View().ButtonsListener()->_showMobileButton->onClick.Raise();
  // The trailing blank belongs to the entry: the text passed along with the window is empty.
  EXPECT_EQ(gui->calls, std::vector<std::string>{"show Mobile int 0 text "});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[HUD] Show panel Mobile"));
  View()._currencyHudView->Hard->onClick.Raise();
  View()._currencyHudView->Soft->onClick.Raise();
  auto& row = *View()._questCollectablesPanel->QuestItems()[0].Get();
  auto requirement = std::make_shared<progress::CollectibleParam>();
  requirement->CollectItemName = "snowlark";
  requirement->NeedToCollect = 0;
  // A component starts only while its node and the nodes above it are active, so both the panel
  // and the row are switched on before the next step.
  View()._questCollectablesPanel->GetNode().SetActive(true);
  row.GetNode().SetActive(true);
  row.BuildItem(requirement, "", nullptr);
  EXPECT_EQ(row._progressFiller->GetFillAmount(), 0.f);  // a need of 0 fills nothing
  // The row missed the first step, so it needs one of its own to start before its button is
  // tapped.
  engine.Step(0.1f);
  EXPECT_TRUE(row.HasStarted());
  row._button->onClick.Raise();
  View().ButtonsListener()->_achievementNotificationButton->onClick.Raise();
  // Raised on the recording mediator in place of a real offer. The dates are defaults, since the
  // recording panel ignores them.
  neighbours->start.Raise("OFFER_KEY", "offer_icon", core::DateTime(), core::DateTime());
  EXPECT_TRUE(View()._offerPanel->ActiveSelf());  // whatever the switch says
  neighbours->stop.Raise();
  // Each currency tap gives two entries, and the row passes on the item name of the requirement it
  // was built from.
  EXPECT_EQ(neighbours->calls,
            (std::vector<std::string>{"tab Hard", "bank", "tab Soft", "bank", "info snowlark", "achievements"}));
  EXPECT_EQ(offer->calls, (std::vector<std::string>{"init OFFER_KEY offer_icon clocked", "stop"}));

  // Tools are the charge window's: without one the tap only says so.
  View()._cameraView->Button->onClick.Raise();
  // No such window was registered in the container, so the tap ends in a warning.
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[HUD] No charge window"));
  // The shop and attic exits are raised by the HUD itself.
  int exits = 0;
  hud->ShopExitButtonClicked += [&] { ++exits; };
  // Adding 10 here and 1 for the shop keeps the two apart: 11 means each was raised exactly once,
  // while a shop exit raised twice would give 12.
  hud->AtticExitButtonClicked() += [&] { exits += 10; };
  View().ButtonsListener()->_exitShopButton->onClick.Raise();
  View().ButtonsListener()->_exitAtticButton->onClick.Raise();
  EXPECT_EQ(exits, 11);
  // The token toggle shows its panel while on.
  View().ButtonsListener()->_tokenToggle->SetIsOn(true);
  EXPECT_TRUE(View()._tokenPanel->ActiveSelf());
  View().ButtonsListener()->_tokenToggle->SetIsOn(false);
  EXPECT_FALSE(View()._tokenPanel->ActiveSelf());
}

TEST_F(HudMediatorTest, ThePermanentOfferWindowIsMadeOnceAndReused) {
  // Set here because the fixture links only the HUD template.
  provider->PermanentOfferWindow = app::NodeCacheLink("Prefabs/UI/PermanentOfferWindow");
  hud->Initialize(uiRoot->GetTransform());
  hud->ShowPermanentOfferWindow();
  // Kept to compare after the second show: the same address means the window was hidden and shown
  // again, not rebuilt.
  engine::Node* window = hud->PermanentOfferWindowNode();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTransform().GetParent(), &HudNode());
  hud->HidePermanentOfferWindow();
  EXPECT_FALSE(window->ActiveSelf());
  hud->ShowPermanentOfferWindow();
  EXPECT_EQ(hud->PermanentOfferWindowNode(), window);
  EXPECT_TRUE(window->ActiveSelf());
  // Its back button closes it.
  window->GetComponent<online::PermanentOfferWindow>()->_backButton->onClick.Raise();
  EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace
}  // namespace ui
