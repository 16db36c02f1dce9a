// The attic room in the whole game: what the decoration side sets while the heroine is in the city is shown
// by the packaged attic once it loads, and leaving it unbinds the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "app/scenes/scene_manager.h"
#include "attic/heroines/character_attic_agent.h"
#include "attic/heroines/character_attic_ai.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "attic/room/attic_3d_controller.h"
#include "core/enum_info.h"
#include "attic/room/attic_view.h"
#include "engine/colliders.h"
#include "engine/nav/nav_mesh.h"
#include "engine/preferences.h"
#include "engine/render/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/temp_folder.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "world/player_agent.h"
#include "game/game_run.h"

namespace app {
namespace {

using shops::DecorType;
using testing::GameRun;

// Gives an empty string both for a missing slot and for a slot that shows nothing, so a slot that
// can't be found fails the name comparison instead of crashing the test on a null pointer.
std::string ShownName(attic::AtticSlotView* slot) {
  engine::Node* shown = slot ? slot->ShownInstance() : nullptr;
  return shown ? shown->GetName() : "";
}

// The order is the point of this test: content is given to the controller while no attic is
// loaded, then the scene loads, and the same controller must have handed that content to the new
// view. Leaving for the city must then drop the view and the decorating mode.
TEST(AtticRoomRoadTest, ContentSetInTheCityIsShownByThePackagedAtticAndLeavingUnbindsIt) {
  engine::TempFolder data;
  engine::ScopedPreferences preferences;
  GameRun run(data.Path(), "_Start");
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
  auto scenes = run.Container().Resolve<ISceneManager>();
  // Reaching the scene isn't taken as the end of loading. The test waits separately for the load
  // process to finish before it asks for anything else.
  ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));

  // The container knows only the interface, and the view is checked through the concrete class.
  // The cast gives null for a different implementation, so the assert comes before the first use.
  auto controller = std::dynamic_pointer_cast<attic::Attic3DController>(
      run.Container().Resolve<attic::IAttic3DController>());
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->IlluminationController, run.Container().Resolve<world::IIlluminationController>());
  // Without a view the call is answered by an error in the log, matched letter by letter, spelling
  // included. The same call succeeds further down, once the attic is loaded.
  controller->SetState(true);
  EXPECT_TRUE(run.log.Contains(engine::LogLevel::Error, "AtticView is not initilized"));
  // Only slot 0 of each type gets content. Frame slot 1 is left out on purpose for the check below
  // that expects EmptyFrame there.
  controller->SetView(DecorType::Frame, {{0, "frame_oak"}});
  controller->SetView(DecorType::Vase, {{0, "vase_blue"}});
  // The two pictures take different roads: the frame gets a sprite name that must be found in the
  // packaged assets, the vase gets a finished texture object.
  controller->SetTextures(DecorType::Frame, attic::SlotNames{{0, "fam_lampwick_2"}});
  const auto plant = std::make_shared<engine::ui::Texture>("plant_cobblebloom_4", 128, 128);
  controller->SetTexture(DecorType::Vase, 0, plant);

  scenes->LoadScene(Teleport::TELEPORT_ATTIC, "StartPoint");
  ASSERT_TRUE(run.RunUntilScene("LOC_Attic_Level0", 3.f));
  ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));
  attic::AtticView* view = controller->View();
  ASSERT_NE(view, nullptr);
  // Level 0: two frames and one vase.
  EXPECT_EQ(view->Slots().size(), 3u);
  attic::AtticSlotView* frame = view->FindSlot(DecorType::Frame, 0);
  // The view id and the shown node have different names: frame_oak set for slot 0 appears as
  // FrameOak, with the suffix "(Clone)" of an instantiated node.
  EXPECT_EQ(ShownName(frame), "FrameOak(Clone)");
  EXPECT_EQ(ShownName(view->FindSlot(DecorType::Frame, 1)), "EmptyFrame(Clone)");
  EXPECT_EQ(ShownName(view->FindSlot(DecorType::Vase, 0)), "VaseBlue(Clone)");
  ASSERT_NE(frame->Photo(), nullptr);
  EXPECT_TRUE(frame->Photo()->IsEnabled()) << "the card's sprite is in a packaged sheet";
  EXPECT_EQ(frame->Photo()->GetSprite()->GetName(), "fam_lampwick_2");
  attic::AtticSlotView* vase = view->FindSlot(DecorType::Vase, 0);
  ASSERT_NE(vase->TexturePhoto(), nullptr);
  EXPECT_TRUE(vase->TexturePhoto()->IsShown());
  // The slots take taps only while decorating.
  EXPECT_FALSE(frame->GetNode().GetComponent<engine::BoxCollider>()->IsEnabled());
  controller->SetState(true);
  EXPECT_TRUE(frame->GetNode().GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_EQ(frame->GetNode().GetLayer(), engine::LayerTable::NameToLayer("ClickEvent"));

  scenes->LoadScene(Teleport::TELEPORT_CITY, "AtticEntrance");
  ASSERT_TRUE(run.RunUntilScene("LOC_City", 3.f));
  // Nobody switched decorating off before leaving, so the Disable state here must come from the
  // attic's unloading.
  EXPECT_EQ(controller->View(), nullptr);
  EXPECT_EQ(controller->State(), attic::AtticEditorModeState::Disable);
}


TEST(AtticRoomRoadTest, TheFourHeroinesWalkBetweenFreePointsOfThePackagedAtticAndNoWalkingHeroineIsMade) {
  engine::TempFolder data;
  engine::ScopedPreferences preferences;
  GameRun run(data.Path(), "_Start");
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
  auto scenes = run.Container().Resolve<ISceneManager>();
  ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));
  scenes->LoadScene(Teleport::TELEPORT_ATTIC, "StartPoint");
  ASSERT_TRUE(run.RunUntilScene("LOC_Attic_Level0", 3.f));
  ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));

  engine::World& game = run.engine.GetWorld();
  EXPECT_EQ(game.FindComponentsOfType<world::PlayerAgent>().size(), 0u);
  const auto heroines = game.FindComponentsOfType<attic::CharacterAtticAI>();
  ASSERT_EQ(heroines.size(), 4u);
  // Filled in the order of the heroines, so spawns[i] belongs to heroines[i] in the distance check
  // at the end.
  std::vector<glm::vec3> spawns;
  for (attic::CharacterAtticAI* ai : heroines) {
    ASSERT_NE(ai->Agent(), nullptr) << core::EnumToString(ai->Character());
    spawns.push_back(ai->Agent()->GetTransform().GetPosition());
  }
  EXPECT_EQ(game.FindComponentsOfType<attic::CharacterAtticAgent>().size(), 4u);

  // 20 s: everyone has left her spawn for a point; no point and no cluster is ever held twice.
  const int mask = attic::CharacterAtticAgent::AtticAreaMask();
  // 600 steps over the 20 s named above make 30 steps a second.
  for (int frame = 0; frame < 600; ++frame) {
    run.Step();
    // Rebuilt on every frame: two heroines may use the same point one after the other, but not in
    // the same frame.
    std::vector<const attic::PointOfInterest*> held;
    for (attic::CharacterAtticAI* ai : heroines)
      if (const attic::PointOfInterest* point = ai->CurrentPoi()) {
        ASSERT_EQ(std::count(held.begin(), held.end(), point), 0) << "frame " << frame;
        for (const auto& member : point->PoiClaster())
          ASSERT_EQ(std::count(held.begin(), held.end(), member.Get()), 0) << "frame " << frame;
        EXPECT_FALSE(point->Ignores(ai->Character())) << "frame " << frame;
        // Added after the checks, otherwise a heroine's own point would count as already held.
        // Each one is compared with those before her, which makes at most 0 + 1 + 2 + 3 = 6 pairs
        // a frame.
        held.push_back(point);
      }
  }
  for (std::size_t i = 0; i < heroines.size(); ++i) {
    const glm::vec3 position = heroines[i]->Agent()->GetTransform().GetPosition();
    EXPECT_GT(glm::distance(position, spawns[i]), 0.5f) << core::EnumToString(heroines[i]->Character());
    // Wherever she stopped, mid-walk or at a point, the attic's walkable area must lie within 0.1
    // of her.
    EXPECT_TRUE(engine::nav::NavMesh::SamplePosition(position, 0.1f, mask).has_value())
        << core::EnumToString(heroines[i]->Character());
  }
  EXPECT_FALSE(run.log.Contains(engine::LogLevel::Error, "Poi has no character attached on enter!"));
  EXPECT_FALSE(run.log.Contains(engine::LogLevel::Error, "Poi has no character attached on leave!"));
}

}  // namespace
}  // namespace app
