/*
 * Drives the VK sign-in window through the interface fixture: the constructor registers the
 * mediator, starts the interface and then initializes the mediator under the parent node of its
 * panel, and the tests tap its controls. The two click events append to one shared list, so the
 * order of the answers is compared as well as their number.
 */
#include "online/authorization/authorize_vk_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/scene_components.h"
#include "ui/windows_fixture.h"

namespace online {
namespace {

constexpr const char* kView = "NewGuiRoot(Clone)/AuthorizeVk/AuthorizeVk";

struct AuthorizeVkMediatorTest : ::testing::Test, ui::testing::WindowsFixture {
  AuthorizeVkMediatorTest() {
    online::RegisterSceneComponents();
    provider->AuthorizeVk = app::NodeCacheLink("Prefabs/UI/AuthorizeVk");
    container.RegisterSingleton<AuthorizeVkMediator>();
    StartInterface();
    mediator = container.Resolve<AuthorizeVkMediator>();
    // The mediator is handed its layer node directly and is not registered as a panel, which is
    // why Root().Show finds no panel for this ID in the second test.
    mediator->Initialize(*Root().GetParrent(ui::GuiPanelID::AuthorizeVk));
    mediator->JoinClicked += [this] { events.push_back("join"); };
    mediator->CloseClicked += [this] { events.push_back("close"); };
  }
  std::string PathOf(const char* part) { return std::string(kView) + "/" + part; }

  std::shared_ptr<AuthorizeVkMediator> mediator;
  std::vector<std::string> events;
};

TEST_F(AuthorizeVkMediatorTest, TheWindowIsBuiltInItsLayerAndEachWayOutHidesIt) {
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AuthorizeVK: initialized"));
  ASSERT_NE(mediator->View(), nullptr);
  EXPECT_FALSE(IsActive(kView)) << "built hidden";
  EXPECT_EQ(mediator->GuiPanelId(), ui::GuiPanelID::AuthorizeVk);
  for (const char* way : {"Window/CancelButton", "Backdrop", "Window/JoinButton"}) {
    SCOPED_TRACE(way);
    // Each way out hides the window, so it has to be shown again before the next one.
    mediator->Show();
    EXPECT_TRUE(IsActive(kView));
    if (std::string_view(way) == "Backdrop") {
      driver.TapAt(kBeside);
    } else {
      EXPECT_TRUE(driver.Tap(PathOf(way)));
    }
    EXPECT_FALSE(IsActive(kView));
  }
  // Cancel and the backdrop both raise CloseClicked; the join button raises JoinClicked alone.
  EXPECT_EQ(events, (std::vector<std::string>{"close", "close", "join"}));
  // Hidden, the window takes no tap: a second join raises nothing.
  EXPECT_FALSE(driver.Tap(PathOf("Window/JoinButton")));
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(AuthorizeVkMediatorTest, TheWindowRegistryLeavesTheSignInWindowOut) {
  Root().Show(ui::GuiPanelID::AuthorizeVk);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find GuiPanel with ID = AuthorizeVk"));
  EXPECT_FALSE(IsActive(kView));
}

}  // namespace
}  // namespace online
