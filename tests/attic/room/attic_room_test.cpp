// The attic room's slots and zoom camera with the controller that feeds them, over a room template the
// test lays out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/cache_link_sync.h"
#include "app/scenes/layers.h"
#include "app/state/json_utils.h"
#include "attic/room/attic_3d_controller.h"
#include "attic/room/attic_slot_view.h"
#include "attic/room/attic_view.h"
#include "core/di/scene_object_builder.h"
#include "engine/colliders.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "../../app/scenes/scene_fixture.h"
#include "../../engine/glm_matchers.h"

namespace attic {
namespace {

using shops::DecorType;

// Runs the attic's 3D controller against a real view, real slots and cameras, with a fake that
// records the lighting calls in order. The fixture registers the controller in the container, and
// loading a room template is enough to bind the new view to it; no test binds by hand. Calls then
// go from the controller to the view and its slots, while zoom and tap events come back through
// the controller. Highlighting and fading are read from global shader values, and movement
// advances when a test runs frames.
class FakeIllumination final : public world::IIlluminationController {
 public:
  void SetAtticIllumination(bool val) override { calls.push_back(val); }
  std::vector<bool> calls;
};

// Writes one slot as template text. Its references are full paths, so the slot has to end up under
// Room/Slots with the same name. The preview camera's position is relative to the slot: with x =
// -1 the slot stands at (-1, 1, 0) and the camera at (-2, 2, 2). The camera starts disabled and
// Place starts inactive, so a test can see the zoom change them.
std::string SlotNode(const std::string& name, int type, int id, float x, bool withPlant) {
  const std::string self = "Room/Slots/" + name;
  std::string children =
      R"({"name": "Preview", "position": [)" + std::to_string(x) +
      R"(, 1, 2], "rotation": [0, 30, 0], "components": [{"type": "Camera", "enabled": false, "fields": {"fieldOfView": 25}}]},
         {"name": "Icon"}, {"name": "Place", "active": false})";
  if (withPlant) children += R"(, {"name": "Plant", "components": [{"type": "SpriteRenderer"}]})";
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 1, 0],
     "components": [{"type": "BoxCollider"},
       {"type": "AtticSlotView", "fields": {"DecorType": )" + std::to_string(type) + R"(, "Id": )" +
         std::to_string(id) + R"(, "DefaultPrefab": ")" + (type == 0 ? "Prefabs/EmptyFrame" : "Prefabs/EmptyVase") +
         R"(", "PreviewCamera": ")" + self + R"(/Preview", "BillboardActionIcon": ")" + self +
         R"(/Icon", "SlotPlace": ")" + self + R"(/Place"}}],
     "children": [)" + children + "]}";
}

// Prepares all the room needs before any template is loaded: component types, the layer name,
// prefabs, the controller and the room camera. A test may then call the controller first or load
// the room first.
struct AtticRoomTest : app::testing::SceneFixture, ::testing::Test {
  core::di::SceneObjectBuilder container;
  std::shared_ptr<Attic3DController> controller = std::make_shared<Attic3DController>();
  std::shared_ptr<FakeIllumination> illumination = std::make_shared<FakeIllumination>();
  engine::Node* cameraNode = nullptr;
  engine::Camera* room = nullptr;

  AtticRoomTest() {
    // Templates name their components by these strings, so the types have to be registered before
    // a room is instantiated.
    engine::RegisterStandInComponents();
    engine::ComponentRegistry::Register<engine::ui::Image>("Image");
    engine::ComponentRegistry::Register<engine::ui::RectTransform>("RectTransform");
    engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    engine::ComponentRegistry::Register<AtticView>("AtticView");
    engine::ComponentRegistry::Register<AtticSlotView>("AtticSlotView");
    engine::LayerTable::SetLayerName(5, "ClickEvent");
    // Shader globals are shared across tests, so values left by an earlier test would otherwise be
    // read as results of this one.
    engine::Shader::ResetGlobals();
    PutTemplate("Prefabs/EmptyFrame", "EmptyFrame");
    PutTemplate("Prefabs/EmptyVase", "EmptyVase");
    PutTemplate("Prefabs/Default", "DefaultItem");
    // The rotation and scale differ from the defaults so that a slot which resets them is noticed,
    // and the image sits two levels down so that finding it takes a search below the direct
    // children.
    Put("Prefabs/FrameOak.template",
        R"({"root": {"name": "FrameOak", "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
             {"name": "Canvas", "components": [{"type": "RectTransform"}],
              "children": [{"name": "Photo", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}})");
    PutTemplate("Prefabs/VaseBlue", "VaseBlue");
    controller->ItemPrefabsDb = std::make_shared<app::ItemPrefabsDB>(*app::JsonUtils::GetObjectFromJson<app::ItemPrefabsDB>(
        R"({"_defaultPrefab": {"_resourcePath": "Prefabs/Default"},
            "_prefabs": [{"ItemID": "frame_oak", "Prefab": {"_resourcePath": "Prefabs/FrameOak"}},
                         {"ItemID": "vase_blue", "Prefab": {"_resourcePath": "Prefabs/VaseBlue"}}]})"));
    controller->IlluminationController = illumination;
    // This pointer has no owner behind it, so the container can hand itself out without being
    // deleted or kept alive by its own entry.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<IAttic3DController>(controller);
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    cameraNode = world.CreateNode("Main Camera");
    room = cameraNode->AddComponent<engine::Camera>();
    room->fieldOfView = 60.f;
    room->depth = -1.f;
    // Mask and depth are set to values of their own because the zoom camera's settings are
    // compared with them later.
    room->cullingMask = 1 << 10 | 1 << 3;
    cameraNode->GetTransform().SetPosition({0.f, 3.f, 8.f});
  }
  // The cache is static and outlives the fixture, so it is emptied here to keep one test's loaded
  // prefabs out of the next.
  ~AtticRoomTest() override { app::CacheLinkSync::ClearCache(); }

  // Frames 0 and 1, vases 0 and 1, unless the test gives its own slots.
  AtticView* LoadRoom(std::vector<std::string> slots = {}) {
    if (slots.empty())
      slots = {SlotNode("Frame0", 0, 0, -2.f, false), SlotNode("Frame1", 0, 1, -1.f, false),
               SlotNode("Vase0", 1, 0, 1.f, true), SlotNode("Vase1", 1, 1, 2.f, true)};
    std::string children, refs;
    for (const auto& s : slots) {
      // The name is read back from the slot's own text, so the view's references cannot drift from
      // the nodes they point to.
      const std::string name = nlohmann::json::parse(s)["name"];
      children += (children.empty() ? "" : ",") + s;
      refs += std::string(refs.empty() ? "" : ",") + "\"Room/Slots/" + name + "\"";
    }
    Put("Prefabs/Room.template", R"({"root": {"name": "Room", "components": [{"type": "AtticView", "fields": {"_slots": [)" +
                                     refs + R"(]}}], "children": [{"name": "Slots", "children": [)" + children + "]}]}}");
    auto tpl = engine::Template::Load("Prefabs/Room");
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded here and null is returned; callers that use the view assert on it.
    EXPECT_NE(tpl, nullptr);
    engine::Node* node = tpl ? engine::Instantiate(*tpl) : nullptr;
    return node ? node->GetComponent<AtticView>() : nullptr;
  }
  // Gives an empty string for a missing slot or an empty one, so a wrong result fails the
  // comparison instead of crashing the test.
  static std::string InstanceName(AtticSlotView* slot) {
    engine::Node* shown = slot ? slot->ShownInstance() : nullptr;
    return shown ? shown->GetName() : "";
  }
  void Frame() { engine.RunFrames(1, 1.f / 30.f); }
};

// The controller has to remember models and textures set while no view exists and apply them when
// one is bound. Slots that were not mentioned, Frame1 and Vase0, must come up with their default
// prefab.
TEST_F(AtticRoomTest, CallsMadeWithoutARoomAreShownOnceItLoads) {
  controller->SetView(DecorType::Frame, {{0, "frame_oak"}});
  controller->SetView(DecorType::Vase, {{1, "vase_blue"}});
  const auto texture = std::make_shared<engine::ui::Texture>("plant_cobblebloom_4", 64, 32);
  controller->SetTexture(DecorType::Vase, 1, texture);
  // Pairings the other way round are ignored, caches too.
  controller->SetTextures(DecorType::Vase, SlotNames{{0, "card"}});
  controller->SetTextures(DecorType::Frame, SlotTextures{{0, texture}});
  EXPECT_TRUE(controller->CacheTextures().empty());
  EXPECT_FALSE(controller->CacheVaseTextures().contains(DecorType::Frame));

  engine::LogCapture log;
  AtticView* view = LoadRoom();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(controller->View(), view);
  AtticSlotView* frame0 = view->FindSlot(DecorType::Frame, 0);
  AtticSlotView* vase1 = view->FindSlot(DecorType::Vase, 1);
  // The instance carries its template's name with (Clone) added, which tells which prefab the slot
  // chose.
  EXPECT_EQ(InstanceName(frame0), "FrameOak(Clone)");
  EXPECT_EQ(InstanceName(view->FindSlot(DecorType::Frame, 1)), "EmptyFrame(Clone)");
  EXPECT_EQ(InstanceName(view->FindSlot(DecorType::Vase, 0)), "EmptyVase(Clone)");
  EXPECT_EQ(InstanceName(vase1), "VaseBlue(Clone)");
  // The instance keeps its template's rotation and scale, at the slot's origin, on the tap layer.
  engine::Node* oak = frame0->ShownInstance();
  EXPECT_THAT(oak->GetTransform().GetLocalScale(), engine::testing::Near(glm::vec3{2.f, 2.f, 2.f}));
  EXPECT_THAT(oak->GetTransform().GetLocalPosition(), engine::testing::Near(glm::vec3{0.f, 0.f, 0.f}));
  EXPECT_EQ(oak->GetLayer(), 5);
  EXPECT_EQ(frame0->GetNode().GetLayer(), 5);
  // The photo image is found and starts hidden; the vase shows its card.
  ASSERT_NE(frame0->Photo(), nullptr);
  EXPECT_FALSE(frame0->Photo()->IsEnabled());
  ASSERT_NE(vase1->TexturePhoto(), nullptr);
  EXPECT_TRUE(vase1->TexturePhoto()->IsShown());
  EXPECT_EQ(vase1->TexturePhoto()->GetSprite()->GetTexture().Get(), texture.get());
  EXPECT_FALSE(view->FindSlot(DecorType::Vase, 0)->TexturePhoto()->IsShown());
  // Highlighting starts off; the lighting is untouched by binding.
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kOutlineEnabled), -1.f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kAlphaItemsSlots), 0.f);
  // Outside decoration mode the colliders are off, so slots take no taps in the plain room.
  EXPECT_FALSE(frame0->GetNode().GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_TRUE(illumination->calls.empty());
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.message;

  // The same item again keeps the instance; a removed one leaves the cache too.
  controller->SetModel(DecorType::Frame, 0, "frame_oak");
  // Comparing the pointer, not the name, shows that the instance was kept and not replaced by an
  // equal one.
  EXPECT_EQ(frame0->ShownInstance(), oak);
  controller->SetModel(DecorType::Frame, 1, "frame_oak");
  EXPECT_EQ(InstanceName(view->FindSlot(DecorType::Frame, 1)), "FrameOak(Clone)");
  // ClearModel takes the id before the type, the reverse of SetModel. The cleared slot falls back
  // to its default prefab and does not stay empty.
  controller->ClearModel(0, DecorType::Frame);
  EXPECT_EQ(InstanceName(frame0), "EmptyFrame(Clone)");
  EXPECT_FALSE(controller->Cache().at(DecorType::Frame).contains(0));
  // No frame has the id 7, so the call has to end in an error message and nothing else; the text
  // is compared as the controller spells it.
  controller->ClearModel(7, DecorType::Frame);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Frame whith id \"7\" is not exists"));
  // A card taken off the vase hides its picture.
  controller->SetTexture(DecorType::Vase, 1, std::shared_ptr<engine::ui::Texture>());
  EXPECT_FALSE(vase1->TexturePhoto()->IsShown());
}

TEST_F(AtticRoomTest, DecorationModeNeedsARoomAndLeavingWhileDecoratingResetsTheLighting) {
  engine::LogCapture log;
  // The request made without a room is refused, not kept for later: unlike models and textures,
  // the mode has to be asked for again once the room is there.
  controller->SetState(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AtticView is not initilized"));
  EXPECT_TRUE(illumination->calls.empty());

  AtticView* view = LoadRoom();
  ASSERT_NE(view, nullptr);
  controller->SetState(true);
  EXPECT_EQ(controller->State(), AtticEditorModeState::Enable);
  EXPECT_EQ(illumination->calls, std::vector<bool>{true});
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kOutlineEnabled), 1.f);
  EXPECT_TRUE(view->FindSlot(DecorType::Frame, 0)->GetNode().GetComponent<engine::BoxCollider>()->IsEnabled());

  // Nobody switches the mode off here. Taking the view down must do so itself, or the decoration
  // lighting would stay on after the room is gone; the second recorded call, false, proves it.
  engine::Destroy(&view->GetNode());
  Frame();
  EXPECT_EQ(controller->View(), nullptr);
  EXPECT_EQ(illumination->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(controller->State(), AtticEditorModeState::Disable);
}

TEST_F(AtticRoomTest, DisposingAnOldViewAfterANewOneWasBoundKeepsTheNewOnesEvents) {
  AtticView* first = LoadRoom();
  // The second room is bound while the first still exists, so the first one's teardown comes late.
  // If it cleared the controller without checking which view is bound, View() would be null and
  // the new view's events would no longer arrive.
  AtticView* second = LoadRoom();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  int starts = 0;
  controller->OnStartZoom().Subscribe([&starts] { ++starts; });
  engine::Destroy(&first->GetNode());
  Frame();
  EXPECT_EQ(controller->View(), second);
  second->OnStartZoom.Raise();
  // Exactly one call also rules out that the event is passed on twice after two views were bound.
  EXPECT_EQ(starts, 1);
}

TEST_F(AtticRoomTest, DuplicateSlotIdsAreReportedOncePerType) {
  engine::LogCapture log;
  // Three frames share the id 2, yet one report is expected and not one per clash. The vase has
  // the id 2 as well but does not count as a duplicate, because ids are compared within a type.
  LoadRoom({SlotNode("A", 0, 2, 0.f, false), SlotNode("B", 0, 2, 1.f, false), SlotNode("C", 0, 2, 2.f, false),
            SlotNode("V", 1, 2, 3.f, true)});
  int reports = 0;
  for (const auto& line : log.Lines()) reports += line.message == "The same slots in Scene!";
  EXPECT_EQ(reports, 1);
}

TEST_F(AtticRoomTest, TheZoomFliesOntoTheTappedSlotAndBackToTheRoomCamerasCurrentPose) {
  AtticView* view = LoadRoom();
  ASSERT_NE(view, nullptr);
  // One list collects the three kinds of event, so their order is checked along with their number.
  std::vector<std::string> events;
  controller->OnStartZoom().Subscribe([&events] { events.push_back("start"); });
  controller->OnFinishZoomOut().Subscribe([&events] { events.push_back("finished"); });
  controller->SlotClicked().Subscribe([&events](int i, DecorType t) {
    events.push_back("clicked " + std::to_string(i) + " " + std::string(core::EnumName(t)));
  });
  engine::Camera* zoom = view->ZoomCamera();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->GetNode().GetName(), "AtticZoomCamera");
  // The mask derives from the room camera's 1 << 10 | 1 << 3: bit 3 is kept, bit 10 is dropped and
  // bit 16 is added. The depth of 0 lies above the room's -1.
  EXPECT_EQ(zoom->cullingMask, 1 << 3 | 1 << 16);
  EXPECT_EQ(zoom->depth, 0.f);
  EXPECT_FALSE(zoom->IsEnabled());

  AtticSlotView* slot = view->FindSlot(DecorType::Frame, 1);
  // In decoration mode the slot's collider takes the caster's tap, which calls the processor.
  controller->SetState(true);
  slot->ProcessTap();
  // The start is announced within the tap itself, and the cameras have changed over before any
  // frame has run.
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_FALSE(room->IsEnabled());
  EXPECT_TRUE(zoom->IsEnabled());
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kAlphaItemsSlots), 1.f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kOutlineEnabled), -1.f);

  int frames = 0;
  float previousAlpha = 1.f;
  // The limit of 60 frames ends the loop if the arrival is never announced, so the test fails
  // instead of hanging.
  while (events.size() < 2 && frames < 60) {
    Frame();
    ++frames;
    const float alpha = engine::Shader::GetGlobalFloat(AtticView::kAlphaItemsSlots);
    // The fade is compared while the flight lasts; the frame that brings the arrival event is left
    // out.
    if (events.size() < 2) EXPECT_LT(alpha, previousAlpha);
    previousAlpha = alpha;
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "clicked 1 Frame");
  // The first frame at or after one second (1/30 s steps, in float).
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  const engine::Camera* preview = slot->PreviewCamera.Get();
  // Exact equality is intended: the flight has to finish on the preview's position and not merely
  // come close through interpolation. The field of view likewise goes from 60 to exactly 25.
  EXPECT_EQ(zoom->GetTransform().GetPosition(), preview->GetTransform().GetPosition());
  // Exactly the preview's, but for the last bit of the normalisation a rotation gets when it is set.
  const glm::quat rotation = zoom->GetTransform().GetRotation();
  const glm::quat target = preview->GetTransform().GetRotation();
  EXPECT_NEAR(glm::dot(rotation, target), 1.f, 1e-6f);
  EXPECT_EQ(zoom->fieldOfView, 25.f);
  EXPECT_TRUE(slot->SlotPlace->ActiveInHierarchy());

  // A tap while zoomed does nothing.
  view->FindSlot(DecorType::Frame, 0)->ProcessTap();
  Frame();
  EXPECT_EQ(events.size(), 2u);

  // Back to where the room camera stands now.
  cameraNode->GetTransform().SetPosition({1.f, 2.f, 7.f});
  controller->ZoomOut(1, DecorType::Frame);
  // The place marker goes as soon as the zoom-out is asked for, before the camera has moved.
  EXPECT_FALSE(slot->SlotPlace->ActiveInHierarchy());
  for (int i = 0; i < 40 && events.size() < 3; ++i) Frame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], "finished");
  EXPECT_EQ(zoom->GetTransform().GetPosition(), glm::vec3(1.f, 2.f, 7.f));
  EXPECT_TRUE(room->IsEnabled());
  EXPECT_FALSE(zoom->IsEnabled());
  // Decoration mode was never left, so the outline that the zoom turned off has to come back, and
  // the items' alpha returns to 1.
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kOutlineEnabled), 1.f);
  EXPECT_EQ(engine::Shader::GetGlobalFloat(AtticView::kAlphaItemsSlots), 1.f);
  // A zoom-out in the room view does nothing.
  controller->ZoomOut(1, DecorType::Frame);
  Frame();
  EXPECT_EQ(events.size(), 3u);
}

}  // namespace
}  // namespace attic
