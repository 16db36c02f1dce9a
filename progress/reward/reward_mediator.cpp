#include "progress/reward/reward_mediator.h"

#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/window_view.h"

namespace progress {

void RewardMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("CurrencyModel", CurrencyModel);
  d("AtlasHolder", AtlasHolder);
  d("ItemDB", ItemDB);
  core::di::Injectable::DeclareDependencies(d);
}

void RewardMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<RewardView>(provider ? &provider->Reward : nullptr, &uiRoot, ui::GuiPanelID::Reward,
                                               "RewardMediator", "Reward");
  _instancedView = built.view;
  if (built.node) built.node->SetActive(false);
}

void RewardMediator::Show() {
  RewardView* view = _instancedView.Get();
  if (!view) {
    engine::Log::Error("[RewardMediator] The popup was not built: nothing to show");
    return;
  }
  view->InitRewardList(_receivedItem, AtlasHolder.get(), ItemDB.get());
  view->GetNode().SetActive(true);
}

void RewardMediator::Hide() {
  if (RewardView* view = _instancedView.Get()) view->GetNode().SetActive(false);
}

void RewardMediator::InitReward(const core::OrderedMap<std::string, std::int32_t>& receivedItem) {
  _receivedItem = receivedItem;
  Show();
}

void RewardMediator::GiveCompensation(const app::Entity& entity, bool derived) {
  const app::CurrencyType type = entity.CompensationReward.Key;
  std::int32_t amount = entity.CompensationReward.Value;
  const bool knownType = type == app::CurrencyType::Soft || type == app::CurrencyType::Hard;
  const std::string typeName = knownType ? core::EnumToString(type) : std::to_string(static_cast<int>(type));
  // The amounts come from the game server: a negative one or a currency the wallet does not know is no reward.
  if (amount < 0 || !knownType) {
    engine::Log::Error("[Reward] Refused league reward " + std::to_string(amount) + " " + typeName);
    return;
  }
  if (derived) amount /= 2;
  if (CurrencyModel) CurrencyModel->GainCurrency(amount, type);
  engine::Log::Info("[Reward]: Item " + entity.Name + " is already gotten. Compensation " + std::to_string(amount) +
                    " " + typeName + " recieved.");
  _receivedItem[typeName] += amount;
}

}  // namespace progress
