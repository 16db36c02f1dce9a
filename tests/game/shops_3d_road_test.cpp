// The walk-in shops in the whole game: the packaged city's interiors register with the real shops manager,
// which enters them, sells at their booths through the quantity dialog, and leaves by the exit button or when
// a teleport starts; arriving by the map loads the city first and enters the shop once it registers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tools_model.h"
#include "core/enum_info.h"
#include "engine/input_script/node_path.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/temp_folder.h"
#include "engine/ui/text.h"
#include "game/game_run.h"
#include "shops/shop_3d.h"
#include "shops/shop_slots_db.h"
#include "shops/shop_slot.h"
#include "shops/shops_manager.h"
#include "shops/shops_slots_model.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "shops/windows/shop_transaction_view.h"
#include "ui/gui_controls_manager.h"
#include "ui/hud/hud_mediator.h"
#include "world/action_tap_processor.h"
#include "world/character_control.h"
#include "world/input_3d_caster.h"

namespace shops {
namespace {

using app::Teleport;
using app::testing::GameRun;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// Global shader float the tests read as a flag: 1 from the moment a shop is entered, 0 from the
// moment it is left.
constexpr const char* kOutline = "_OutlineEnabled";
// A glide of 0.5 s at 30 frames a second.
constexpr int kGlideFrames = 15;

// Runs a whole game per test over its own data folder. A test usually travels to the city, takes
// an interior from the loaded world, enters through the shops manager, and then acts by taps, by
// direct calls to the dialog, or by raising HUD events. Results are read both from the live
// services and from the stored save.
class Shops3DRoadTest : public ::testing::Test {
 protected:
  // Every test therefore starts at the bus stop, with no city interior registered. A fatal failure
  // in SetUp keeps the test body from running.
  void SetUp() override {
    run_ = std::make_unique<GameRun>(data_.Path());
    ASSERT_TRUE(run_->RunUntil([&] { return Logged("OnTeleportComplete TELEPORT_BUSSTOP"); }, 30.f));
  }

  bool Logged(std::string_view message) const { return run_->log.ContainsSubstring(LogLevel::Info, message); }
  template <class T>
  std::shared_ptr<T> Get() {
    return run_->Container().Resolve<T>();
  }
  // The shared pointer is a temporary, so the reference is good only while the container keeps the
  // manager alive. The same goes for Dialog().
  ShopsManager& Shops() { return *Get<ShopsManager>(); }
  ShopTransactionMediator& Dialog() { return *Get<ShopTransactionMediator>(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) run_->Step();
  }
  bool Settled() { return !Get<app::ISceneManager>()->IsInLoadProcess(); }
  // Waits for the load to end and then lets three more frames pass before the caller looks for
  // interiors. A failed assertion leaves only this helper, not the test that called it, which is
  // one reason the tests check the interior for null afterwards.
  void Travel(Teleport to) {
    Get<app::ISceneManager>()->LoadScene(to, "StartPoint");
    ASSERT_TRUE(run_->RunUntil([&] { return Settled(); }, 10.f));
    Frames(3);
  }
  // Null both when the world has no such node and when the node carries no Shop3D. The pointer
  // belongs to the loaded location, so it must be fetched again after travelling.
  Shop3D* Interior(const char* name) {
    engine::Node* node = run_->engine.GetWorld().FindNode(name);
    return node ? node->GetComponent<Shop3D>() : nullptr;
  }
  static bool CameraOn(const Shop3D& shop) { return shop.ShopCamera()->GetNode().ActiveSelf(); }
  // Searches by the booth's stored ID, not its position in the list, and passes over empty
  // references. Null means the interior has no booth with that ID.
  ShopSlot* Slot(const Shop3D& shop, std::int32_t id) {
    for (const auto& slot : shop.Slots())
      if (slot.Get() && slot->SlotID() == id) return slot.Get();
    return nullptr;
  }
  // Finds active nodes only, so null serves as "the button is hidden" wherever the tests check it.
  engine::Node* ExitButton() {
    return engine::script::NodePath("**/LowerPanel/ShopExitButton").FindActive(run_->engine.GetWorld());
  }
  // Enters and steps until the fade is over and the HUD's exit button shows.
  void EnterAndSettle(ShopID id, Shop3D& shop) {
    // Both conditions are needed: the camera switches during the fade, while the exit button comes
    // only about a second after the entry.
    Shops().EnterShop(id, false);
    ASSERT_TRUE(run_->RunUntil([&] { return CameraOn(shop) && ExitButton(); }, 5.f));
  }
  // A tap of the touch panel at the node, cast through the caster's camera as a player's tap is.
  void TapThroughCaster(const std::string& path) {
    auto caster = Get<world::Input3dCaster>();
    engine::Node* node = run_->engine.GetWorld().FindNode(path);
    ASSERT_NE(node, nullptr) << path;
    // The caster's current camera does the projection, so inside a shop this must run after the
    // shop camera has taken over. The tap then passes through the caster's own picking, unlike a
    // direct CameraZoomIn call.
    const glm::vec3 viewport = caster->GameCamera()->WorldToViewportPoint(node->GetTransform().GetPosition());
    caster->OnTap({viewport.x, viewport.y});
  }
  // Compares positions only, within a thousandth of a unit; the camera's rotation is not looked
  // at.
  static bool AtPose(const Shop3D& shop, const engine::Transform& pose) {
    const glm::vec3 delta = shop.ShopCamera()->GetTransform().GetPosition() - pose.GetPosition();
    return glm::length(delta) < 1e-3f;
  }
  // The interior's Overview node marks where the shop camera rests when it is not at a booth. The
  // node must exist, as the result is dereferenced unchecked.
  const engine::Transform& Overview(const char* interior) {
    return run_->engine.GetWorld().FindNode(std::string(interior) + "/Overview")->GetTransform();
  }
  // The dialog's two arrows, which show together.
  bool ArrowsShown() {
    // False as soon as one arrow is hidden, so the test that expects neither arrow checks each one
    // by itself.
    engine::Node& dialog = Dialog().View()->GetNode();
    return dialog.Find("Window/Left")->ActiveSelf() && dialog.Find("Window/Right")->ActiveSelf();
  }
  // Parses what the last save wrote, not the live models, so a change shows here only once the
  // game has saved it.
  nlohmann::json Saved() { return nlohmann::json::parse(engine::Preferences::Current().GetString("GameState")); }

  // Members are destroyed in reverse order: the game goes first, while the preferences and the
  // folder it was built on still exist.
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  std::unique_ptr<GameRun> run_;
};

TEST_F(Shops3DRoadTest, EnteringSwitchesToTheShopCameraWithOnlyTheInventoryAndTheExitReversesIt) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  EXPECT_FALSE(CameraOn(*photo)) << "the shop camera is off until the shop is entered";
  engine::Camera* main = engine::Camera::GetMain();
  ASSERT_NE(main, nullptr);
  auto caster = Get<world::Input3dCaster>();
  auto character = Get<world::CharacterControl>();
  Lines events;
  // The handler records the outline value at the moment of the event. Reading 0 there and 1 right
  // after EnterShop returns shows that the event is raised before the outline is switched on.
  Shops().OnShopEnter() += [&](ShopID id) {
    events.push_back("enter " + core::EnumToString(id) + " outline " +
                     std::to_string(static_cast<int>(engine::Shader::GetGlobalFloat(kOutline))));
  };
  Shops().OnShopExited() += [&](ShopID id) { events.push_back("exited " + core::EnumToString(id)); };
  // Keeps the last state reported for each control; a control that was never reported has no
  // entry.
  std::map<ui::GuiControlID, bool> shown;
  Get<ui::GuiControlsManager>()->ActiveUpdated() += [&](ui::GuiControlID id, bool on) { shown[id] = on; };

  Shops().EnterShop(ShopID::Photo, false);
  EXPECT_EQ(events, Lines{"enter Photo outline 0"});
  EXPECT_EQ(engine::Shader::GetGlobalFloat(kOutline), 1.f);
  // Movement is blocked by the EnterShop call itself, before any frame has been stepped.
  EXPECT_FALSE(character->CanMove());
  // Counts frames until the button first shows. If it has not come within 60 frames, exitShownAt
  // stays -1 and the lower bound below fails.
  int frames = 0;
  int exitShownAt = -1;
  while (frames < 60 && exitShownAt < 0) {
    run_->Step();
    ++frames;
    if (ExitButton()) exitShownAt = frames;
  }
  // The exit button and the currency panel come at 1 s of game time: after frame 27 (0.9 s).
  EXPECT_GT(exitShownAt, 27);
  // One second is 30 frames at 30 a second; the bound leaves one frame of slack above that.
  EXPECT_LE(exitShownAt, 31);
  ASSERT_TRUE(CameraOn(*photo));
  EXPECT_FALSE(main->IsEnabled());
  // Taps must be cast through the shop's camera with the shop's own layer mask; the exit has to
  // put back both the main camera and the ClickEvent mask.
  EXPECT_EQ(caster->GameCamera(), photo->ShopCamera());
  EXPECT_EQ(caster->LayerMask(), 256);
  // Without this check the loop would pass over an empty map and prove nothing.
  ASSERT_FALSE(shown.empty());
  for (const auto& [id, on] : shown) EXPECT_EQ(on, id == ui::GuiControlID::InventoryButton) << core::EnumToString(id);
  ASSERT_NE(photo->Character(), nullptr) << "the heroine's shop figure stands in the shop";

  // Raises the HUD's event directly. The exit event, the outline and the button change within this
  // call, while the camera is handed back only later, during the fade.
  Get<ui::HUDMediator>()->ShopExitButtonClicked.Raise();
  EXPECT_EQ(events, (Lines{"enter Photo outline 0", "exited Photo"})) << "raised at the tap, before the fade";
  EXPECT_EQ(engine::Shader::GetGlobalFloat(kOutline), 0.f);
  EXPECT_EQ(ExitButton(), nullptr);
  ASSERT_TRUE(run_->RunUntil([&] { return !CameraOn(*photo); }, 3.f));
  EXPECT_TRUE(main->IsEnabled());
  EXPECT_EQ(caster->GameCamera(), main);
  EXPECT_EQ(caster->LayerMask(), engine::LayerTable::GetMask({"ClickEvent"}));
  EXPECT_TRUE(character->CanMove());
  // Each control that was reported during the visit must have been shown again by now, not just
  // the inventory button.
  for (const auto& [id, on] : shown) EXPECT_TRUE(on) << core::EnumToString(id);
  EXPECT_FALSE(Shops().IsInside());

  // A second visit replaces the heroine's figure instead of adding one.
  EnterAndSettle(ShopID::Photo, *photo);
  // One more frame lets the replaced figure go. The count below also skips children that are
  // destroyed but still attached to the spot.
  Frames(1);
  engine::Node* spot = run_->engine.GetWorld().FindNode("PhotoShopInterior/HeroineSpot");
  int figures = 0;
  for (int i = 0; i < spot->GetChildCount(); ++i) figures += engine::IsAlive(spot->GetChild(i)) ? 1 : 0;
  EXPECT_EQ(figures, 1);
}

TEST_F(Shops3DRoadTest, ABoothGlidesThenOpensTheDialogAndAPurchaseIsPaidBookedAndSavedSoldOut) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  // Added to the starting wallet so that the purchase below cannot fail for lack of money.
  Get<app::CurrencyModel>()->GainCurrency(200, app::CurrencyType::Soft);
  EnterAndSettle(ShopID::Photo, *photo);
  ShopSlot* booth = Slot(*photo, 10);
  ASSERT_NE(booth, nullptr);
  ASSERT_TRUE(booth->IsActive());
  ASSERT_NE(booth->WareModel(), nullptr);
  EXPECT_EQ(Slot(*photo, 12)->GetNode().ActiveSelf(), false) << "booth 12 needs shop level 1";
  // Booths 10 and 11, as 12 is hidden; two is the smallest number for which the dialog shows its
  // arrows.
  EXPECT_EQ(photo->GetActiveShopSlotsCount(), 2);
  // Read before the purchase, because selling out empties the stored WareID and the delivery could
  // then no longer be matched to it.
  const std::string ware = Get<ShopsSlotsModel>()->GetDecorShopSlotState(10)->WareID;
  ASSERT_FALSE(ware.empty());
  std::vector<std::pair<ShopSlotType, bool>> selected;
  // Stores whether the dialog was open when the event came, which pins the order of the two.
  Shops().OnSlotSelected += [&](ShopSlotType type) { selected.emplace_back(type, Dialog().IsOpen()); };

  TapThroughCaster("PhotoShopInterior/Slots/Slot10/Tap");
  // Fourteen frames leave the glide one short of its end; the single frame after the check
  // completes the fifteen.
  Frames(kGlideFrames - 1);
  EXPECT_FALSE(Dialog().IsOpen());
  Frames(1);
  ASSERT_TRUE(Dialog().IsOpen()) << "the dialog opens in the frame the glide ends";
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], std::make_pair(ShopSlotType::Decor, true)) << "selected after the dialog opened";
  EXPECT_EQ(Shops().SlotInTransactionId(), 10);
  EXPECT_TRUE(ArrowsShown()) << "two active booths";

  const int soft = Get<app::CurrencyModel>()->GetCurrentCurrency(app::CurrencyType::Soft);
  // Confirms a quantity of one straight at the mediator. Payment, delivery, sold-out state and
  // save are all done when the call returns, since the checks below step no frame.
  Dialog().OnTransactionConfirmed(1);
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_LT(Get<app::CurrencyModel>()->GetCurrentCurrency(app::CurrencyType::Soft), soft);
  // -1 stands for no booth in a transaction.
  EXPECT_EQ(Shops().SlotInTransactionId(), -1);
  EXPECT_FALSE(booth->IsActive());
  EXPECT_EQ(booth->WareModel(), nullptr);
  const nlohmann::json saved = Saved();  // the loops must not walk a temporary that is gone
  bool savedSoldOut = false;
  for (const auto& state : saved["DecorShopSlotStates"])
    if (state["SlotID"] == 10) savedSoldOut = state["SoldOut"].get<bool>() && state["WareID"] == "";
  EXPECT_TRUE(savedSoldOut) << "saved before the camera glides back";
  int held = 0;
  // The "$type" entry is not an item record, and the && keeps its ItemId from being read. Each
  // match adds 1, so one delivered item gives 1.
  for (const auto& [key, record] : saved["StorageItems"].items()) held += key != "$type" && record["ItemId"] == ware;
  EXPECT_EQ(held, 1) << "delivered at once into the attic storage";
  Frames(kGlideFrames);
  EXPECT_TRUE(AtPose(*photo, Overview("PhotoShopInterior")));

  // A sold-out booth ignores taps; the one left is alone, so an arrow glides back to the overview.
  TapThroughCaster("PhotoShopInterior/Slots/Slot10/Tap");
  // Two frames past a full glide, so a dialog that was going to open would be open by now.
  Frames(kGlideFrames + 2);
  EXPECT_FALSE(Dialog().IsOpen());
  TapThroughCaster("PhotoShopInterior/Slots/Slot11/Tap");
  Frames(kGlideFrames);
  ASSERT_TRUE(Dialog().IsOpen());
  EXPECT_EQ(photo->GetActiveShopSlotsCount(), 1);
  EXPECT_FALSE(Dialog().View()->GetNode().Find("Window/Left")->ActiveSelf()) << "one active booth";
  EXPECT_FALSE(Dialog().View()->GetNode().Find("Window/Right")->ActiveSelf());
  // The arrow is hidden with a single booth, so its handler is called directly. With no other
  // booth to go to, the dialog closes and the camera returns to the overview.
  Dialog().OnIterateRightButtonClicked();
  Frames(kGlideFrames + 2);
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_TRUE(AtPose(*photo, Overview("PhotoShopInterior")));
}

// Main's booth 1 sells small batteries without end: a purchase keeps its model and its tap, and the booth has
// no stored state of its own. Once the battery slots are full the next purchase is refused with the alert, and
// the booth, the wallet and the batteries stay as they were while the camera glides back.
TEST_F(Shops3DRoadTest, AnEndlessBatteryBoothKeepsItsModelAndARefusedPurchaseLeavesItAsItWas) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* main = Interior("MainShopInterior");
  ASSERT_NE(main, nullptr);
  auto wallet = Get<app::CurrencyModel>();
  wallet->GainCurrency(200, app::CurrencyType::Soft);
  EnterAndSettle(ShopID::Main, *main);
  ShopSlot* booth = Slot(*main, 1);
  ASSERT_NE(booth, nullptr);
  ASSERT_TRUE(booth->IsActive());
  engine::Node* model = booth->WareModel();
  ASSERT_NE(model, nullptr);
  auto batteries = Get<collecting::ChargeToolsModel>();
  const auto soft = [&] { return wallet->GetCurrentCurrency(app::CurrencyType::Soft); };

  const int freeBefore = batteries->GetFreeBatterySlots(0);
  // More than one slot must be free, so that the first purchase fits and still leaves a slot over.
  ASSERT_GT(freeBefore, 1);
  const int softBefore = soft();
  main->CameraZoomIn(1);
  Frames(kGlideFrames);
  ASSERT_TRUE(Dialog().IsOpen());
  Dialog().OnTransactionConfirmed(1);
  EXPECT_LT(soft(), softBefore);
  EXPECT_EQ(batteries->GetFreeBatterySlots(0), freeBefore - 1);
  EXPECT_TRUE(booth->IsActive());
  // Compares the pointer taken before the purchase, so a new model of the same ware would fail.
  EXPECT_EQ(booth->WareModel(), model) << "the same model stays on the booth";
  EXPECT_EQ(Shops().SlotInTransactionId(), -1);
  const nlohmann::json saved = Saved();
  // Booth 1 must be missing from both lists, whichever kind of state a purchase might have
  // written.
  for (const char* list : {"ToolShopSlotStates", "DecorShopSlotStates"})
    for (const auto& state : saved[list]) EXPECT_NE(state["SlotID"], 1) << list;
  Frames(kGlideFrames);
  ASSERT_TRUE(AtPose(*main, Overview("MainShopInterior")));

  // Fills exactly the slots that are left, so the next battery has nowhere to go while the wallet
  // can still pay.
  batteries->AddBattery("battery_small", batteries->GetFreeBatterySlots(0));
  ASSERT_EQ(batteries->GetFreeBatterySlots(0), 0);
  const int softFull = soft();
  // A real tap this time, where the first purchase used CameraZoomIn: it shows that the booth
  // still reacts after a sale.
  TapThroughCaster("MainShopInterior/Slots/Slot1/Tap");
  Frames(kGlideFrames);
  ASSERT_TRUE(Dialog().IsOpen()) << "a full set of slots does not stop the dialog, only the purchase";
  ASSERT_EQ(Shops().SlotInTransactionId(), 1);
  Dialog().OnTransactionConfirmed(1);
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_EQ(soft(), softFull);
  EXPECT_EQ(batteries->GetFreeBatterySlots(0), 0);
  EXPECT_EQ(Shops().SlotInTransactionId(), -1);
  EXPECT_TRUE(booth->IsActive());
  EXPECT_EQ(booth->WareModel(), model);
  engine::Node* alert = run_->engine.GetWorld().FindNode("NewGuiRoot(Clone)/Warning/Alert");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Find("Window/Message")->GetComponent<engine::ui::Text>()->GetText(), "All battery slots are full.");
  // Checked before any frame is stepped: the refusal has closed the dialog, but the glide back has
  // yet to run its 15 frames.
  EXPECT_FALSE(AtPose(*main, Overview("MainShopInterior")));
  Frames(kGlideFrames);
  EXPECT_TRUE(AtPose(*main, Overview("MainShopInterior")));
}

// Stored booth states the design no longer matches. A booth whose ware the catalogue no longer knows: the open
// step says so and opens nothing, the camera does not stay at the booth, and the booth is still reported as
// selected. The state of a booth no longer defined is kept in the save as it was.
TEST_F(Shops3DRoadTest, StoredBoothStatesTheDesignNoLongerKnowsOpenNothingAndStayAsTheyWere) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  auto save = Get<app::ISaveController>();
  // Goes straight into the live game state and is saved at once, so the entry, the refresh and the
  // later save all work with a record whose ID 77 has no booth.
  auto withdrawn = std::make_shared<DecorShopSlotState>();
  withdrawn->SlotID = 77;
  withdrawn->SoldOut = true;
  withdrawn->WareID = "frame_oak";
  save->GetGameState()->DecorShopSlotStates.push_back(withdrawn);
  save->SaveGame();
  // Reads the save anew on each call and returns copies, so the result outlives the parsed
  // document. Collecting all matches also reveals a duplicated record.
  const auto storedUndefined = [this] {
    const nlohmann::json saved = Saved();
    std::vector<nlohmann::json> found;
    for (const auto& state : saved["DecorShopSlotStates"])
      if (state["SlotID"] == 77) found.push_back(state);
    return found;
  };
  const std::vector<nlohmann::json> before = storedUndefined();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0]["WareID"], "frame_oak");
  EnterAndSettle(ShopID::Photo, *photo);
  Shops().DEBUG_RefreshShopSlots();
  ASSERT_TRUE(Slot(*photo, 10)->IsActive());
  // Set last, after the entry and the refresh, so that neither can put a known ware over it.
  Get<ShopsSlotsModel>()->SetDecorSlotWare(10, "frame_withdrawn");
  std::vector<ShopSlotType> selected;
  Shops().OnSlotSelected += [&](ShopSlotType type) { selected.push_back(type); };

  TapThroughCaster("PhotoShopInterior/Slots/Slot10/Tap");
  Frames(kGlideFrames);
  EXPECT_TRUE(run_->log.ContainsSubstring(LogLevel::Error,
                                          "Can't find item with ID=frame_withdrawn in items database!"));
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_EQ(selected, std::vector<ShopSlotType>{ShopSlotType::Decor});
  EXPECT_EQ(Shops().SlotInTransactionId(), -1);
  // The camera has reached the booth, found nothing to open, and needs another 15 frames to get
  // back.
  EXPECT_FALSE(AtPose(*photo, Overview("PhotoShopInterior"))) << "the glide to the booth has just ended";
  Frames(kGlideFrames);
  EXPECT_TRUE(AtPose(*photo, Overview("PhotoShopInterior")));
  EXPECT_FALSE(photo->Zooming());

  save->SaveGame();
  // Compares whole records, so a changed, dropped or added field of state 77 fails, as does a
  // second copy.
  EXPECT_EQ(storedUndefined(), before);
}

TEST_F(Shops3DRoadTest, TheArrowsWrapAroundTheActiveBooths) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  EnterAndSettle(ShopID::Photo, *photo);
  ASSERT_EQ(photo->GetActiveShopSlotsCount(), 2);
  // Starts at the last active booth, so the first step to the right already has to wrap.
  photo->CameraZoomIn(11);
  Frames(kGlideFrames);
  ASSERT_EQ(Shops().SlotInTransactionId(), 11);
  struct Step {
    bool left;
    std::int32_t reached;
  };
  // From 11 the path is right to 10 (wrapping), right to 11, left to 10, then left to 11
  // (wrapping). Each step starts where the one before ended, so their order matters.
  for (const Step& step : {Step{false, 10}, Step{false, 11}, Step{true, 10}, Step{true, 11}}) {
    if (step.left)
      Dialog().OnIterateLeftButtonClicked();
    else
      Dialog().OnIterateRightButtonClicked();
    // An arrow closes the dialog at once; it opens again only when the glide to the next booth
    // ends.
    EXPECT_FALSE(Dialog().IsOpen());
    Frames(kGlideFrames);
    EXPECT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Shops().SlotInTransactionId(), step.reached) << (step.left ? "left" : "right");
  }
}

TEST_F(Shops3DRoadTest, TheExitTappedDuringAGlideOpensNoDialogAndTheNextVisitStartsAtTheOverview) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  EnterAndSettle(ShopID::Photo, *photo);
  photo->CameraZoomIn(10);
  // Five of the glide's 15 frames, so the exit comes while the camera is still between overview
  // and booth.
  Frames(5);
  Get<ui::HUDMediator>()->ShopExitButtonClicked.Raise();
  // Thirty frames run well past the moment the interrupted glide would have opened its dialog.
  Frames(kGlideFrames * 2);
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_FALSE(photo->Zooming());
  EXPECT_TRUE(AtPose(*photo, Overview("PhotoShopInterior")));
  EnterAndSettle(ShopID::Photo, *photo);
  EXPECT_TRUE(AtPose(*photo, Overview("PhotoShopInterior")));
  // An exit tap outside any shop does nothing.
  Get<ui::HUDMediator>()->ShopExitButtonClicked.Raise();
  // The raise just above still ends the second visit. Listening starts after it, so only an exit
  // raised outside a shop could be recorded.
  Lines exits;
  Shops().OnShopExited() += [&](ShopID id) { exits.push_back(core::EnumToString(id)); };
  Get<ui::HUDMediator>()->ShopExitButtonClicked.Raise();
  EXPECT_EQ(exits, Lines{});
}

TEST_F(Shops3DRoadTest, ATeleportWhileADialogIsOpenLeavesTheShopWhole) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  // Subscribed before the visit and compared as a whole list, so leaving twice would fail as well
  // as not leaving.
  Lines exits;
  Shops().OnShopExited() += [&](ShopID id) { exits.push_back(core::EnumToString(id)); };
  std::map<ui::GuiControlID, bool> shown;
  Get<ui::GuiControlsManager>()->ActiveUpdated() += [&](ui::GuiControlID id, bool on) { shown[id] = on; };
  EnterAndSettle(ShopID::Photo, *photo);
  photo->CameraZoomIn(10);
  Frames(kGlideFrames);
  ASSERT_TRUE(Dialog().IsOpen());

  // The load begins with the dialog open and the camera at a booth; the manager has to undo the
  // whole visit without the exit button.
  Travel(Teleport::TELEPORT_BUSSTOP);
  EXPECT_EQ(exits, Lines{"Photo"});
  EXPECT_FALSE(Dialog().IsOpen());
  EXPECT_FALSE(Shops().IsInside());
  EXPECT_EQ(Shops().SlotInTransactionId(), -1);
  EXPECT_EQ(ExitButton(), nullptr);
  EXPECT_EQ(engine::Shader::GetGlobalFloat(kOutline), 0.f);
  EXPECT_TRUE(Get<world::CharacterControl>()->CanMove());
  // Both sides of the next comparison could be null, so the new location's main camera is checked
  // first.
  ASSERT_NE(engine::Camera::GetMain(), nullptr);
  EXPECT_EQ(Get<world::Input3dCaster>()->GameCamera(), engine::Camera::GetMain());
  for (const auto& [id, on] : shown) EXPECT_TRUE(on) << core::EnumToString(id);
}

TEST_F(Shops3DRoadTest, ArrivingByTheMapLoadsTheCityAndEntersTheMainShopAtItsDoor) {
  Lines entered;
  Shops().OnShopEnter() += [&](ShopID id) { entered.push_back(core::EnumToString(id)); };
  // Called at the bus stop, where no shop is registered: the manager logs the error, yet remembers
  // the shop and loads the city.
  Shops().EnterShop(ShopID::Main, true);
  EXPECT_TRUE(run_->log.ContainsSubstring(LogLevel::Error, "Can't find shop with ID=Main in registered shops!"));
  EXPECT_TRUE(Shops().IsWaitingForShop());
  ASSERT_TRUE(run_->RunUntil([&] { return Settled() && Shops().IsInside(); }, 10.f));
  // The photo shop registers first in the city; only the main shop is entered.
  EXPECT_EQ(entered, Lines{"Main"});
  EXPECT_EQ(Shops().ActiveShopId(), ShopID::Main);
  EXPECT_FALSE(Shops().IsWaitingForShop());
  Shop3D* main = Interior("MainShopInterior");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(run_->RunUntil([&] { return CameraOn(*main); }, 3.f));
  const glm::vec3 door = run_->engine.GetWorld().FindNode("MainShopTeleport")->GetTransform().GetPosition();
  // Arriving by the map also places the heroine at the shop's door, so she is there when the shop
  // is left.
  EXPECT_LT(glm::length(Get<world::CharacterControl>()->CharWorldPosition() - door), 1e-3f);
  // The corner of the main shop stays closed until the camera-charge lessons are passed.
  EXPECT_FALSE(main->GetNode().FindChild("HardCorner")->ActiveSelf());
}

TEST_F(Shops3DRoadTest, AWaitedShopThatTheCityLacksIsForgottenAfterTheLoad) {
  // Called from the bus stop, this loads the city even with the second argument false.
  Shops().EnterShop(ShopID::SeasonConsumable, false);
  ASSERT_TRUE(run_->RunUntil([&] { return Settled() && run_->ActiveScene() == "LOC_City"; }, 10.f));
  // Gives the manager a few frames after the load to notice that the shop never registered and to
  // drop the wait.
  Frames(5);
  EXPECT_TRUE(run_->log.ContainsSubstring(LogLevel::Warning, "Shop SeasonConsumable is not in this location"));
  EXPECT_FALSE(Shops().IsWaitingForShop());
  EXPECT_FALSE(Shops().IsInside());
  // Leaving and coming back makes the city's shops register again, which is when a wait still held
  // could be met.
  Travel(Teleport::TELEPORT_BUSSTOP);
  Travel(Teleport::TELEPORT_CITY);
  EXPECT_FALSE(Shops().IsInside()) << "a later city visit enters nothing";
}

TEST_F(Shops3DRoadTest, ThePhotoCornerOpensAtItsLevelAloneAndTheArrowsNeedTwoBooths) {
  Travel(Teleport::TELEPORT_CITY);
  Shop3D* photo = Interior("PhotoShopInterior");
  ASSERT_NE(photo, nullptr);
  EnterAndSettle(ShopID::Photo, *photo);
  EXPECT_TRUE(photo->GetNode().FindChild("HardCorner")->ActiveSelf());
  EXPECT_TRUE(photo->GetNode().FindChild("HardCornerOpen")->ActiveSelf());
  EXPECT_FALSE(photo->GetNode().FindChild("HardCornerClosed")->ActiveSelf());
  // The same fresh save has not passed the camera-charge lessons, as the last check shows, so this
  // corner does not depend on them.
  EXPECT_TRUE(photo->IsHardShopActive(0));
  Shop3D* main = Interior("MainShopInterior");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->IsHardShopActive(0)) << "below the main shop's level";
  EXPECT_FALSE(main->IsHardShopActive(1)) << "the camera-charge lessons are not passed";
}

// Main's Tool booths are 3, 4, 5 and 6 in design order. With booth 4 closed above the shop's level and booth 5
// open, the walk refreshes booth 3, whose time is exactly now, and stops at 4: booth 5 is not looked at.
TEST_F(Shops3DRoadTest, TheToolWalkStopsAtTheFirstClosedToolBoothAndABoothDueNowRefreshes) {
  Travel(Teleport::TELEPORT_CITY);
  // Changes the shared definitions before the entry, because EnterShop is what walks the booths
  // and compares their levels.
  for (const auto& definition : Get<ShopSlotsDB>()->ShopSlots()) {
    if (definition->SlotID() == 4) definition->MinimalShopLevel(5);
    if (definition->SlotID() == 5) definition->MinimalShopLevel(0);
  }
  auto slots = Get<ShopsSlotsModel>();
  const core::DateTime now = Get<app::ICurrentTimeProvider>()->CurrentTimeUtc();
  for (std::int32_t id : {3, 4, 5}) {
    ToolShopSlotState* state = slots->GetToolShopSlotState(id);
    ASSERT_NE(state, nullptr) << id;
    // All three booths are equally due and sold out, so any difference afterwards comes from the
    // walk alone.
    state->RefreshTimestamp = now;
    state->SoldOut = true;
  }
  Shops().EnterShop(ShopID::Main, false);
  // Checked with no frame stepped: the refresh happens inside EnterShop. A time equal to now
  // counts as due, and the next one lies after it.
  EXPECT_FALSE(slots->GetToolShopSlotState(3)->SoldOut);
  EXPECT_GT(slots->GetToolShopSlotState(3)->RefreshTimestamp, now);
  // Booth 5 is open and due, so its untouched state shows that the walk ended at booth 4 instead
  // of skipping it.
  for (std::int32_t id : {4, 5}) {
    EXPECT_TRUE(slots->GetToolShopSlotState(id)->SoldOut) << id;
    EXPECT_EQ(slots->GetToolShopSlotState(id)->RefreshTimestamp, now) << id;
  }
}

// Every level change of any shop, the cheat buttons' included, shows the upgrade alert with its text.
TEST_F(Shops3DRoadTest, EveryShopLevelChangeShowsTheUpgradeAlert) {
  engine::Node* alert = run_->engine.GetWorld().FindNode("NewGuiRoot(Clone)/Warning/Alert");
  ASSERT_EQ(alert, nullptr) << "hidden until an alert";
  // Raised at the bus stop with no shop entered, so the alert does not depend on a visit.
  Get<ShopsModel>()->ForceIncreaseShopLevel(ShopID::Garden);
  // The lookup must be repeated, as the first one returned null while the alert was hidden.
  alert = run_->engine.GetWorld().FindNode("NewGuiRoot(Clone)/Warning/Alert");
  ASSERT_NE(alert, nullptr);
  engine::Node* message = alert->Find("Window/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<engine::ui::Text>()->GetText(), "The shop has been upgraded!");
}

}  // namespace
}  // namespace shops
