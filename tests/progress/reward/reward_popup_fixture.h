/*
 * Registers everything the reward popup needs in one container, so a test can drive the mediator
 * and read back what the player would see. Packaged assets, the item catalogue and the wallet are
 * the real ones, while the wardrobe, attic storage and clock are fakes. A test reaches those fakes
 * through the shared pointers kept here, and what it sets on them is what the container's users
 * see. The accessors resolve from the same container, and the text helpers read the scene nodes or
 * the view's slot list.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/definitions/definition_asset.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "core/ordered_map.h"
#include "engine/assets.h"
#include "engine/ui/text.h"
#include "domain/attic/clothes_db.h"
#include "progress/reward/reward_mediator.h"
#include "tests/app/time/time_fixture.h"
#include "tests/progress/reward/league_reward_fakes.h"
#include "ui/windows_fixture.h"

namespace progress::testing {

using Rewards = core::OrderedMap<std::string, std::int32_t>;

// The reward popup over the packaged template, catalogue, sprites and texts, with the real wallet.
struct RewardPopupFixture : ui::testing::WindowsFixture {
  static constexpr const char* kPopup = "NewGuiRoot(Clone)/Reward/Reward";

  // False leaves provider->Reward unset here, for tests of a popup with no template. The members
  // declared further down are already built when this body runs, so they can be registered.
  explicit RewardPopupFixture(bool withTemplate = true) {
    if (withTemplate) provider->Reward = app::NodeCacheLink("Prefabs/UI/Reward");
    container.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterInstance(clothes);
    container.RegisterInstance<attic::IClothesSwitcherModel>(wardrobe);
    container.RegisterInstance<attic::IAtticMediator>(attic);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    ui::RegisterPanel<RewardMediator, IRewardPopup>(container, ui::GuiPanelID::Reward);
  }

  // What a league can give: the catalogue of clothes and sets, the wardrobe, the attic's storage, the clock.
  std::shared_ptr<attic::ClothesDB> clothes = std::make_shared<attic::ClothesDB>();
  // One design record of the wardrobe, for the tests' own clothes tables.
  static attic::ClothesData ClothesPiece(std::string name, attic::ClothesType type) {
    attic::ClothesData data;
    data.Name = std::move(name);
    data.ClothesType = type;
    return data;
  }
  std::shared_ptr<RecordingWardrobe> wardrobe = std::make_shared<RecordingWardrobe>();
  std::shared_ptr<RecordingAtticStorage> attic = std::make_shared<RecordingAtticStorage>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));

  RewardMediator& Mediator() { return Get<RewardMediator>(); }
  RewardView& View() { return *Mediator().View(); }
  app::CurrencyModel& Wallet() { return Get<app::CurrencyModel>(); }
  std::string Slot(int n) const { return std::string(kPopup) + "/Window/Grid/Item" + std::to_string(n); }
  // A missing node and a node without a Text both give a placeholder that names the path, so a
  // failed comparison shows where it looked.
  std::string TextOf(const std::string& path) {
    engine::Node* node = Find(path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  // "<count> <name>" of every active slot, in order.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& slot : View()._rewardItems)
      if (slot && slot->GetNode().ActiveSelf())
        shown.push_back(slot->Count->GetText() + " " + slot->Name->GetText());
    return shown;
  }
  // Slots count from 1, so IconOf(1) reads _rewardItems[0], and at() throws for 0 or a number past
  // the list. An empty slot and an icon without a sprite both give an empty string.
  std::string IconOf(int n) {
    const RewardItem* slot = View()._rewardItems.at(static_cast<std::size_t>(n - 1)).Get();
    const engine::ui::Sprite* sprite = slot ? slot->Icon->GetSprite() : nullptr;
    return sprite ? sprite->GetName() : "";
  }
};

}  // namespace progress::testing
