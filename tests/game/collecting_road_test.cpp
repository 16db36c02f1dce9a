// The collecting road of a new game: at the bus stop a familiar is photographed and a plant cut where the
// heroine starts; the cards are in the inventory and the encyclopedia, each tool spent one use, and a
// restart keeps all of it without giving the tools again.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "collecting/charge_tools_model.h"
#include "collecting/collectables/collectables_manager.h"
#include "collecting/photo/photo_mediator.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "engine/physics.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "game/game_run.h"
#include "game/still_to_come.h"
#include "world/input_3d_caster.h"

namespace app {
namespace {

using collecting::ToolType;
using engine::LogLevel;
using testing::GameRun;
using Json = nlohmann::json;

class CollectingRoadTest : public ::testing::Test {
 protected:
  static collecting::CollectablesManager& Manager(GameRun& run) {
    return *run.Container().Resolve<collecting::CollectablesManager>();
  }
  // What stands on the bus stop's points of that name prefix.
  static collecting::CollectibleBehaviour* Standing(GameRun& run, const std::string& prefix) {
    engine::Node* root = run.engine.GetWorld().FindNode("Collectables");
    if (!root || !run.Root()) return nullptr;
    for (int i = 0; i < root->GetTransform().GetChildCount(); ++i) {
      engine::Node& point = root->GetTransform().GetChild(i)->GetNode();
      auto* spawn = point.GetComponent<collecting::CollectableSpawnPoint>();
      if (!point.GetName().starts_with(prefix) || !spawn) continue;
      if (auto* standing = Manager(run).CollectableAt(*spawn)) return standing;
    }
    return nullptr;
  }
  // A tap on the icon where the player sees it: its place on the screen, cast onto the world by the caster.
  static void TapOnScreen(GameRun& run, collecting::CollectibleBehaviour& standing) {
    auto caster = run.Container().Resolve<world::Input3dCaster>();
    const glm::vec3 at =
        caster->GameCamera()->WorldToViewportPoint(standing._collectIcon->GetTransform().GetPosition());
    caster->OnTap({at.x, at.y});
  }
  static Json Saved() { return Json::parse(engine::Preferences::Current().GetString("GameState")); }
  static Json Road(const Json& state) {
    return Json{{"InventoryKeys", state["InventoryKeys"]}, {"InventoryValues", state["InventoryValues"]},
                {"Pedia", state["Pedia"]}, {"ToolsState", state["ChargeToolsState"]["ToolsState"]}};
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(CollectingRoadTest, AFamiliarAndAPlantAreCaughtAtTheBusStopAndSurviveARestart) {
  std::string familiarGroup, plantGroup;
  // The cards each group may give: the inventory holds one of them afterwards.
  std::vector<std::string> familiarCards, plantCards;
  {
    GameRun run(data_.Path(), "_Start");
    // Two points of each kind at a share of 0.5: one familiar and one plant, once the tools are given.
    ASSERT_TRUE(run.RunUntil([&] { return Standing(run, "FamiliarPoint") && Standing(run, "PlantPoint"); }, 20.f));
    run.RunUntil([] { return false; }, 1.f);
    collecting::ChargeToolsModel& tools = *run.Container().Resolve<collecting::ChargeToolsModel>();
    const int camera = tools.GetCharge(ToolType::CameraCharge);
    const int sickle = tools.GetCharge(ToolType::ShovelCharge);
    collecting::CollectibleBehaviour* familiar = Standing(run, "FamiliarPoint");
    EXPECT_TRUE(familiar->IconsShown()) << "in front of the heroine as the camera looks";
    familiarGroup = familiar->CollectibleGroup()->Name;
    familiarCards = familiar->CollectibleGroup()->ItemsId;
    TapOnScreen(run, *familiar);
    auto photo = run.Container().Resolve<collecting::PhotoMediator>();
    ASSERT_TRUE(photo->View()->GetNode().ActiveInHierarchy());
    photo->View()->_takePhotoButton->OnSubmit();
    run.RunUntil([] { return false; }, 3.f);
    EXPECT_TRUE(run.log.ContainsSubstring(LogLevel::Info, "[CollectablesManager] Collected " + familiarGroup + " "));
    photo->View()->_closeButton->OnSubmit();
    EXPECT_FALSE(photo->View()->GetNode().ActiveInHierarchy());

    collecting::CollectibleBehaviour* plant = Standing(run, "PlantPoint");
    ASSERT_NE(plant, nullptr);
    plantGroup = plant->CollectibleGroup()->Name;
    plantCards = plant->CollectibleGroup()->ItemsId;
    TapOnScreen(run, *plant);
    ASSERT_TRUE(run.RunUntilLogged("[CollectablesManager] Collected " + plantGroup + " ", 3.f))
        << "the heroine's cutting bar runs out";
    EXPECT_EQ(tools.GetCharge(ToolType::CameraCharge), camera - 1);
    EXPECT_EQ(tools.GetCharge(ToolType::ShovelCharge), sickle - 1);
    for (const auto& message : run.log.Messages(LogLevel::Error))
      EXPECT_TRUE(message.find("ExtLinkController") != std::string::npos || testing::IsStillToCome(message))
          << message;
    run.Quit();
  }
  preferences_.Reopen();
  const Json first = Road(Saved());
  const std::string keys = first["InventoryKeys"].dump();
  const auto holdsOneOf = [&keys](const std::vector<std::string>& cards) {
    return std::any_of(cards.begin(), cards.end(),
                       [&keys](const std::string& card) { return keys.find('"' + card + '"') != std::string::npos; });
  };
  EXPECT_TRUE(holdsOneOf(familiarCards)) << keys;
  EXPECT_TRUE(holdsOneOf(plantCards)) << keys;
  const std::string pedia = first["Pedia"].dump();
  EXPECT_NE(pedia.find(familiarGroup), std::string::npos) << pedia;
  EXPECT_NE(pedia.find(plantGroup), std::string::npos) << pedia;
  {
    GameRun next(data_.Path(), "_Start");
    next.RunUntil([] { return false; }, 8.f);
    next.Quit();
  }
  preferences_.Reopen();
  EXPECT_EQ(Road(Saved()), first) << "loaded and written back unchanged; the tools are not given again";
}

// Each point's icon is the first thing a tap meets from the arrival camera: no other tappable object of the
// location (a person, a door) stands in front of it, so what the player sees is what the tap takes.
TEST_F(CollectingRoadTest, EveryPointsIconTakesTheTapFromTheArrivalCamera) {
  GameRun run(data_.Path(), "_Start");
  ASSERT_TRUE(run.RunUntil([&] { return Standing(run, "FamiliarPoint") && Standing(run, "PlantPoint"); }, 20.f));
  run.RunUntil([] { return false; }, 1.f);
  auto caster = run.Container().Resolve<world::Input3dCaster>();
  const engine::Camera& camera = *caster->GameCamera();
  engine::Node* points = run.engine.GetWorld().FindNode("Collectables");
  ASSERT_NE(points, nullptr);
  int checked = 0;
  for (const std::string prefix : {"FamiliarPoint", "PlantPoint"}) {
    // The one standing collectable of the kind is carried to each point of the kind in turn.
    collecting::CollectibleBehaviour* standing = Standing(run, prefix);
    ASSERT_NE(standing, nullptr) << prefix;
    const engine::Node& icon = standing->_collectIcon->GetNode();
    for (int i = 0; i < points->GetTransform().GetChildCount(); ++i) {
      const engine::Node& point = points->GetTransform().GetChild(i)->GetNode();
      if (!point.GetName().starts_with(prefix)) continue;
      SCOPED_TRACE(point.GetName());
      standing->GetTransform().SetPosition(point.GetTransform().GetPosition());
      run.RunUntil([] { return false; }, 0.5f);
      ASSERT_TRUE(standing->IconsShown());
      const glm::vec3 at = camera.WorldToViewportPoint(icon.GetTransform().GetPosition());
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(run.engine, camera.ViewportPointToRay({at.x, at.y, 0.f}),
                                           world::Input3dCaster::kMaxDistance, caster->LayerMask(), hit));
      EXPECT_EQ(&hit.collider->GetNode(), &icon) << "the tap meets " << hit.collider->GetNode().GetPath();
      ++checked;
    }
  }
  EXPECT_GE(checked, 4) << "two points of each kind";
  run.Quit();
}

}  // namespace
}  // namespace app
