#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_model.h"
#include "domain/collecting/i_spell_events.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/progress/achievements_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progress/achievements/achievement_chain.h"
#include "progress/achievements/achievements_db.h"
#include "progress/achievements/achievements_view.h"
#include "progress/i_achievement_events.h"
#include "progress/i_achievement_mediator.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_reward_popup.h"
#include "progress/i_season_reward_events.h"
#include "progress/i_seasons_manager.h"
#include "progress/i_unlocks_model.h"
#include "scenarios/season_quests_manager.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"
#include "ui/hud/neighbour.h"
#include "world/character_control.h"

namespace progress {

// The achievements (window Achievement): one chain row per definition that is not finished yet, fed by the
// deeds of the whole game. Every deed passes the gate: it counts only while the phone's achievements button
// is on (saved control AchievementsMobileButton) and its kind has a live chain; otherwise it is lost. The
// counters, stage indexes and the highest league border live in the game state. A claimed stage pays
// through the reward popup. The HUD's notice (saved control AchievementNotificationButton) is on while some
// stage waits for its claim. Built once by the interface root; the deed sources are subscribed then, for
// good. Container singleton; main thread only.
class AchievementMediator : public core::di::Injectable,
                            public core::di::IDependent,
                            public ui::IGuiPanel,
                            public IAchievementMediator,
                            public IAchievementEvents {
 public:
  using Counters = app::GameState::Map<AchievementsTypes, std::int32_t>;

  static constexpr ui::GuiControlID NotificationControlId = ui::GuiControlID::AchievementNotificationButton;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<IRewardPopup> RewardMediator;
  std::shared_ptr<ILocationUpgradesModel> LocationUpgradesModel;
  std::shared_ptr<app::ItemDB> ItemDb;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<IUnlocksModel> UnlocksModel;
  std::shared_ptr<scenarios::SeasonQuestsManager> SeasonQuestsManager;
  std::shared_ptr<attic::IClothesSwitcherModel> ClothesSwitcherModel;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<progress::AchievementsDB> AchievementsDB;
  std::shared_ptr<ISeasonsManager> SeasonsManager;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  // For the deed sources that may not be built yet (the spells, the season rewards).
  std::shared_ptr<core::di::Container> Container;

  // (type, stage index): the reward of that stage was handed out.
  engine::Event<AchievementsTypes, std::int32_t>& OnAchievementRecieved() override { return achievementRecieved_; }

  AchievementMediator() = default;
  AchievementMediator(const AchievementMediator&) = delete;
  AchievementMediator& operator=(const AchievementMediator&) = delete;
  ~AchievementMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Achievement; }
  void Show() override;
  // The notice recomputed, Closed, the window deactivated.
  void Hide() override;
  // Builds the window and its rows, sets the notice, and subscribes to every deed source.
  void Initialize(engine::Transform& uiRoot) override;
  void OnInjected() override;
  void ShowCompletedAchievement() override;
  engine::Event<>& Closed() override { return _closed; }

  // Handler of a chain's AchievementComplited.
  void OnAchievementCompleted(AchievementsTypes type);
  // The gate every deed passes.
  void OnStepDone(AchievementsTypes achievementType, std::int32_t numberOfSteps);
  bool IsAchievemenentCompletedAndNotRewarded() const;
  bool AchievementsAvailable() const;

  Counters& TotalCollected();
  Counters& CurrentStages();
  std::int32_t CurrentLeagueBorder();
  void CurrentLeagueBorder(std::int32_t border);

  // The kind a location upgrade counts for, by its name: "Attic", "City", "Park", "Forest" in that order.
  static std::optional<AchievementsTypes> UpgradeKind(LocationUpgradeID id);

  AchievementsView* View() const { return _view.Get(); }
  const core::OrderedMap<AchievementsTypes, engine::Ref<AchievementChain>>& Chains() const { return _chains; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Event<AchievementsTypes, std::int32_t> achievementRecieved_;
  app::GameState& State() const;
  void AssertMainThread() const;
  void CreateChains(engine::Transform* content);
  void CreateChain(const AchievementChainInfoScriptable& info, engine::Transform* content);
  void ListenToChain(AchievementChain& chain, bool subscribe);
  void SubscribeSources();

  // Chain handlers.
  void OnUpdateTotalCollectedValue(AchievementsTypes type, std::int32_t steps);
  void OnUpgradeStageNumber(AchievementsTypes type);
  void OnTotalComplete(AchievementChain* chain, AchievementsTypes type);
  void RecieveAward(AchievementsTypes type, std::int32_t amount, std::int32_t stageNumber);
  void GiveCurrency(app::CurrencyType currency, std::int32_t amount);
  void GiveDecoration(shops::DecorType type);
  void GiveBatteries(std::int32_t amount);

  // Deed handlers.
  void OnCardCollected(collecting::CollectableType type, std::string name, std::int32_t stars);
  void OnSpellCast(collecting::SpellType type);
  void OnLocationUpgradeComplete(LocationUpgradeID id);
  void OnUnlockComplete(app::UnlockID id);
  void OnSeasonQuestComplete();
  void OnSpendCurrency(app::CurrencyType type, std::int32_t amount);
  void OnAtticItemRecieved(std::string itemId);
  void OnClothesBought(std::string name);
  void OnBatteryUsed();
  void OnChargableItemBought(std::string id);
  void OnIncreaseSuccess(std::int32_t capacity);
  void OnSeasonRewardReceived(std::optional<std::int32_t> reachedLeagueBorder);
  void CheckLeagueAchievementCompletion(std::optional<std::int32_t> reachedLeagueBorder);

  engine::Ref<AchievementsView> _view;
  core::OrderedMap<AchievementsTypes, engine::Ref<AchievementChain>> _chains;
  engine::Event<> _closed;
  ui::Neighbour<collecting::ISpellEvents> _spells{"MagicMediator", "UseMagic counts nothing", "Achievements"};
  ui::Neighbour<ISeasonRewardEvents> _seasonRewards{"SeasonsManager", "the season reward counts nothing",
                                                    "Achievements"};
  // Held by the neighbours above once found.
  collecting::ISpellEvents* _spellSource = nullptr;
  ISeasonRewardEvents* _seasonRewardSource = nullptr;
  bool _subscribed = false;
  std::thread::id _mainThread;
};

}  // namespace progress
