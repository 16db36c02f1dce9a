/*
 * Checks the controller that alternates two link buttons on the HUD and reacts to taps on them.
 * The fake HUD is both ends of the conversation: tests raise its events as input and read its
 * journal with Take as output, while the fake market and the URL handler record what a tap opened.
 * A controller must exist before the events are raised, and the rotation starts with the HUD's
 * Loaded event. Take empties the journal, so each check sees just the calls since the previous
 * one.
 */
#include "ui/ext_link_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/scene_fixture.h"
#include "core/di/scene_object_builder.h"
#include "engine/behaviour.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/url_handler.h"
#include "fake_hud_mediator.h"
#include "tests/app/packaged_settings.h"
#include "ui/scene_components.h"

namespace ui {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

constexpr const char* kStoreUrl = "https://store.example/apps/other";

// A Behaviour as well as a market, because the builder looks the interface up on a scene node.
class FakeMarket final : public engine::Behaviour, public IMarketController {
 public:
  int shown = 0;
  void ShowMarket() override { ++shown; }
};

// The shipped tuning values with the link buttons' two settings replaced.
std::shared_ptr<app::ProjectSettingsDB> Settings(ExtLinkPanelType defaultButton, int minutes) {
  return app::testing::PackagedSettings(
      {{"_defaultAdButton", static_cast<int>(defaultButton)}, {"_adButtonsChangingTimeMins", minutes}});
}

class ExtLinkControllerTest : public ::testing::Test, protected app::testing::SceneFixture {
 protected:
  ExtLinkControllerTest() {
    // The list of opened addresses is shared by the whole process, so it is emptied before and
    // after a test to keep one test's addresses out of another's.
    engine::UrlHandler::Clear();
    ui::RegisterSceneComponents();
    engine::ComponentRegistry::Register<FakeMarket>("FakeMarket");
    engine::Node* singletons = Node("Singletones");
    market_ = Node("MarketController", singletons)->AddComponent<FakeMarket>();
    // The path has to match the two nodes created just above.
    builder_.RegisterSceneObject<IMarketController>("Singletones/MarketController");
  }
  ~ExtLinkControllerTest() override { engine::UrlHandler::Clear(); }

  // A controller built up against a HUD of its own, the way the container injects it.
  ExtLinkController* Make(ExtLinkPanelType defaultButton, int minutes, std::string url = kStoreUrl) {
    // A new HUD per call, so hud_ and its journal belong to the latest controller and events
    // raised later do not reach earlier ones. Tests that call Make in a loop depend on the newest
    // registrations being the ones injected.
    hud_ = std::make_shared<testing::FakeHudMediator>();
    builder_.RegisterInstance<IHudMediator>(hud_);
    builder_.RegisterInstance<app::ProjectSettingsDB, app::ProjectSettingsDB>(Settings(defaultButton, minutes));
    engine::Node* node = Node("AdButtonsController");
    // The address is filled in while the node is inactive, so the controller already has it when
    // the node is activated.
    node->SetActive(false);
    auto* controller = node->AddComponent<ExtLinkController>();
    controller->_kinzoStoreUrl = std::move(url);
    node->SetActive(true);
    return controller;
  }

  void Tick(int times = 1) {
    // Stands for the end of one rotation period; no engine time has to pass.
    for (int i = 0; i < times; ++i) hud_->OnExtLinksTimerFinished().Raise();
  }
  void Tap(ExtLinkPanelType type) { hud_->OnExtLinkClick().Raise(type); }

  engine::LogCapture log_;
  core::di::SceneObjectBuilder builder_;
  std::shared_ptr<testing::FakeHudMediator> hud_;
  FakeMarket* market_ = nullptr;
};

TEST_F(ExtLinkControllerTest, OnceTheHudIsBuiltTheButtonsTakeTurnsFromTheDefaultOne) {
  struct Case {
    ExtLinkPanelType defaultButton;
    Strings calls;
  };
  // Loaded gives the "cycle" entry and the first switch, and each of the three ticks gives one
  // more. Starting from Kinzo that is Kinzo, then OuterWindow, Kinzo, OuterWindow.
  const std::vector<Case> cases = {
      {ExtLinkPanelType::Kinzo,
       {"cycle 5", "switch Kinzo", "switch OuterWindow", "switch Kinzo", "switch OuterWindow"}},
      {ExtLinkPanelType::OuterWindow,
       {"cycle 5", "switch OuterWindow", "switch Kinzo", "switch OuterWindow", "switch Kinzo"}},
  };
  for (const Case& c : cases) {
    ExtLinkController* controller = Make(c.defaultButton, 5);
    // Subscribed when injected: nothing happens before the HUD is built.
    EXPECT_TRUE(hud_->Take().empty());
    hud_->Loaded().Raise();
    Tick(3);
    EXPECT_EQ(hud_->Take(), c.calls) << core::EnumToString(c.defaultButton);
    // Three ticks are an odd number of turns, so the rotation ends on the button that was not the
    // default.
    EXPECT_EQ(controller->ActivePanel(), c.defaultButton == ExtLinkPanelType::Kinzo ? ExtLinkPanelType::OuterWindow
                                                                                  : ExtLinkPanelType::Kinzo);
  }
}

TEST_F(ExtLinkControllerTest, ATapOnTheMarketButtonOpensTheMarketAndLeavesOnlyTheOtherButton) {
  ExtLinkController* controller = Make(ExtLinkPanelType::OuterWindow, 5);
  hud_->Loaded().Raise();
  // Drops the entries written by Loaded, leaving the journal to the tap.
  hud_->Take();
  Tap(ExtLinkPanelType::OuterWindow);
  EXPECT_EQ(market_->shown, 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "OUTER WINDOW CLICK"));
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
  // A tap hides both buttons first and then brings up the one not tapped yet.
  EXPECT_EQ(hud_->Take(), (Strings{"hide links", "switch Kinzo"}));
  // IsShowed reports that a button's link was tapped, not that the button is visible: it is true
  // for the one just hidden.
  EXPECT_TRUE(controller->IsShowed(ExtLinkPanelType::OuterWindow));
  EXPECT_FALSE(controller->IsShowed(ExtLinkPanelType::Kinzo));
  Tick(2);
  // With one button left, a tick selects that same button again instead of stopping the rotation.
  EXPECT_EQ(hud_->Take(), (Strings{"switch Kinzo", "switch Kinzo"}));
}

TEST_F(ExtLinkControllerTest, ATapOnTheOtherAppOpensItsStorePageThroughTheUrlHandler) {
  Make(ExtLinkPanelType::Kinzo, 5);
  hud_->Loaded().Raise();
  hud_->Take();
  Tap(ExtLinkPanelType::Kinzo);
  EXPECT_EQ(engine::UrlHandler::Opened(), Strings{kStoreUrl});
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Kinzo panel was opened"));
  EXPECT_EQ(market_->shown, 0);
  EXPECT_EQ(hud_->Take(), (Strings{"hide links", "switch OuterWindow"}));

  // After taps on both, neither shows again and the rotation ticks without effect.
  Tap(ExtLinkPanelType::OuterWindow);
  EXPECT_EQ(market_->shown, 1);
  // No "switch" follows the hide, since both buttons have now been tapped.
  EXPECT_EQ(hud_->Take(), Strings{"hide links"});
  Tick(3);
  EXPECT_TRUE(hud_->Take().empty());
}

TEST_F(ExtLinkControllerTest, WithoutAStoreAddressTheOtherAppsButtonOpensNothing) {
  ExtLinkController* controller = Make(ExtLinkPanelType::Kinzo, 5, "");
  hud_->Loaded().Raise();
  hud_->Take();
  Tap(ExtLinkPanelType::Kinzo);
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
  EXPECT_FALSE(log_.Contains(LogLevel::Info, "Kinzo panel was opened"));
  // A warning takes the place of the "opened" message, but the journal below is the same as for a
  // tap with an address.
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Warning, "No store address of the other app is set"));
  // The tap still counts.
  EXPECT_TRUE(controller->IsShowed(ExtLinkPanelType::Kinzo));
  EXPECT_EQ(hud_->Take(), (Strings{"hide links", "switch OuterWindow"}));
}

TEST_F(ExtLinkControllerTest, AButtonOfAnUnknownKindOpensNothingAndMarksNothing) {
  ExtLinkController* controller = Make(ExtLinkPanelType::Kinzo, 5);
  hud_->Loaded().Raise();
  hud_->Take();
  // Cast from a number that matches neither kind of button.
  Tap(static_cast<ExtLinkPanelType>(7));
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
  EXPECT_EQ(market_->shown, 0);
  EXPECT_FALSE(controller->IsShowed(ExtLinkPanelType::Kinzo));
  EXPECT_FALSE(controller->IsShowed(ExtLinkPanelType::OuterWindow));
  // The tap still moves the rotation on from Kinzo to OuterWindow, although neither is marked as
  // tapped.
  EXPECT_EQ(hud_->Take(), (Strings{"hide links", "switch OuterWindow"}));
}

TEST_F(ExtLinkControllerTest, APeriodOfZeroOrLessShowsTheDefaultButtonWithoutRotating) {
  for (int minutes : {0, -3}) {
    Make(ExtLinkPanelType::Kinzo, minutes);
    hud_->Loaded().Raise();
    // There is no "cycle" entry: the HUD's timer is not set up for such a period, and the default
    // button is shown once.
    EXPECT_EQ(hud_->Take(), Strings{"switch Kinzo"}) << minutes;
    // The log spans both rounds, so the number in the text is what ties a warning to its own
    // round.
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Warning, "AdButtonsChangingTimeMins is " + std::to_string(minutes)));
  }
}

TEST_F(ExtLinkControllerTest, DestroyedItLeavesTheHud) {
  ExtLinkController* controller = Make(ExtLinkPanelType::Kinzo, 5);
  // The HUD outlives the controller here, so a subscription left behind would show up in the
  // journal or the opened addresses.
  world.DestroyImmediate(controller->GetNode());
  hud_->Loaded().Raise();
  Tap(ExtLinkPanelType::Kinzo);
  Tick();
  EXPECT_TRUE(hud_->Take().empty());
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
}

TEST_F(ExtLinkControllerTest, TheStartSceneObjectIsFoundByItsPathWithItsAddressFromTheSceneFile) {
  hud_ = std::make_shared<testing::FakeHudMediator>();
  builder_.RegisterInstance<IHudMediator>(hud_);
  builder_.RegisterInstance<app::ProjectSettingsDB, app::ProjectSettingsDB>(Settings(ExtLinkPanelType::OuterWindow, 7));
  // Registered before the scene exists; the path is resolved after the scene has been loaded.
  builder_.RegisterSceneObject<ExtLinkController>("Singletones/AdButtonsController");
  Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/_Start"]})");
  // The address is spliced between two raw literals, so it must not contain characters that JSON
  // needs escaped.
  Put("Scenes/_Start.scene", std::string(R"({"roots": [{"name": "Singletones", "children": [
      {"name": "AdButtonsController", "components": [
        {"type": "ExtLinkController", "fields": {"_kinzoStoreUrl": ")") + kStoreUrl + R"("}}]}]}]})");
  ASSERT_TRUE(engine.GetSceneLoader().LoadBuildList());
  ASSERT_TRUE(engine.GetSceneLoader().LoadScene("_Start"));
  engine.Step(0.1f);
  auto controller = builder_.Resolve<ExtLinkController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->_kinzoStoreUrl, kStoreUrl);
  hud_->Loaded().Raise();
  EXPECT_EQ(hud_->Take(), (Strings{"cycle 7", "switch OuterWindow"}));
  // The tap is handled by the kind it carries, not by the button on display, which is OuterWindow
  // at this point.
  Tap(ExtLinkPanelType::Kinzo);
  EXPECT_EQ(engine::UrlHandler::Opened(), Strings{kStoreUrl});
}

}  // namespace
}  // namespace ui
