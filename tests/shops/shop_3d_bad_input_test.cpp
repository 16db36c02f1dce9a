// Scene data the walk-in shops must survive: an interior missing one of the nodes it cannot work without,
// two interiors of the same shop, and a booth whose id the slot table does not define.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "engine/log.h"
#include "engine/node.h"
#include "shops/scene_components.h"
#include "shops/shop_3d.h"
#include "shops/shop_slot.h"
#include "shops/shop_slots_db.h"
#include "shops/shops_db.h"
#include "shops/shops_manager.h"
#include "shops/shops_model.h"
#include "tests/world/location_fixture.h"

namespace shops {
namespace {

using app::Teleport;
using engine::LogLevel;

// Booth 10 of the Photo shop is the only one the slot table defines.
constexpr const char* kSlotTable = R"({"_shopSlots": [{"$type": "Zerv.Tavik.Data.Definition.InfiniteShopSlotDefinition, Tavik.Game",
  "_slotID": 10, "_shopID": 1, "_minimalShopLevel": 0, "_itemID": "battery_small", "_stackQuantity": 10}]})";

// The scene fields refer to nodes by full path, so the booth only resolves when placed under the
// "Slots" child of an interior with the same name. For "PhotoShopInterior" and 10, the tap zone is
// "PhotoShopInterior/Slots/Slot10/Tap".
std::string BoothNode(const std::string& interior, int id) {
  const std::string path = interior + "/Slots/Slot" + std::to_string(id);
  return R"({"name": "Slot)" + std::to_string(id) + R"(", "components": [{"type": "ShopSlot", "fields": {"_slotID": )" +
         std::to_string(id) + R"(, "_slotTapZone": ")" + path + R"(/Tap", "_slotCameraPosition": ")" + path +
         R"(/View"}}], "children": [{"name": "Tap", "layer": 8, "components": [{"type": "BoxCollider"},
         {"type": "ActionTapProcessor"}]}, {"name": "View"}]})";
}

// A Photo interior with the given booths; `without` names a Shop3D field left out of its scene data.
std::string InteriorNode(const std::string& name, const std::vector<int>& booths, const std::string& without = "") {
  // The shop id comes first without a comma and each later field brings its own leading comma, so
  // the JSON stays valid whichever field is left out.
  std::string fields = R"("_shopID": 1)";
  const auto field = [&](const std::string& key, const std::string& child) {
    // Only the reference is dropped. With `without` set to "_camera", the Camera child is still in
    // the interior, but the Shop3D component does not point to it.
    if (key != without) fields += R"(, ")" + key + R"(": ")" + name + "/" + child + R"(")";
  };
  field("_camera", "Camera");
  field("_cameraPosition", "Overview");
  field("_characterSpawnPoint", "HeroineSpot");
  field("_slotsParent", "Slots");
  std::string slots;
  // The comma depends on the text gathered so far, so an empty booth list gives an empty
  // "children" array.
  for (int id : booths) slots += (slots.empty() ? "" : ", ") + BoothNode(name, id);
  // The camera node starts inactive, so finding it active later shows that the shop was really
  // entered.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Shop3D", "fields": {)" + fields +
         R"(}}], "children": [{"name": "Camera", "active": false, "components": [{"type": "Camera"}]},
         {"name": "Overview"}, {"name": "HeroineSpot"}, {"name": "Slots", "children": [)" + slots + "]}]}";
}

// Sets up the shop tables, model and manager around the location fixture. A test then opens a city
// made of its own interiors, enters a shop through the manager, and reads the log, the cameras and
// the booth nodes.
struct Shop3DBadInputTest : world::testing::LocationFixture, ::testing::Test {
  Shop3DBadInputTest() {
    // The scene JSON names components such as "Shop3D" by string, so their types are registered
    // before a scene is loaded.
    RegisterSceneComponents();
    auto slotTable = app::DefinitionAsset::FromJson<ShopSlotsDB>(kSlotTable, "ShopSlotsDB");
    EXPECT_NE(slotTable, nullptr);
    container.RegisterInstance(slotTable);
    container.RegisterInstance(std::make_shared<ShopsDB>());
    container.RegisterSingletonAs<ShopsModel, IShopsModel>();
    container.RegisterSingleton<ShopsManager>();
    PutBuildList({"LOC_City"});
  }

  // Loads the city with these interiors and lets them start.
  void OpenCity(const std::vector<std::string>& interiors) {
    std::string roots = SpawnNode("Gate", true, "Gate", "[0, 0, 0]");
    // The gate is always the first root, so every interior can be added with a comma in front.
    for (const auto& interior : interiors) roots += ", " + interior;
    PutScene("LOC_City", "[" + roots + "]");
    StartGame();
    SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
    engine.Step(0.02f);
  }
  Shop3D& Interior(const std::string& name) {
    engine::Node* node = world.FindNode(name);
    EXPECT_NE(node, nullptr) << name;
    return *node->GetComponent<Shop3D>();
  }
  static bool CameraOn(const Shop3D& shop) { return shop.ShopCamera()->GetNode().ActiveSelf(); }
  // Counts whole-line matches, so unrelated errors in the same log do not disturb a test.
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

struct Shop3DMissingNodeTest : Shop3DBadInputTest, ::testing::WithParamInterface<const char*> {};

// The parameter is the Shop3D field name. It serves both to leave the field out of the scene data
// and to build the expected message.
TEST_P(Shop3DMissingNodeTest, SaysWhichNodeTheInteriorLacksAndLeavesItUnregistered) {
  const std::string field = GetParam();
  engine::LogCapture log;
  OpenCity({InteriorNode("PhotoShopInterior", {10}, field)});
  EXPECT_EQ(Count(log.Messages(LogLevel::Error),
                  "[Shop3D] Shop Photo (PhotoShopInterior) has no " + field + "; it is not registered"),
            1);

  Get<ShopsManager>()->EnterShop(ShopID::Photo, false);
  // An interior that was not registered is simply unknown to the manager: entering logs one error
  // and leaves no active shop.
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), "Can't find shop with ID=Photo in registered shops!"), 1);
  EXPECT_FALSE(Get<ShopsManager>()->IsInside());
  EXPECT_EQ(Get<ShopsManager>()->ActiveShop(), nullptr);
  // The node is still in the scene, so it can be looked up, but it has been given no character.
  EXPECT_EQ(Interior("PhotoShopInterior").Character(), nullptr);
}

// One run for each field that registration needs. InteriorNode also writes _slotsParent, which is
// not among them.
INSTANTIATE_TEST_SUITE_P(EachNeededNode, Shop3DMissingNodeTest,
                         ::testing::Values("_camera", "_cameraPosition", "_characterSpawnPoint"));

TEST_F(Shop3DBadInputTest, TheSecondInteriorOfAShopIsRefusedAndNeverEntered) {
  engine::LogCapture log;
  // Both interiors carry shop id 1 and booth 10. The first root keeps the shop, so the order of
  // this list decides which one is refused.
  OpenCity({InteriorNode("PhotoShopInterior", {10}), InteriorNode("PhotoShopCopy", {10})});
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), "Can't registed shop with ID=Photo because it's already registered!"), 1);
  // Since the copy also holds booth 10, registering its booths would have logged this line. A
  // count of zero shows that the refusal comes before them.
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), "Can't registed shop slot with ID=10 because it's already registered!"), 0)
      << "the refused interior's booths are not registered either";

  Get<ShopsManager>()->EnterShop(ShopID::Photo, false);
  // Completes the fade by hand before the active shop and the cameras are read.
  fader->Finish();
  Shop3D& first = Interior("PhotoShopInterior");
  Shop3D& copy = Interior("PhotoShopCopy");
  EXPECT_EQ(Get<ShopsManager>()->ActiveShop(), &first);
  EXPECT_TRUE(CameraOn(first));
  EXPECT_FALSE(CameraOn(copy));
  EXPECT_EQ(copy.Character(), nullptr);
}

TEST_F(Shop3DBadInputTest, ABoothWithoutADefinitionIsHiddenWithOneLineAtEntry) {
  engine::LogCapture log;
  // Booth 99 has a node in the interior but no row in the slot table.
  OpenCity({InteriorNode("PhotoShopInterior", {10, 99})});
  const std::string line = "Can't find shop slot with ID= 99";
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), line), 0) << "said at entry, not at start";
  Shop3D& photo = Interior("PhotoShopInterior");
  engine::Node* undefined = world.FindNode("PhotoShopInterior/Slots/Slot99");
  ASSERT_NE(undefined, nullptr);
  // Checked before entry, so that the inactive state seen afterwards can only come from entering
  // the shop.
  ASSERT_TRUE(undefined->ActiveSelf());

  Get<ShopsManager>()->EnterShop(ShopID::Photo, false);
  fader->Finish();
  engine.Step(0.02f);
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), line), 1);
  EXPECT_FALSE(undefined->ActiveSelf());
  EXPECT_TRUE(world.FindNode("PhotoShopInterior/Slots/Slot10")->ActiveSelf()) << "the defined booth stays";
  EXPECT_TRUE(CameraOn(photo));
}

// The slot table defines booth 10 for the photo shop, but the interior was built without it.
TEST_F(Shop3DBadInputTest, ADefinedBoothMissingFromTheInteriorIsNamedAtEntryAndTheShopStillOpens) {
  engine::LogCapture log;
  // The "Slots" node is still there but empty, while the table lists booth 10 for this shop. The
  // missing booth costs one error and does not stop the entry.
  OpenCity({InteriorNode("PhotoShopInterior", {})});
  Get<ShopsManager>()->EnterShop(ShopID::Photo, false);
  fader->Finish();
  engine.Step(0.02f);
  EXPECT_EQ(Count(log.Messages(LogLevel::Error), "Can't find slot with ID=10 in registered slots list!"), 1);
  EXPECT_TRUE(Get<ShopsManager>()->IsInside());
  EXPECT_TRUE(CameraOn(Interior("PhotoShopInterior")));
}

}  // namespace
}  // namespace shops
