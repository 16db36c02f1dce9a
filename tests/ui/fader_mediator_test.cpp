/*
 * Checks which picture a fade shows, how the loading bar and the loader overlay are switched, and
 * when a fade reports its end. The fixture brings up the GUI root with a fake save controller,
 * whose game state names the heroine that decides the picture. Fades run as tweens on the canvas
 * group of the fader root, so tests advance time and read its alpha: 1 is covered, 0 is clear. The
 * last test puts the same fader behind a scene manager and checks that loading begins under a
 * covered screen.
 */
#include "ui/fader_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "app/state/game_state.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/stand_in_components.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "world/scene_components.h"
#include "../app/scenes/scene_switch_fakes.h"
#include "ui_fixture.h"
#include "collecting/scene_components.h"
#include "scenarios/scene_components.h"
#include "shops/scene_components.h"

namespace ui {
namespace {

using world::CharacterType;

class FaderMediatorTest : public ::testing::Test, protected testing::UiFixture {
 protected:
  FaderMediatorTest() {
    // Set before the root is initialized, so the fader has its save controller from the start.
    fader->SaveController = save;
    root.Initialize();
    root.ShowAfterVideoFinished();
  }
  // The index of the one picture shown, -1 for none, -2 for several.
  static int Picture(const FaderMediator& mediator) {
    engine::Node* pictures = mediator.View()->GetNode().FindChild("Pictures");
    int shown = -1;
    for (int i = 0; i < pictures->GetChildCount(); ++i) {
      // Once the result is -2 it stays there, because an index is taken only while the result is
      // -1. With pictures 1 and 4 active it goes from -1 to 1 and then to -2.
      if (pictures->GetChild(i)->ActiveSelf()) shown = shown == -1 ? i : -2;
    }
    return shown;
  }
  engine::Node* Bar() const { return fader->View()->GetNode().FindChild("LoadingBar"); }
  float Alpha() const { return root.FaderRoot()->GetNode().GetComponent<engine::ui::CanvasGroup>()->GetAlpha(); }
  // Changes the state the fader reads at the next ShowFade; a picture already shown stays as it
  // is.
  void Heroine(CharacterType character) { save->GetGameState()->Character = character; }

  // Declared before the save controller, which is constructed from it.
  app::testing::SwitchLog log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>(log);
};

TEST_F(FaderMediatorTest, TheFirstLocationFadeShowsTheCommonPictureAndLaterOnesTheHeroinesOrTheAttics) {
  struct Step {
    FadeType type;
    CharacterType heroine;
    int picture;
  };
  // Picture 0 belongs to application fades, 1 is the common one, 2 to 5 are Tirelle, Idrel, Ebrith
  // and Olvane, and 6 is the attic's. In the first run Olvane gets 1 on the first fade and 5 on
  // the second, with nothing changed but the count.
  const std::vector<std::vector<Step>> runs = {
      {{FadeType::Scene, CharacterType::Olvane, 1}, {FadeType::Scene, CharacterType::Olvane, 5},
       {FadeType::Scene, CharacterType::Tirelle, 2}, {FadeType::Scene, CharacterType::Idrel, 3},
       {FadeType::Scene, CharacterType::Ebrith, 4}, {FadeType::Attic, CharacterType::Ebrith, 6}},
      // An application fade neither counts as the first location fade nor is affected by it.
      {{FadeType::Application, CharacterType::Idrel, 0}, {FadeType::Scene, CharacterType::Idrel, 1},
       {FadeType::Application, CharacterType::Idrel, 0}, {FadeType::Scene, CharacterType::Idrel, 3}},
      {{FadeType::Attic, CharacterType::Idrel, 1}, {FadeType::Attic, CharacterType::Idrel, 6}},
      // An unknown heroine or fade type keeps the previous picture.
      {{FadeType::Scene, CharacterType::Tirelle, 1}, {FadeType::Scene, static_cast<CharacterType>(9), 1},
       {static_cast<FadeType>(7), CharacterType::Tirelle, 1}},
  };
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // The mediator remembers whether its first location fade has happened, so each run needs a new
    // one. Its save controller and prefabs are set before Initialize, and it builds its view under
    // the fixture's root.
    FaderMediator fresh;
    fresh.SaveController = save;
    fresh.PrefabsProvider = fader->PrefabsProvider;
    fresh.Initialize(*root.FaderRoot());
    for (std::size_t s = 0; s < runs[r].size(); ++s) {
      const Step& step = runs[r][s];
      Heroine(step.heroine);
      fresh.ShowFade(step.type);
      EXPECT_EQ(Picture(fresh), step.picture) << "run " << r << " step " << s;
    }
  }
}

TEST_F(FaderMediatorTest, ShowFadeHidesTheLoadingBarUntilTheNextProgress) {
  fader->UpdateLoadingBar(0.25f);
  ASSERT_TRUE(Bar()->ActiveSelf());
  // The progress reaches the image unchanged as its fill amount, so an exact comparison holds.
  EXPECT_EQ(Bar()->GetComponent<engine::ui::Image>()->GetFillAmount(), 0.25f);
  fader->ShowFade(FadeType::Scene);
  // A bar left over from earlier progress must not show through a new fade.
  EXPECT_FALSE(Bar()->ActiveSelf());
  EXPECT_EQ(Picture(*fader), 1);
  EXPECT_EQ(fader->View()->GetNode().GetName(), "Fader");
  fader->UpdateLoadingBar(0.9f);
  EXPECT_TRUE(Bar()->ActiveSelf());
  EXPECT_EQ(Bar()->GetComponent<engine::ui::Image>()->GetFillAmount(), 0.9f);
}

TEST_F(FaderMediatorTest, BothFadeDirectionsRaiseFadeCompleteWhenTheTweenEnds) {
  int completions = 0;
  fader->FadeComplete().Subscribe([&] { ++completions; });
  // Starts from a clear screen, so the tween has the whole way from 0 to 1 to go.
  root.FaderRoot()->GetNode().GetComponent<engine::ui::CanvasGroup>()->SetAlpha(0.f);
  fader->ShowFade(FadeType::Scene);
  // The fade takes about a second: at 0.9 s it is under way with no completion, and at 1.1 s it
  // has ended.
  Advance(0.9f);
  EXPECT_EQ(completions, 0);
  EXPECT_GT(Alpha(), 0.f);
  Advance(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Alpha(), 1.f);
  // Hiding every window leaves the fade alone.
  root.HideAll();
  root.Hide(GuiPanelID::Fader);
  Advance(1.f);
  EXPECT_EQ(Alpha(), 1.f);
  fader->HideFade();
  Advance(1.1f);
  // Both directions raise the same event, so a subscriber has to know for itself which fade it was
  // waiting for.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Alpha(), 0.f);
}

TEST_F(FaderMediatorTest, TheLoaderOverlayIsBuiltInactiveAndSwitchedByShowAndHide) {
  // The view exists before the first Show; Show and Hide only switch it on and off.
  engine::Node* view = loader->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTransform().GetParent()->GetNode().GetName(), "Loader");
  EXPECT_FALSE(view->ActiveSelf());
  loader->Show();
  EXPECT_TRUE(view->ActiveSelf());
  loader->Hide();
  EXPECT_FALSE(view->ActiveSelf());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// The scene switch over the packaged location scenes, driven by the real fader's fades.
TEST_F(FaderMediatorTest, ASwitchLoadsBehindTheCoveredScreenAndLiftsTheFadeAfterwards) {
  // The packaged locations carry their spawn points, cameras and colliders.
  engine::RegisterStandInComponents();
  world::RegisterSceneComponents();
  collecting::RegisterSceneComponents();
  scenarios::RegisterSceneComponents();
  shops::RegisterSceneComponents();
  engine.GetSceneLoader().LoadBuildList();
  // The real fader works with fake player, spawn, attic and save objects, so the timing of the
  // switch comes from real tweens.
  app::BasicSceneManager<FaderMediator, app::testing::FakePlayerModel, app::testing::FakePlayerSpawnModel> manager;
  manager.SaveController = save;
  manager.FaderMediator = fader;
  manager.PlayerModel = std::make_shared<app::testing::FakePlayerModel>();
  manager.AtticMediator = std::make_shared<app::testing::FakeAtticMediator>(log);
  manager.AtticModel = std::make_shared<app::testing::FakeAtticModel>(1);
  manager.PlayerSpawnModel = std::make_shared<app::testing::FakePlayerSpawnModel>();
  // Called by hand once the fields above are filled, since no container injects this manager.
  manager.OnInjected();
  std::vector<float> alphaAtStart;
  // Notes the alpha at the moment a teleport starts, which is what shows whether the screen was
  // covered by then.
  manager.OnTeleportStarted().Subscribe([&](const app::Teleport&) { alphaAtStart.push_back(Alpha()); });

  for (app::Teleport tp : {app::Teleport::TELEPORT_BUSSTOP, app::Teleport::TELEPORT_ATTIC, app::Teleport::TELEPORT_CITY}) {
    // Clears the screen before each round, so the fade to cover it runs in full.
    root.FaderRoot()->GetNode().GetComponent<engine::ui::CanvasGroup>()->SetAlpha(0.f);
    manager.LoadScene(tp, "StartPoint");
    // Long enough for the one-second fade and the load behind it. The 1.1 s further down then
    // cover the fade back to a clear screen.
    Advance(1.5f, 1.f / 30);
    ASSERT_FALSE(manager.IsInLoadProcess());
    EXPECT_NE(world.FindNode("StartPoint"), nullptr);
    Advance(1.1f, 1.f / 30);
    EXPECT_EQ(Alpha(), 0.f);
  }
  EXPECT_EQ(world.GetActiveScene()->GetName(), "LOC_City");
  EXPECT_EQ(alphaAtStart, (std::vector<float>{1.f, 1.f, 1.f}));
}

}  // namespace
}  // namespace ui
