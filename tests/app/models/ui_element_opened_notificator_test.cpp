/*
 * Checks that a notificator component reports its window through an injected helper, and stays
 * silent when there was none to inject.
 */
#include "app/models/ui_element_opened_notificator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/world.h"

namespace app {
namespace {

TEST(UIElementOpenedNotificatorTest, ReportsItsWindowThroughTheInjectedHelperOnlyOnceInjected) {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::vector<scenarios::UIWindow> opened;
  auto record = [&opened](scenarios::UIWindow window) { opened.push_back(window); };

  // Created before any helper is registered: the call does nothing.
  engine::Node* early = engine.GetWorld().CreateNode("Early");
  auto* lonely = early->AddComponent<UIElementOpenedNotificator>();
  lonely->OnUIWindowWasOpened();
  EXPECT_TRUE(opened.empty());

  // The builder and the helper must exist before the second component is added: no injection call
  // is made here, yet the component holds its helper as soon as AddComponent returns.
  core::di::SceneObjectBuilder container;
  container.RegisterSingleton<UIHelper>();
  // The singleton resolved here is the instance the component gets, so the recorder hears its
  // report.
  container.Resolve<UIHelper>()->WindowWasOpened += record;
  engine::Node* node = engine.GetWorld().CreateNode("MapButton");
  auto* notificator = node->AddComponent<UIElementOpenedNotificator>();
  ASSERT_TRUE(notificator->UiHelper);
  notificator->OnUIWindowWasOpened();
  EXPECT_EQ(opened, (std::vector<scenarios::UIWindow>{scenarios::UIWindow::Map}));
}

}  // namespace
}  // namespace app
