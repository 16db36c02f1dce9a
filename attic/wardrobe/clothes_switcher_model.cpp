/*
 * Keeps which costume and hat each heroine wears and which items are bought or locked, working
 * directly on the maps inside the game state. Initialize must come first: it takes the pointers to
 * those maps, fills in missing defaults and flags, and subscribes to state replacement and to
 * purchases. After that SetClothes changes the worn item and BuyClothes adds ownership, each
 * raising events once the data is changed. A successful in-app purchase also grants one fixed item
 * through BuyClothes.
 */
#include "attic/wardrobe/clothes_switcher_model.h"

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/log.h"

namespace attic {

void ClothesSwitcherModel::Initialize() {
  if (initialized_) return;
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // The initialized flag is still unset here, so a later call can try again once a state exists.
  if (!state) {
    engine::Log::Error("[Wardrobe] No game state");
    return;
  }
  initialized_ = true;
  // These point into the state object itself, so writes through them change the game state
  // directly; they hold only as long as that object is the current one, hence the StateReplaced
  // subscription below.
  _currentCostumesData = &state->CurrentClothesData;
  _currentHatsData = &state->CurrentHatsData;
  _clothesState = &state->ClothesState;
  ApplyDefaultsAndFlags();
  SaveController->StateReplaced() += engine::MakeDelegate(this, &ClothesSwitcherModel::OnStateReplaced);
  // Built before the processor started (it can be, as a dependency of the processor's own collaborators),
  // the wardrobe waits for it, so that a completion always reaches the processor first.
  if (PurchaseProcessor && !PurchaseProcessor->IsStarted())
    PurchaseProcessor->Started += engine::MakeDelegate(this, &ClothesSwitcherModel::ListenToPurchases);
  else
    ListenToPurchases();
}

void ClothesSwitcherModel::ListenToPurchases() {
  // Guards against a second subscription, which would run the handler twice for each purchase.
  if (listening_) return;
  if (!InAppPurchases) {
    engine::Log::Error("[Wardrobe] No purchase facade: the premium costume is never granted");
    return;
  }
  listening_ = true;
  InAppPurchases->PurchaseProcessCompleted() += engine::MakeDelegate(this, &ClothesSwitcherModel::OnAnyPurchase);
}

void ClothesSwitcherModel::ApplyDefaultsAndFlags() {
  if (!_clothesState) return;
  for (world::CharacterType heroine : core::EnumValues<world::CharacterType>()) {
    AddDefault(heroine, ClothesType::Costume);
    AddDefault(heroine, ClothesType::Hat);
  }
  if (!ClothesDb) return;
  for (const auto& clothes : ClothesDb->ClothesDatas) {
    // Known items keep their flags, so purchases from the saved state survive; only catalogue
    // entries new to the state get a starting value.
    if (_clothesState->contains(clothes.Name)) continue;
    _clothesState->insert_or_assign(clothes.Name, clothes.IsUnlockable() ? ClothesState::Locked : ClothesState::None);
  }
}

// Does nothing when the heroine already wears something of the type. Otherwise the first matching
// default in catalogue order is put on, and with no match or no catalogue the slot stays empty and
// an error is logged.
void ClothesSwitcherModel::AddDefault(world::CharacterType heroine, ClothesType type) {
  HeroineClothes& worn = type == ClothesType::Hat ? *_currentHatsData : *_currentCostumesData;
  if (worn.contains(heroine)) return;
  const ClothesData* found = nullptr;
  if (ClothesDb) {
    for (const auto& clothes : ClothesDb->ClothesDatas) {
      if (clothes.DefaultClothes && clothes.Character == heroine && clothes.ClothesType == type) {
        found = &clothes;
        break;
      }
    }
  }
  if (!found) {
    engine::Log::Error("Default " + core::EnumToString(type) + " doesn't exist");
    return;
  }
  worn.insert_or_assign(heroine, found->Name);
  // A default counts as owned from the start; this replaces whatever flags the item had, a lock
  // included.
  _clothesState->insert_or_assign(found->Name, ClothesState::Purchased);
  onClothesChanged_.Raise();
}

const ClothesData* ClothesSwitcherModel::Find(const std::string& name) const {
  if (!ClothesDb) return nullptr;
  for (const auto& clothes : ClothesDb->ClothesDatas)
    if (clothes.Name == name) return &clothes;
  return nullptr;
}

// Whether the item is owned is not considered here, so that decision belongs to the caller. An
// unknown name is ignored, and nothing is saved.
void ClothesSwitcherModel::SetClothes(const std::string& name) {
  const ClothesData* clothes = Find(name);
  if (!clothes || !_currentCostumesData) return;
  engine::Log::Info(clothes->Name + " is set");
  HeroineClothes& worn = clothes->ClothesType == ClothesType::Hat ? *_currentHatsData : *_currentCostumesData;
  // The item's own heroine gets it, whichever one is on screen; the map is updated before the
  // events so that listeners read the new outfit.
  worn.insert_or_assign(clothes->Character, clothes->Name);
  onClothesChanged_.Raise();
  onClothesSet_.Raise(clothes->Character);
}

void ClothesSwitcherModel::BuyClothes(const std::string& name) {
  if (!_clothesState) {
    engine::Log::Error("[Wardrobe] Not initialized: " + name + " is not bought");
    return;
  }
  ClothesState& flags = (*_clothesState)[name];
  // Adds the flag without clearing the others: a locked item that is bought is then both purchased
  // and locked.
  flags |= ClothesState::Purchased;
  // Saved before the events, so the purchase is already handed to the save controller when
  // listeners react.
  SaveController->SaveGame();
  onClothesChanged_.Raise();
  onClothesBought_.Raise(name);
}

bool ClothesSwitcherModel::IsPurchased(const std::string& name) const {
  const auto* states = States();
  if (!states) return false;
  const auto it = states->find(name);
  return it != states->end() && ClothesStateExtension::IsPurchased(it->second);
}

bool ClothesSwitcherModel::IsLocked(const std::string& name) const {
  const auto* states = States();
  if (!states) return false;
  const auto it = states->find(name);
  return it != states->end() && ClothesStateExtension::IsLocked(it->second);
}

// Not the plain opposite of IsPurchased: a bought item that is still locked gives true here, and a
// name without an entry gives false in both.
bool ClothesSwitcherModel::IsNotPurchasedOrLocked(const std::string& name) const {
  const auto* states = States();
  if (!states) return false;
  const auto it = states->find(name);
  return it != states->end() &&
         (!ClothesStateExtension::IsPurchased(it->second) || ClothesStateExtension::IsLocked(it->second));
}

core::OrderedMap<world::CharacterType, std::string> ClothesSwitcherModel::GetCurrentCostume() const {
  if (_currentCostumesData) return *_currentCostumesData;
  // Read before Initialize (the player model can ask first): the state's map as it stands.
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  return state ? state->CurrentClothesData : HeroineClothes{};
}

core::OrderedMap<world::CharacterType, std::string> ClothesSwitcherModel::GetCurrentHat() const {
  if (_currentHatsData) return *_currentHatsData;
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  return state ? state->CurrentHatsData : HeroineClothes{};
}

// Lock flags are ignored, so an item that is bought and locked is listed too.
std::vector<std::string> ClothesSwitcherModel::GetAllPurchasedClothes() const {
  std::vector<std::string> names;
  if (const auto* states = States())
    for (const auto& [name, flags] : *states)
      if (ClothesStateExtension::IsPurchased(flags)) names.push_back(name);
  return names;
}

void ClothesSwitcherModel::OnAnyPurchase(online::PurchaseResult result, std::string) {
  if (result != online::PurchaseResult::Succeeded) return;
  // Only the first successful purchase grants the item; later ones stop here, without another save
  // or further events.
  if (IsPurchased(_freeClothes)) return;
  BuyClothes(_freeClothes);
}

void ClothesSwitcherModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("ClothesDb", ClothesDb);
  d("InAppPurchases", InAppPurchases);
  d("PurchaseProcessor", PurchaseProcessor);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace attic
