/*
 * Grants league rewards and shows them in the reward popup. GiveLeagueReward pays the currency,
 * then treats each entity as a garment, a clothing set or a decoration, and gives either the item
 * or currency in its place when the player already owns it. What was given is gathered in
 * _receivedItem under currency and item names, and Show fills the popup from that map. Initialize
 * must come before Show because it builds the popup; without it the rewards are still granted and
 * only the display fails with an error.
 */
#include "progress/reward/reward_mediator.h"

#include "app/items/item_component.h"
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
  d("ClothesDB", ClothesDB);
  d("AtticMediator", AtticMediator);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("ClothesSwitcherModel", ClothesSwitcherModel);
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
  // The list is filled while the popup is still hidden, so it does not open on the entries of the
  // previous reward.
  view->InitRewardList(_receivedItem, AtlasHolder.get(), ItemDB.get());
  view->GetNode().SetActive(true);
}

void RewardMediator::Hide() {
  if (RewardView* view = _instancedView.Get()) view->GetNode().SetActive(false);
}

void RewardMediator::InitReward(const core::OrderedMap<std::string, std::int32_t>& receivedItem) {
  // Nothing is paid or delivered here: the given items replace those of an earlier reward and are
  // only shown.
  _receivedItem = receivedItem;
  Show();
}

void RewardMediator::GiveLeagueReward(const app::KeyValuePair<app::CurrencyType, std::int32_t>& currencyReward,
                                      const std::vector<app::Entity>* entities) {
  // Emptied first because the steps below, and the Give methods they call, only add to the map.
  _receivedItem.clear();
  const auto [type, amount] = std::pair{currencyReward.Key, currencyReward.Value};
  const std::string typeName = core::EnumToString(type);
  if (CurrencyModel) CurrencyModel->GainCurrency(amount, type);
  engine::Log::Info("[Reward] currency reward " + std::to_string(amount) + " " + typeName + " recieved");
  // Compensation in the same currency is added to this entry: a reward of 100 and a compensation
  // of 50 show as one line of 150.
  _receivedItem[typeName] += amount;
  // Null and empty differ: a null list is logged as a warning, an empty one simply skips the loop.
  // Both still show the currency.
  if (!entities) {
    engine::Log::Warning("League doesn't contain any enteties to reward.");
    Show();
    return;
  }
  for (const app::Entity& entity : *entities) {
    const std::string& name = entity.Name;
    const attic::ClothesData* clothes = nullptr;
    const attic::ClothingSet* set = nullptr;
    // The name is tried as a garment, then as a set, and only then as an item, so a name found in
    // two places counts as the earlier kind.
    if (ClothesDB) {
      for (const auto& data : ClothesDB->ClothesDatas)
        if (data.Name == name) {
          clothes = &data;
          break;
        }
      if (!clothes)
        for (const auto& candidate : ClothesDB->ClothingSets)
          if (candidate.Name == name) {
            set = &candidate;
            break;
          }
    }
    const std::shared_ptr<const app::Item> item = (clothes || set || !ItemDB) ? nullptr : ItemDB->GetById(name);
    if (clothes) {
      if (ClothesSwitcherModel && ClothesSwitcherModel->IsPurchased(name)) {
        GiveCompensation(entity, false);
      } else {
        if (ClothesSwitcherModel) ClothesSwitcherModel->BuyClothes(name);
        _receivedItem[name] += 1;
      }
    } else if (set) {
      GiveClothingSet(*set, entity);
    } else if (item && item->GetComponent<app::DecorComponent>()) {
      // An item counts only if it carries a DecorComponent; anything else is logged and gets no
      // entry in the popup.
      GiveDecoration(name, entity);
    } else {
      engine::Log::Error("Can't find the type for entity " + name);
    }
  }
  Show();
}

void RewardMediator::GiveClothingSet(const attic::ClothingSet& set, const app::Entity& entity) {
  int bought = 0;
  // The set must come from ClothesDB, which is therefore not checked again here.
  for (const attic::ClothesData* piece : ClothesDB->GetClothingSetDatas(&set)) {
    if (!piece) {
      engine::Log::Error("[Reward] Can't find an item for clothing set " + set.Name);
      continue;
    }
    if (ClothesSwitcherModel && !ClothesSwitcherModel->IsPurchased(piece->Name)) {
      ClothesSwitcherModel->BuyClothes(piece->Name);
      ++bought;
    }
  }
  // Both pieces new: the set; one: the set and half the compensation for the piece already owned.
  if (bought == 1) GiveCompensation(entity, true);
  // No piece was bought, so the full compensation replaces the set. With a compensation of 100,
  // two new pieces give the set, one gives the set and 50, and none gives 100.
  if (bought == 0) {
    GiveCompensation(entity, false);
    return;
  }
  _receivedItem[set.Name] += 1;
}

void RewardMediator::GiveDecoration(const std::string& itemId, const app::Entity& entity) {
  if (!AtticMediator) {
    engine::Log::Error("[Reward] No attic to deliver " + itemId + " to");
    return;
  }
  // A decoration counts as owned when the attic's current storage holds an entry with its id; one
  // match is enough.
  for (const auto& stored : AtticMediator->CurrentStorage())
    if (stored && stored->ItemId == itemId) {
      GiveCompensation(entity, false);
      return;
    }
  const core::DateTime now = CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
  AtticMediator->ReceiveItemAfterBuy(itemId, now, true);
  _receivedItem[itemId] += 1;
}

void RewardMediator::GiveCompensation(const app::Entity& entity, bool derived) {
  const app::CurrencyType type = entity.CompensationReward.Key;
  std::int32_t amount = entity.CompensationReward.Value;
  // Only a known currency is turned into its name; any other is logged by its number.
  const bool knownType = type == app::CurrencyType::Soft || type == app::CurrencyType::Hard;
  const std::string typeName = knownType ? core::EnumToString(type) : std::to_string(static_cast<int>(type));
  // The amounts come from the game server: a negative one or a currency the wallet does not know is no reward.
  if (amount < 0 || !knownType) {
    engine::Log::Error("[Reward] Refused league reward " + std::to_string(amount) + " " + typeName);
    return;
  }
  // Halved after the check and rounded down: 75 becomes 37, and 1 becomes 0.
  if (derived) amount /= 2;
  if (CurrencyModel) CurrencyModel->GainCurrency(amount, type);
  engine::Log::Info("[Reward]: Item " + entity.Name + " is already gotten. Compensation " + std::to_string(amount) +
                    " " + typeName + " recieved.");
  _receivedItem[typeName] += amount;
}

}  // namespace progress
