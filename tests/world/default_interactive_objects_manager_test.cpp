/*
 * Checks the visible and active flags that the interactive objects manager keeps in the saved game
 * state, and how it passes taps to listeners. The fixture resolves the manager over a fake save,
 * which fills in the default flags before a test begins. From then on subscribing and
 * unsubscribing drive the active flag, and a click goes to the earliest listener still subscribed.
 */
#include "world/default_interactive_objects_manager.h"

#include <gtest/gtest.h>

#include "app/fake_save_controller.h"
#include "core/di/container.h"
#include "engine/log.h"

namespace world {
namespace {

struct Listener {
  int taps = 0;
  void OnTap() { ++taps; }
};

class DefaultInteractiveObjectsTest : public ::testing::Test {
 protected:
  DefaultInteractiveObjectsTest() {
    container_.RegisterInstance<app::ISaveController>(save_);
    container_.RegisterSingleton<IInteractiveObjectsManager, DefaultInteractiveObjectsManager>();
    // The interface was registered just above with this very class, so the static cast down to it
    // is valid.
    manager_ =
        std::static_pointer_cast<DefaultInteractiveObjectsManager>(container_.Resolve<IInteractiveObjectsManager>());
  }
  app::GameState& State() { return save_->state; }

  engine::LogCapture log_;
  std::shared_ptr<app::testing::FakeSaveController> save_ = std::make_shared<app::testing::FakeSaveController>();
  core::di::Container container_;
  std::shared_ptr<DefaultInteractiveObjectsManager> manager_;
};

TEST_F(DefaultInteractiveObjectsTest, ANewGameShowsTheCharactersAndHidesTheRest) {
  EXPECT_TRUE(State().InteractiveObjectsIsVisible.at(InteractiveObjectID::NPC_BusStop_Girls));
  EXPECT_FALSE(State().InteractiveObjectsIsVisible.at(InteractiveObjectID::UP_Attic_ChristmasTree));
  EXPECT_FALSE(State().InteractiveObjectsIsActive.at(InteractiveObjectID::NPC_BusStop_Girls));
  // Saved flags stay as they were.
  State().InteractiveObjectsIsVisible[InteractiveObjectID::UP_Attic_ChristmasTree] = true;
  // Run a second time by hand, as if over a save that already holds flags: an entry that exists
  // keeps its value.
  manager_->OnInjected();
  EXPECT_TRUE(State().InteractiveObjectsIsVisible.at(InteractiveObjectID::UP_Attic_ChristmasTree));
  manager_->SetIsVisible(InteractiveObjectID::UP_Attic_ChristmasTree, false);
  EXPECT_FALSE(State().InteractiveObjectsIsVisible.at(InteractiveObjectID::UP_Attic_ChristmasTree));

  // With its entry gone the object is unknown to the manager, and setting its visibility logs an
  // error.
  State().InteractiveObjectsIsVisible.erase(InteractiveObjectID::Attic);
  manager_->SetIsVisible(InteractiveObjectID::Attic, true);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Can't find interactive object with ID=Attic"));
}

TEST_F(DefaultInteractiveObjectsTest, TheFirstListenerTakesATapAndTheLastOneLeavingDeactivates) {
  const auto girls = InteractiveObjectID::NPC_BusStop_Girls;
  Listener first, second;
  const auto tapFirst = engine::MakeDelegate(&first, &Listener::OnTap);
  manager_->SubscribeClickListener(girls, tapFirst);
  manager_->SubscribeClickListener(girls, engine::MakeDelegate(&first, &Listener::OnTap));  // the same handler
  manager_->SubscribeClickListener(girls, engine::MakeDelegate(&second, &Listener::OnTap));
  // Three subscriptions count as two, because delegates for the same object and method are equal
  // and the repeat is dropped.
  EXPECT_EQ(manager_->ListenerCount(girls), 2u);
  EXPECT_TRUE(State().InteractiveObjectsIsActive.at(girls));
  manager_->Click(girls);
  EXPECT_EQ(first.taps, 1);
  EXPECT_EQ(second.taps, 0);
  // A newly made delegate is enough to remove the stored one. The second listener then moves up
  // and takes the next tap.
  manager_->UnsubscribeClickListener(girls, engine::MakeDelegate(&first, &Listener::OnTap));
  manager_->Click(girls);
  EXPECT_EQ(second.taps, 1);
  manager_->UnsubscribeClickListener(girls, engine::MakeDelegate(&second, &Listener::OnTap));
  EXPECT_FALSE(State().InteractiveObjectsIsActive.at(girls));
  manager_->Click(girls);
  manager_->ForceClick(girls, true);
  // One tap each from before: with nobody subscribed, neither Click nor ForceClick reaches a
  // former listener.
  EXPECT_EQ(first.taps + second.taps, 2);
}

}  // namespace
}  // namespace world
