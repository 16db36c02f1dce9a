// The registration table over the packaged start scene: what it resolves and under which keys.

#include "game/registration_table.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "app/time/quest_timer.h"
#include "attic/attic_model.h"
#include "attic/clothes_switcher_model.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "online/tasks/i_task_manager.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/fader_mediator.h"
#include "ui/loader_mediator.h"
#include "ui/mentor/mentor_mediator.h"
#include "world/video_camera.h"

namespace app {
namespace {

using engine::LogLevel;

class RegistrationTableTest : public ::testing::Test {
 protected:
  // A scene load takes effect at the next frame.
  RegistrationTableTest() { run_.Step(); }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  testing::GameRun run_{data_.Path(), "_Start"};
};

TEST_F(RegistrationTableTest, TheStartResolvesEverythingButTheInterfaceOfSubsystemsStillToCome) {
  std::vector<std::string> unresolved;
  for (const auto& message : run_.log.Messages(LogLevel::Error))
    if (message.starts_with("Can't resolve")) unresolved.push_back(message);
  // The HUD and the market controller are the only collaborators the start needs that do not exist yet.
  EXPECT_EQ(unresolved, (std::vector<std::string>{
                            "Can't resolve type ui::IHudMediator for ui::ExtLinkController.HUDMediator",
                            "Can't resolve type ui::IMarketController for ui::ExtLinkController.MarketController"}));
}

TEST_F(RegistrationTableTest, ScenePathsFindTheStartScenesObjects) {
  core::di::Container& container = run_.Container();
  auto mainCamera = container.Resolve<engine::Camera>();
  auto uiCamera = container.Resolve<engine::Camera>("UICamera");
  ASSERT_NE(mainCamera, nullptr);
  ASSERT_NE(uiCamera, nullptr);
  EXPECT_EQ(mainCamera->GetNode().GetName(), "Main Camera");
  EXPECT_EQ(uiCamera->GetNode().GetTransform().GetParent()->GetNode().GetName(), "UI Root");
  EXPECT_NE(container.Resolve<ISaveController>(), nullptr);
  EXPECT_NE(container.Resolve<online::ITaskManager>(), nullptr);
  EXPECT_NE(container.Resolve<world::VideoCamera>(), nullptr);
  // The container is registered as itself.
  EXPECT_EQ(container.Resolve<core::di::Container>().get(), &container);
}

TEST_F(RegistrationTableTest, SingletonsAreSharedAndTransientsNew) {
  core::di::Container& container = run_.Container();
  EXPECT_EQ(container.Resolve<ISceneManager>(), container.Resolve<ISceneManager>());
  EXPECT_EQ(container.Resolve<attic::IClothesSwitcherModel>(), container.Resolve<attic::IClothesSwitcherModel>());
  EXPECT_EQ(container.Resolve<attic::IAtticModel>().get(),
            static_cast<attic::IAtticModel*>(container.Resolve<attic::AtticModel>().get()));
  EXPECT_NE(container.Resolve<QuestTimer>(), container.Resolve<QuestTimer>());
}

TEST_F(RegistrationTableTest, EachWindowIsOneObjectUnderItsClassAndUnderItsIdsName) {
  core::di::Container& container = run_.Container();
  const auto panel = [&](ui::GuiPanelID id) {
    return container.TryResolve<ui::IGuiPanel>(core::EnumToString(id)).get();
  };
  const struct {
    ui::GuiPanelID id;
    ui::IGuiPanel* object;
  } windows[] = {
      {ui::GuiPanelID::Fader, container.Resolve<ui::FaderMediator>().get()},
      {ui::GuiPanelID::Loader, container.Resolve<ui::LoaderMediator>().get()},
      {ui::GuiPanelID::Warning, container.Resolve<ui::WarningMediator>().get()},
      {ui::GuiPanelID::Dialogue, container.Resolve<ui::DialogueMediator>().get()},
      {ui::GuiPanelID::ToolTip, container.Resolve<ui::ToolTipMediator>().get()},
      {ui::GuiPanelID::MentorView, container.Resolve<ui::MentorMediator>().get()},
  };
  for (const auto& w : windows) {
    ASSERT_NE(panel(w.id), nullptr) << core::EnumToString(w.id);
    EXPECT_EQ(panel(w.id), w.object) << core::EnumToString(w.id);
    EXPECT_EQ(panel(w.id)->GuiPanelId(), w.id);
  }
  // Every window that is registered at all answers to its own id.
  for (ui::GuiPanelID id : core::EnumValues<ui::GuiPanelID>()) {
    if (ui::IGuiPanel* found = panel(id)) {
      EXPECT_EQ(found->GuiPanelId(), id) << core::EnumToString(id);
    }
  }
  EXPECT_EQ(container.Resolve<ui::IAllertHelper>().get(),
            static_cast<ui::IAllertHelper*>(container.Resolve<ui::AllertHelper>().get()));
}

}  // namespace
}  // namespace app
