#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/season_records.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progress/i_reward_popup.h"
#include "progress/reward/reward_view.h"
#include "ui/gui_panel.h"

namespace progress {

// The one reward popup (window Reward): whoever gives the player something hands it a map from item id (or
// "Soft" and "Hard") to quantity, and the popup lists the entries. It keeps its own copy of the map, so a
// caller's map is never changed by it. Built once at start-up into its layer slot, hidden; afterwards only
// shown and hidden. Container singleton; main thread only.
class RewardMediator : public core::di::Injectable, public ui::IGuiPanel, public IRewardPopup {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<attic::ClothesDB> ClothesDB;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<attic::IClothesSwitcherModel> ClothesSwitcherModel;

  RewardMediator() = default;
  RewardMediator(const RewardMediator&) = delete;
  RewardMediator& operator=(const RewardMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Reward; }
  // Builds the popup from the Reward template into its slot, hidden.
  void Initialize(engine::Transform& uiRoot) override;
  // Fills the popup from the entries held and opens it.
  void Show() override;
  void Hide() override;

  // Holds a copy of the entries and opens the popup.
  void InitReward(const core::OrderedMap<std::string, std::int32_t>& receivedItem) override;
  // A finished season's league reward: pays the currency, grants each entity (clothes, a clothing set, an
  // attic decoration) or, when the player has it already, its compensation, and shows what came. An entity
  // of no known kind is logged and skipped.
  void GiveLeagueReward(const app::KeyValuePair<app::CurrencyType, std::int32_t>& currencyReward,
                        const std::vector<app::Entity>* entities);
  // Pays the entity's compensation, half of it (rounded down) when derived, and adds it to the entry of its
  // currency. A negative amount or an unknown currency is refused: nothing paid, nothing added.
  void GiveCompensation(const app::Entity& entity, bool derived);

  const core::OrderedMap<std::string, std::int32_t>& ReceivedItem() const { return _receivedItem; }
  RewardView* View() const { return _instancedView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void GiveClothingSet(const attic::ClothingSet& set, const app::Entity& entity);
  void GiveDecoration(const std::string& itemId, const app::Entity& entity);

  engine::Ref<RewardView> _instancedView;
  core::OrderedMap<std::string, std::int32_t> _receivedItem;
};

}  // namespace progress
