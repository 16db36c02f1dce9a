/*
 * Sets up a 2D shop that tests can drive: the packaged design data and the real trade, showcase
 * and discount models go into the inherited container beside fakes for the inventory, seasons,
 * quests and HUD. Registration happens in constructors, ahead of StartInterface, and a derived
 * fixture adds its own services the same way. A test then changes the fakes or save->state, shows
 * a window through the GUI root and reads the drawn cells and labels back as strings. The fakes
 * are shared with the container, so later changes reach the models too.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/item_prefabs_db.h"
#include "app/definitions/showcase_db.h"
#include "app/definitions/upgrade_db.h"
#include "app/fake_player_items_model.h"
#include "attic/attic_mediator.h"
#include "domain/progress/quest.h"
#include "progress/i_quests_model.h"
#include "shop_windows_fixture.h"
#include "shops/discount_model.h"
#include "shops/fake_seasons.h"
#include "shops/shops_db.h"
#include "shops/showcase_model.h"
#include "shops/trade_model.h"
#include "shops/windows/shop_2d_mediator.h"
#include "ui/fake_hud_mediator.h"

namespace shops::testing {

// A quest log holding the quests a test gives it.
struct QuestLog final : progress::IQuestsModel {
  // Tests may push quests here directly. Adding one raises no event, so a window already showing
  // does not hear of it unless the test raises changed itself.
  std::vector<std::shared_ptr<progress::IQuest>> quests;
  engine::Event<> changed;
  engine::Event<std::shared_ptr<progress::IQuest>> markedChanged;

  // A collect quest in the given status asking for a group.
  void AddCollect(const std::string& groupName, progress::QuestStatus status) {
    auto quest = std::make_shared<progress::Quest>();
    // The id is built from the group, so "lampwick" gives "collect_lampwick". Adding one group
    // twice yields two quests with the same id.
    quest->Id = "collect_" + groupName;
    quest->QuestType = progress::QuestType::Collect;
    quest->QuestStatus = status;
    auto target = std::make_shared<progress::CollectibleParam>();
    // This holds a group name, not an item id: the quest for "lampwick" is the one that concerns
    // the card fam_lampwick_1.
    target->CollectItemName = groupName;
    target->NeedToCollect = 1;
    quest->CollectibleParams.push_back(target);
    quests.push_back(quest);
  }

  engine::Event<>& QuestModelChanged() override { return changed; }
  engine::Event<std::shared_ptr<progress::IQuest>>& MarkedQuestChanged() override { return markedChanged; }
  std::shared_ptr<progress::IQuest> GetMarkedQuest() override { return nullptr; }
  std::shared_ptr<progress::IQuest> GetQuestById(const std::string&) override { return nullptr; }
  // Adding and removing through the interface does nothing; the log changes only when a test edits
  // the vector.
  void AddNewCollectibleQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                              const std::vector<std::shared_ptr<progress::CollectibleParam>>&, bool) override {}
  void AddNewCooldownQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                           std::shared_ptr<progress::CooldownParam>, bool) override {}
  void AddNewTextQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                       bool) override {}
  void RemoveQuest(const std::string&) override {}
  // The list is returned by value, so a caller may keep it while the log changes, but the quests
  // in it are shared with the log.
  std::vector<std::shared_ptr<progress::IQuest>> Quests() override { return quests; }
  // False even for a group added with AddCollect. A warning about a quest item therefore has to
  // come from reading Quests(), not from this shortcut.
  bool CheckIfAnyQuestsRequires(const std::string&) override { return false; }
  bool CheckIfMarkedQuestsRequiresAndNotCollected(const std::string&) override { return false; }
};

// The 2D shop window over the dialog's fixture, with the real trade model, showcases and discount ladder
// over the packaged design data, an inventory of 50 stacks, a quest log and a recording HUD.
struct Shop2DFixture : ShopWindowsFixture {
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/Shop2D/Shop2D";

  // Kept as the concrete fake here and registered under its interface below, so that a test's
  // edits and the shop's trades meet in one inventory.
  std::shared_ptr<app::testing::FakePlayerItemsModel> inventory =
      std::make_shared<app::testing::FakePlayerItemsModel>(50);
  std::shared_ptr<FakeSeasons> seasons = std::make_shared<FakeSeasons>();
  std::shared_ptr<QuestLog> quests = std::make_shared<QuestLog>();
  std::shared_ptr<ui::testing::FakeHudMediator> hud = std::make_shared<ui::testing::FakeHudMediator>();

  Shop2DFixture() {
    using app::DefinitionAsset;
    provider->Shop2D = app::NodeCacheLink("Prefabs/UI/Shop2D");
    provider->Shop2DWare = app::NodeCacheLink("Prefabs/UI/Shop2DWare");
    container.RegisterInstance(DefinitionAsset::Load<app::UpgradeDB>("Definitions/UpgradeDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::ShowcaseDB>("Definitions/ShowcaseDB"));
    container.RegisterInstance(DefinitionAsset::Load<app::ItemPrefabsDB>("Definitions/ItemPrefabsDB"));
    container.RegisterInstance(DefinitionAsset::Load<ShopsDB>("Definitions/ShopsDB"));
    container.RegisterInstance<app::IPlayerItemsModel, app::testing::FakePlayerItemsModel>(inventory);
    container.RegisterInstance<progress::ISeasonsManager, FakeSeasons>(seasons);
    container.RegisterInstance<progress::IQuestsModel, QuestLog>(quests);
    container.RegisterInstance<ui::IHudMediator>(hud);
    container.RegisterSingleton<attic::IAtticMediator, attic::AtticMediator>();
    container.RegisterSingleton<DiscountModel>();
    container.RegisterSingleton<ShowcaseModel>();
    container.RegisterSingletonAs<TradeModel, ITradeModel>();
    // Registered under both the mediator and its interface. Tests may open the window through
    // IShop2DMediator and inspect it through Shop(), reaching the same window.
    ui::RegisterPanel<Shop2DMediator, IShop2DMediator>(container, ui::GuiPanelID::Shop2D);
  }

  Shop2DMediator& Shop() { return Get<Shop2DMediator>(); }
  // Dereferences the view unchecked, so StartInterface must have run. Showing the window first is
  // not required: the grid can be read while still empty.
  Shop2DView& ShopView() { return *Shop().View(); }
  app::ILimitedItemCollection& Held() { return inventory->inventory; }
  std::string ShopPart(const std::string& name) { return std::string(kWindow) + "/" + name; }
  std::string CellPath(const std::string& id) { return ShopPart("Scroll/Content/" + id); }
  // A missing node or a node without text returns a marker with the path. A wrong path then fails
  // the comparison readably instead of crashing the test.
  std::string ShopLabel(const std::string& path) {
    engine::Node* node = Find(ShopPart(path));
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no label " + path + ">";
  }
  // The cells' ids, prices and quantities in order: "id price×quantity".
  std::vector<std::string> Grid() {
    // Price and quantity are both read from the labels, so this checks what is drawn, for example
    // "fam_lampwick_1 19x5". The ware behind a cell has to be checked separately.
    std::vector<std::string> cells;
    for (Shop2DWareView* cell : ShopView().Cells())
      cells.push_back(cell->GetNode().GetName() + " " + cell->_priceLabel->GetText() + "x" +
                      cell->_quantityLabel->GetText());
    return cells;
  }
  std::int32_t Soft() const { return save->state.CurrencyState.CurrencySoft; }
};

}  // namespace shops::testing
