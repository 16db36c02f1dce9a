#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/models/up_inventory_settings.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_fixture.h"
#include "collecting/charge_tools_model.h"
#include "collecting/scene_components.h"
#include "domain/world/i_character_control.h"
#include "engine/assets.h"
#include "engine/ui/text.h"
#include "tests/online/support/recording_offer_mediator.h"
#include "shops/i_shop_2d_mediator.h"
#include "shops/trade_helper.h"
#include "ui/fake_hud_mediator.h"
#include "ui/inventory/inventory_item_view_new.h"
#include "ui/inventory/inventory_mediator.h"
#include "ui/windows_fixture.h"

namespace ui::testing {

// The 2D shop and the offers, each writing what it was asked into one journal.
struct InventoryNeighbours final : shops::IShop2DMediator, online::testing::RecordingOfferMediator {
  void ShowSellOnly() override { calls.push_back("sell only"); }
};

// The collecting flow behind a waiting card, writing each card it is handed.
struct CollectingCharacter final : world::ICharacterControl {
  std::vector<std::string> calls;
  void CollectFamiliar(const std::string& name, std::int32_t stars) override {
    calls.push_back("familiar " + name + " " + std::to_string(stars));
  }
  void CollectPlant(const std::string& name, std::int32_t stars) override {
    calls.push_back("plant " + name + " " + std::to_string(stars));
  }
  glm::vec3 CharWorldPosition() const override { return glm::vec3(0.f); }
};

// The inventory window over the packaged templates, catalogue, groups, sprites and capacity prices, with the
// real alerts, inventory, wallet, price rules and battery slots, a recording HUD and collecting flow. The slot
// groups are the test's own: Start 3 (all open), Soft 1 of 3 (100 coins), Hard 0 of 2 (5 crystals, its closed
// slots sorted first), StartOffer 0 of 1 and Extra 0 of 1.
struct InventoryFixture : WindowsFixture {
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/Inventory/Inventory";

  std::shared_ptr<FakeHudMediator> hud = std::make_shared<FakeHudMediator>();
  std::shared_ptr<collecting::ChargeToolsDb> tools = std::make_shared<collecting::ChargeToolsDb>();
  std::shared_ptr<CollectingCharacter> character = std::make_shared<CollectingCharacter>();

  InventoryFixture() {
    using app::CurrencyType;
    using collecting::BatterySlotType;
    using collecting::testing::Slots;
    collecting::RegisterSceneComponents();
    provider->Inventory = app::NodeCacheLink("Prefabs/UI/Inventory");
    provider->InventoryItem = app::NodeCacheLink("Prefabs/UI/InventoryItem");
    tools->Batteries = {collecting::testing::MakeBattery("weak", collecting::BatteryType::Weak, 1, 0.3f),
                        collecting::testing::MakeBattery("strong", collecting::BatteryType::Strong, 2, 0.5f)};
    tools->BatterySlots = {Slots("slots_start", BatterySlotType::Start, 0, 3),
                           Slots("slots_soft", BatterySlotType::Soft, 1, 3, CurrencyType::Soft, 100),
                           Slots("slots_hard", BatterySlotType::Hard, 0, 2, CurrencyType::Hard, 5),
                           Slots("slots_offer", BatterySlotType::StartOffer, 0, 1),
                           Slots("slots_extra", BatterySlotType::Extra, 0, 1)};
    tools->BatterySlots[2].OrderClose = -1;
    container.RegisterInstance(tools);
    container.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance(app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB"));
    container.RegisterInstance(app::DefinitionAsset::Load<app::UpInventorySettings>("Definitions/UpInventorySettings"));
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterInstance<world::ICharacterControl>(character);
    container.RegisterSingleton<app::PermomentCollectModel>();
    container.RegisterSingleton<app::InventoryIncresable>();
    container.RegisterSingleton<app::IPlayerItemsModel, app::PlayerItemsModel>();
    container.RegisterSingleton<shops::TradeHelper>();
    container.RegisterSingleton<collecting::BatteryLimitedCollection>();
    container.RegisterSingleton<collecting::ChargeToolsModel>();
    container.RegisterInstance<IHudMediator>(hud);
    RegisterPanel<InventoryMediator>(container, GuiPanelID::Inventory);
  }

  // The interface built, then the log emptied of what the models without their optional collaborators said.
  void Start() {
    StartInterface();
    log.Clear();
  }

  InventoryMediator& Mediator() { return Get<InventoryMediator>(); }
  InventoryViewNew& View() { return *Mediator().View(); }
  app::ILimitedItemCollection& Inventory() { return Get<app::IPlayerItemsModel>().Inventory(); }
  collecting::BatteryLimitedCollection& SlotGroups() { return Get<collecting::BatteryLimitedCollection>(); }
  app::CurrencyModel& Wallet() { return Get<app::CurrencyModel>(); }
  void SetHard(std::int32_t hard) { save->state.CurrencyState.CurrencyHard = hard; }
  void SetSoft(std::int32_t soft) { save->state.CurrencyState.CurrencySoft = soft; }

  // The cards in the grid, in order (cards destroyed at the end of the frame are already detached).
  std::vector<InventoryItemViewNew*> Cards() {
    std::vector<InventoryItemViewNew*> cards;
    engine::Transform& content = View()._inventory->GetNode().GetTransform();
    for (int i = 0; i < content.GetChildCount(); ++i)
      cards.push_back(content.GetChild(i)->GetNode().GetComponent<InventoryItemViewNew>());
    return cards;
  }
  std::vector<std::string> CardNames() {
    std::vector<std::string> names;
    for (auto* card : Cards()) names.push_back(card ? card->GetNode().GetName() : "?");
    return names;
  }
  // The error lines of a capture, without those of the collaborators these tests leave out.
  static std::vector<std::string> Errors(const engine::LogCapture& capture) {
    std::vector<std::string> errors;
    for (const auto& message : capture.Messages(engine::LogLevel::Error))
      if (!message.starts_with("Can't resolve type ")) errors.push_back(message);
    return errors;
  }
  float ContentHeight() { return View()._inventory->GetSizeDelta().y; }
  std::string StacksLabel() { return View()._currentStacksLabel->text(); }
  std::string AlertMessage() {
    return Find(std::string(kAlertWindow) + "/Message")->GetComponent<engine::ui::Text>()->GetText();
  }
  std::string Part(const char* name) { return std::string(kWindow) + "/" + name; }
};

}  // namespace ui::testing
