// The cheat panel and the release build's lack of it, in the whole game from the packaged assets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/build_settings.h"
#include "app/models/currency_model.h"
#include "app/models/player_model.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/save_controller.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "ui/debug/debug_mediator.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_mediator.h"
#include "ui/widgets/currency_hud_view.h"

namespace app {
namespace {

// Serves both as the text to wait for and as the text Arrivals counts, so the two cannot drift
// apart.
constexpr const char* kArrived = "[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP";

// Counts over the whole log, which continues through a restart inside the same GameRun: 1 after
// the first arrival, 2 once the restarted game arrives.
std::size_t Arrivals(const testing::GameRun& run) {
  std::size_t n = 0;
  for (const auto& message : run.log.Messages(engine::LogLevel::Info))
    if (message.find(kArrived) != std::string::npos) ++n;
  return n;
}

class DebugRoadTest : public ::testing::Test {
 protected:
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(DebugRoadTest, AGameWithoutCheatsHasNoPanelAndHidesTheHudsCheatButton) {
  // The skip leaves the test body, so nothing below runs in a cheat build.
  if constexpr (BuildSettings::IsCheatMode) GTEST_SKIP() << "a cheat build has the panel";
  testing::GameRun run(data_.Path(), "_Start");
  ASSERT_TRUE(run.RunUntilLogged(kArrived, 15.f));
  // TryResolve is used because the absence is the expected result and comes back as null.
  EXPECT_EQ(run.Container().TryResolve<ui::IGuiPanel>("Debug"), nullptr);
  EXPECT_EQ(run.Container().TryResolve<ui::DebugMediator>(), nullptr);
  EXPECT_TRUE(run.engine.GetWorld().FindComponentOfType<PrefabsProvider>()->Debug.ResourcePath().empty())
      << "the start scene's link is dropped, so the panel's template is never loaded";
  EXPECT_EQ(run.engine.GetWorld().FindComponentOfType<ui::DebugView>(true), nullptr);
  auto* hud = run.Container().Resolve<ui::HUDMediator>()->View();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->ButtonsListener()->_showDebugPanelButton->GetNode().ActiveSelf());

  // Starts capturing only here, so errors logged during the start do not enter the exact
  // comparison below.
  engine::LogCapture log;
  run.Container().Resolve<ui::IGuiRoot>()->Show(ui::GuiPanelID::Debug);
  // Raised directly, as a hidden button cannot be pressed. Together with the Show above it may
  // leave one error line in total.
  hud->ButtonsListener()->_showDebugPanelButton->onClick.Raise();
  run.Step();
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Can't find GuiPanel with ID = Debug"});
  EXPECT_EQ(run.engine.GetWorld().FindComponentOfType<ui::DebugView>(true), nullptr);
}

// The panel built by hand into the running game (a game without cheats registers none).
TEST_F(DebugRoadTest, CheatsActOnTheRealModelsAndTheRestartStartsAFreshRunOnTheStartScene) {
  auto run = std::make_unique<testing::GameRun>(data_.Path(), "_Start");
  ASSERT_TRUE(run->RunUntilLogged(kArrived, 15.f));
  auto* provider = run->engine.GetWorld().FindComponentOfType<PrefabsProvider>();
  // Has to be set before Initialize, because in a game without cheats the provider's link is empty
  // and there would be no template to build the view from.
  provider->Debug = NodeCacheLink("Prefabs/UI/Debug");
  auto debug = std::make_shared<ui::DebugMediator>();
  // The mediator is made outside the container, so its dependencies are filled in by hand before
  // it is initialized.
  debug->PrefabsProvider = engine::Ref<PrefabsProvider>::FromThis(provider);
  debug->Container = run->Container().Resolve<core::di::Container>();
  engine::Node* uiRoot = run->engine.GetWorld().FindNode("NewGuiRoot(Clone)");
  ASSERT_NE(uiRoot, nullptr);
  debug->Initialize(uiRoot->GetTransform());
  ASSERT_NE(debug->View(), nullptr);
  debug->Show();

  // The currency shows on the HUD's labels.
  auto& hud = *run->Container().Resolve<ui::HUDMediator>();
  hud.SetCurrencyPanelState(true, nullptr, true);
  // Taken before the gifts and used twice: the labels must show it plus the gift, and after the
  // restart the fresh profile must match it without the gift.
  const CurrencyData before = run->Container().Resolve<CurrencyModel>()->GetCurrencyData();
  debug->View()->_currencySoftButton->onClick.Raise();
  debug->View()->_currencyHardButton->onClick.Raise();
  ui::CurrencyHudView& labels = *hud.View()->_currencyHudView.Get();
  // Compared as text, so the label has to show the plain digits without grouping marks.
  EXPECT_EQ(labels._currencySoftLabel->text(), std::to_string(before.Soft() + ui::DebugMediator::SoftGift));
  EXPECT_EQ(labels._currencyHardLabel->text(), std::to_string(before.Hard() + ui::DebugMediator::HardGift));

  // The tutorial skip over the real models (the story it starts is not the point here).
  debug->View()->_skipTutorialButton->onClick.Raise();
  EXPECT_FALSE(run->Container().Resolve<PlayerModel>()->IsTutorialEnabled());
  // Belongs to the first run and is last used before the Step that ends that run; everything after
  // it is resolved anew from the container.
  ISaveController& save = *run->Container().Resolve<ISaveController>();
  EXPECT_TRUE(save.GetGameState()->RegularWeatherChangeEnabled);

  // The restart: the stored profile goes at once, nothing saves it back, and a fresh run begins on "_Start".
  debug->View()->_restartGameButton->onClick.Raise();
  // Checked before any frame has passed: the click itself removes the key.
  EXPECT_FALSE(engine::Preferences::Current().HasKey(SaveController::kGameStateKey));
  // An explicit save after the restart request must write nothing, or the old profile would be
  // carried into the fresh run.
  save.SaveGame();
  EXPECT_FALSE(engine::Preferences::Current().HasKey(SaveController::kGameStateKey));
  run->Step();
  // One frame is enough to end the old run, and the new one has not yet begun at this point.
  EXPECT_EQ(run->engine.GetWorld().FindComponentOfType<GameMain>(true), nullptr) << "the old run is gone";
  // The test still holds the mediator, but its view went with the old scene and must read as null.
  EXPECT_EQ(debug->View(), nullptr);
  // Checked once more because the end of the old run is another moment at which the profile could
  // be written back.
  EXPECT_FALSE(engine::Preferences::Current().HasKey(SaveController::kGameStateKey));
  ASSERT_TRUE(run->RunUntilScene("_Start", 1.f));
  // Waits for the second arrival, since the first run's line is still in the log and would satisfy
  // a plain search for the text.
  ASSERT_TRUE(run->RunUntil([&] { return Arrivals(*run) == 2; }, 15.f)) << "the new run plays";
  const CurrencyData fresh = run->Container().Resolve<CurrencyModel>()->GetCurrencyData();
  EXPECT_EQ(fresh.Soft(), before.Soft()) << "a fresh profile";
  // The skip above had switched the tutorial off, so finding it on again shows that the player's
  // progress was reset along with the currency.
  EXPECT_TRUE(run->Container().Resolve<PlayerModel>()->IsTutorialEnabled());
}

}  // namespace
}  // namespace app
