// The touch panel and the tap caster on the packaged GameInput template, driven by engine touches on a
// 1280 x 720 screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/colliders.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/world.h"
#include "ui/scene_components.h"
#include "world/action_tap_processor.h"
#include "world/game_input_mediator.h"
#include "world/input_3d_caster.h"
#include "world/scene_components.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"
#include "touch_panel_root.h"

namespace world {
namespace {

using engine::testing::Near;
using Lines = std::vector<std::string>;

// Four decimals hide float noise, so events can be compared as plain strings. Exact ties go to the
// even digit: 200 / 1280 = 0.15625 prints as 0.1562, but 760 / 1280 = 0.59375 prints as 0.5938.
// The expected strings in the tests depend on this.
std::string Text(glm::vec2 v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.4f, %.4f)", v.x, v.y);
  return buffer;
}

// EngineFixture is a base, so its engine and world exist before the members below and outlive
// them; the driver can therefore take the engine in its initialiser. Panel callbacks and tap
// processors both write to events, which makes their relative order testable.
struct TouchPanelTest : engine::testing::EngineFixture, ::testing::Test {
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  core::di::SceneObjectBuilder container;
  std::shared_ptr<testing::FakeSceneManager> scenes = std::make_shared<testing::FakeSceneManager>();
  engine::ui::UiDriver driver{engine};
  std::shared_ptr<GameInputMediator> panel;
  std::shared_ptr<Input3dCaster> caster;
  engine::Camera* mainCamera = nullptr;
  Lines events;

  TouchPanelTest() {
    engine::RegisterStandInComponents();
    ui::RegisterSceneComponents();
    world::RegisterSceneComponents();
    // The layer names have to be loaded before anything asks for a layer or a mask by name, as Box
    // and the shop camera test do.
    engine::LayerTable::LoadFromResources();
    engine::Node* singletons = world.CreateNode("Singletones");
    {
      engine::LogCapture quiet;
      auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
      // The provider gets its template link before the panel is initialised, because the panel
      // builds itself from that template.
      provider->GameInput = app::NodeCacheLink("Prefabs/UI/GameInput");
    }
    // The camera is left at the origin with its default direction along +z. Box counts on that
    // when it places a target at (0, 0, distance).
    mainCamera = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    // The fake stands in for the scene manager, so a test can announce a finished teleport with
    // Complete and load nothing.
    container.RegisterInstance<app::ISceneManager>(scenes);
    container.RegisterSingleton<GameInputMediator>();
    container.RegisterSingleton<Input3dCaster>();
    panel = container.Resolve<GameInputMediator>();
    // Resolved ahead of the subscriptions below. That order is why "processed" comes before "tap"
    // in events.
    caster = container.Resolve<Input3dCaster>();

    testing::InitializeOnAGuiRoot(*panel);

    panel->OnSingleTap().Subscribe([this](glm::vec2 p) { events.push_back("tap " + Text(p)); });
    panel->OnPressDown().Subscribe([this](glm::vec2 p) { events.push_back("down " + Text(p)); });
    panel->OnPressUp().Subscribe([this](glm::vec2 p) { events.push_back("up " + Text(p)); });
    panel->OnDrag().Subscribe([this](glm::vec2 d, glm::vec2 p) { events.push_back("drag " + Text(d) + " " + Text(p)); });
    // Zoom is a single number; it is written as the x of a pair, so the y of a zoom line is always
    // 0.0000.
    panel->OnZoom().Subscribe([this](float z) { events.push_back("zoom " + Text({z, 0.f})); });
  }
  // The layer table is static and would otherwise carry this fixture's layers into the next test.
  ~TouchPanelTest() override { engine::LayerTable::Reset(); }

  engine::Input& Touches() { return engine.GetInput(); }

  // A box of the size 2 at that distance straight ahead of the main camera.
  engine::Node* Box(const char* name, float distance, const char* layer, bool processor) {
    engine::Node* node = world.CreateNode(name);
    node->SetLayer(engine::LayerTable::NameToLayer(layer));
    // The distance is that of the centre. With a size of 2 the near face is one unit closer, so a
    // box at 150 is met at 149.
    node->GetTransform().SetPosition({0.f, 0.f, distance});
    node->AddComponent<engine::BoxCollider>()->size = glm::vec3(2.f);
    if (processor) {
      node->AddComponent<ActionTapProcessor>()->OnTap.Subscribe(
          [this](engine::Node& tapped) { events.push_back("processed " + tapped.GetName()); });
    }
    return node;
  }
};

TEST_F(TouchPanelTest, TheTemplateMakesTheFullScreenPanelInItsLayer) {
  ASSERT_NE(panel->Panel(), nullptr);
  ASSERT_NE(panel->Receiver(), nullptr);
  EXPECT_EQ(panel->GuiPanelId(), ui::GuiPanelID::GameInput);
  EXPECT_EQ(panel->Panel()->GetParent()->GetName(), "GameInput");
  // A second start-up call keeps the one panel.
  engine::Node* first = panel->Panel();
  // Two steps up from the panel lead through the "GameInput" slot to the root, the same transform
  // that the fixture passed in.
  panel->Initialize(first->GetParent()->GetParent()->GetTransform());
  EXPECT_EQ(panel->Panel(), first);
  EXPECT_EQ(first->GetParent()->GetChildCount(), 1);
}

TEST_F(TouchPanelTest, ATapAtTheCentreIsOneTapAtTheMiddleWhateverTheAspect) {
  // Positions are divided by the current screen size: 640 / 1280 and 360 / 720 give 0.5, and after
  // the resize so do 300 / 600 and 500 / 1000.
  driver.TapAt({640.f, 360.f});
  driver.SetScreen(600, 1000);
  driver.TapAt({300.f, 500.f});
  EXPECT_EQ(events, (Lines{"tap (0.5000, 0.5000)", "tap (0.5000, 0.5000)"}));
}

TEST_F(TouchPanelTest, AOneFingerDragIsOnePressAStepPerMovementAndOneReleaseButNoTap) {
  // 250 px in 5 steps is 50 px a step, or 50 / 1280 = 0.0391. The seven events are one press, five
  // drags and one release. The press is reported at 690 / 1280 = 0.5391, where the first movement
  // ended, and not at the 0.5 where the finger came down.
  driver.Drag({640.f, 360.f}, {890.f, 360.f}, 5);
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events.front(), "down (0.5391, 0.5000)") << "the drag starts at the first movement past the threshold";
  for (int i = 1; i <= 5; ++i) {
    const float x = (640.f + 50.f * static_cast<float>(i)) / 1280.f;
    EXPECT_EQ(events[static_cast<std::size_t>(i)], "drag (0.0391, 0.0000) " + Text({x, 0.5f}));
  }
  EXPECT_EQ(events.back(), "up (0.6953, 0.5000)");
}

TEST_F(TouchPanelTest, ASecondFingersTapDuringADragIsNoTap) {
  // Each phase gets a step of its own, so the panel sees the second finger come and go while the
  // first is already dragging. That finger lifts where it landed, which would count as a tap if it
  // were alone.
  Touches().QueueTouch(0, engine::TouchPhase::Began, {100.f, 100.f});
  driver.Step();
  Touches().QueueTouch(0, engine::TouchPhase::Moved, {200.f, 100.f});
  driver.Step();
  Touches().QueueTouch(1, engine::TouchPhase::Began, {600.f, 300.f});
  driver.Step();
  Touches().QueueTouch(1, engine::TouchPhase::Ended, {600.f, 300.f});
  driver.Step();
  Touches().QueueTouch(0, engine::TouchPhase::Ended, {200.f, 100.f});
  driver.Step();
  for (const std::string& event : events) EXPECT_FALSE(event.starts_with("tap")) << event;
  // Press and release share one position, since the first finger moves only once: 200 / 1280 =
  // 0.1562 and 100 / 720 = 0.1389.
  EXPECT_EQ(events.front(), "down (0.1562, 0.1389)");
  EXPECT_EQ(events.back(), "up (0.1562, 0.1389)");
}

TEST_F(TouchPanelTest, TwoFingersOneRestingOneMovingAwayZoomOncePerStepByTheNormalisedGrowth) {
  // Both fingers land in the same step, 200 px apart. The distance then grows to 260, 320 and 380,
  // and each growth of 60 px gives 60 / 1280 = 0.0469. The press is at 760 / 1280 and the release
  // at 880 / 1280, both from the moving finger. No drag line appears between them.
  Touches().QueueTouch(0, engine::TouchPhase::Began, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Began, {700.f, 360.f});
  driver.Step();
  for (float x : {760.f, 820.f, 880.f}) {
    Touches().QueueTouch(1, engine::TouchPhase::Moved, {x, 360.f});
    driver.Step();
  }
  Touches().QueueTouch(0, engine::TouchPhase::Ended, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Ended, {880.f, 360.f});
  driver.Step();
  // 60 px of growth along a 1280 px width each step; the moving finger's drag also presses and releases.
  EXPECT_EQ(events, (Lines{"down (0.5938, 0.5000)", "zoom (0.0469, 0.0000)", "zoom (0.0469, 0.0000)",
                           "zoom (0.0469, 0.0000)", "up (0.6875, 0.5000)"}));
}

TEST_F(TouchPanelTest, WithInputOffPressesStillComeButNoTapDragOrZoom) {
  panel->SetInputEnabled(false);
  driver.TapAt({640.f, 360.f});
  driver.Drag({640.f, 360.f}, {890.f, 360.f}, 5);
  driver.Pinch({640.f, 360.f}, 200.f, 400.f, 4);
  for (const std::string& event : events)
    EXPECT_TRUE(event.starts_with("down") || event.starts_with("up")) << event;
  // Keeps the loop above from passing on an empty list. It is a lower bound because the drag and
  // the pinch may both press and release.
  EXPECT_GE(events.size(), 2u);
  panel->SetInputEnabled(true);
  driver.TapAt({640.f, 360.f});
  EXPECT_EQ(events.back(), "tap (0.5000, 0.5000)");
}

TEST_F(TouchPanelTest, TheCasterHandsATapToTheProcessorOfTheFirstClickEventColliderWithin200Units) {
  struct Case {
    const char* label;
    float distance;
    const char* layer;
    bool blockerInFront;
    bool processed;
  };
  // The caster looks only at the first collider its ray meets. A blocker at 100 therefore takes
  // the tap from the target at 150, although it has no processor to handle it. The panel reports
  // the tap in every case, processed or not.
  const Case cases[] = {
      {"a tappable box at 150", 150.f, "ClickEvent", false, true},
      {"beyond 200", 250.f, "ClickEvent", false, false},
      {"behind a collider without a processor", 150.f, "ClickEvent", true, false},
      {"on another layer", 150.f, "Default", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one world and one event list. Clearing the list here and destroying the
    // boxes at once below keeps a case from seeing the one before.
    events.clear();
    engine::Node* target = Box("Target", c.distance, c.layer, true);
    engine::Node* blocker = c.blockerInFront ? Box("Blocker", 100.f, "ClickEvent", false) : nullptr;
    driver.TapAt({640.f, 360.f});
    // The caster listens to the panel before the test does.
    EXPECT_EQ(events, c.processed ? (Lines{"processed Target", "tap (0.5000, 0.5000)"}) : Lines{"tap (0.5000, 0.5000)"});
    engine::DestroyImmediate(target);
    if (blocker) engine::DestroyImmediate(blocker);
  }
}

TEST_F(TouchPanelTest, AShopCameraHoldsUntilATeleportCompletesAndADestroyedCameraFallsBackToTheMainOne) {
  Box("Clickable", 50.f, "ClickEvent", true);
  engine::Node* shopNode = world.CreateNode("ShopCamera");
  shopNode->GetTransform().SetPosition({100.f, 0.f, 0.f});
  auto* shop = shopNode->AddComponent<engine::Camera>();
  engine::Node* ware = Box("Ware", 50.f, "3DUI", true);
  // Box puts the node ahead of the main camera; this moves it ahead of the shop camera at x = 100,
  // out of the main camera's line.
  ware->GetTransform().SetPosition({100.f, 0.f, 50.f});

  caster->SetCamera(*shop, engine::LayerTable::GetMask({"3DUI"}));
  driver.TapAt({640.f, 360.f});
  EXPECT_EQ(events.back(), "tap (0.5000, 0.5000)");
  // The list is not cleared between these taps, so only its last two entries belong to the latest
  // one: the processor's line, then the panel's.
  EXPECT_EQ(events[events.size() - 2], "processed Ware");
  // A finished teleport drops both the shop camera and its mask. The next tap goes from the main
  // camera to "Clickable" again.
  scenes->Complete(app::Teleport::TELEPORT_CITY);
  EXPECT_EQ(caster->GameCamera(), mainCamera);
  EXPECT_EQ(caster->LayerMask(), 1 << 5);
  driver.TapAt({640.f, 360.f});
  EXPECT_EQ(events[events.size() - 2], "processed Clickable");

  // The mask names the layer of "Clickable" this time, so the fallback ray can hit it whether or
  // not the mask is kept. Once the node is destroyed, shop must not be used.
  caster->SetCamera(*shop, engine::LayerTable::GetMask({"ClickEvent"}));
  engine::DestroyImmediate(shopNode);
  events.clear();
  driver.TapAt({640.f, 360.f});
  EXPECT_EQ(events, (Lines{"processed Clickable", "tap (0.5000, 0.5000)"}));
  EXPECT_EQ(caster->GameCamera(), mainCamera);
}

TEST_F(TouchPanelTest, WithoutAReceiverThePanelReportsItAndStaysSilent) {
  engine::Node* singletons = world.CreateNode("Other");
  {
    engine::LogCapture quiet;
    world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
  }
  // The path starts at "Other" because two nodes are now called "PrefabsProvider", and the key
  // "bare" keeps this one apart from the fixture's registration.
  container.RegisterSceneObject<app::PrefabsProvider>("Other/PrefabsProvider", "bare");
  auto bare = std::make_shared<GameInputMediator>();
  // This mediator is made by hand, so the provider that the container would have supplied is set
  // here, before Initialize needs it.
  bare->PrefabsProvider = container.Resolve<app::PrefabsProvider>("bare");
  engine::LogCapture log;
  bare->Initialize(panel->Panel()->GetParent()->GetParent()->GetTransform());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cant find Input Receiver component"));
  EXPECT_EQ(bare->Receiver(), nullptr);
}

}  // namespace
}  // namespace world
