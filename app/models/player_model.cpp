/*
 * Gives access to the heroine's entries in the game state and dresses heroine models in the
 * clothes the wardrobe currently names. Two paths end in UpdateCharacterSkin: GetCharacterPrefab
 * dresses a live prototype from which copies are made, and a clothes change redresses the node
 * registered for the attic. Prototypes are cached per template, so a repeated request dresses the
 * same node again.
 */
#include "app/models/player_model.h"

#include <stdexcept>
#include <string>

#include "app/models/skinned_mesh_manager.h"
#include "app/models/skinned_mesh_tools.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

void PlayerModel::OnInjected() {
  // The pointer is taken once and not refreshed, so this model relies on the controller keeping
  // the same GameState object when a save is replaced.
  _gameState = SaveController ? SaveController->GetGameState() : nullptr;
  if (ClothesSwitcherModel) {
    ClothesSwitcherModel->OnClothesSet().Subscribe(
        engine::MakeDelegate(this, &PlayerModel::OnAtticCharacterSkinChanged));
  }
}

void PlayerModel::OnDispose() {
  if (ClothesSwitcherModel) {
    ClothesSwitcherModel->OnClothesSet().Unsubscribe(
        engine::MakeDelegate(this, &PlayerModel::OnAtticCharacterSkinChanged));
  }
}

GameState& PlayerModel::State() const {
  if (!_gameState) throw std::logic_error("PlayerModel used without a game state");
  return *_gameState;
}

UnlockID PlayerModel::GetMapUnlockByLastVisitedTeleportName() const {
  switch (State().LastVisitedTeleportName) {
    case Teleport::TELEPORT_ATTIC: return UnlockID::UL_Attic;
    case Teleport::TELEPORT_PARK: return UnlockID::UL_City_ParkGate;
    case Teleport::TELEPORT_FOREST: return UnlockID::UL_Forest;
    case Teleport::TELEPORT_CITY: return UnlockID::UL_City;
    default: return static_cast<UnlockID>(0);
  }
}

engine::Node* PlayerModel::GetCharacterPrefab(world::CharacterType characterType,
                                              world::CharacterPlace characterPlace) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  if (!provider) return nullptr;
  auto source = provider->GetGOForCharacter(characterType, characterPlace);
  engine::Node* prefab = source ? PrototypeOf(source) : nullptr;
  // Dressing is repeated on every request, because the clothes may have changed since the
  // prototype was made.
  if (prefab) UpdateCharacterSkin(*prefab, characterType);
  return prefab;
}

engine::Node* PlayerModel::PrototypeOf(const std::shared_ptr<engine::Template>& source) {
  // Clears the cache before the search, so a match below has a live node. If A's template is gone,
  // B's node was destroyed and C has both, A's node is destroyed, A and B are dropped and C stays.
  std::erase_if(prototypes_, [](const Prototype& p) {
    if (p.source.expired() && p.node) engine::Destroy(p.node);
    return p.source.expired() || !p.node;
  });
  for (const auto& prototype : prototypes_)
    if (prototype.source.lock() == source) return prototype.node.Get();
  // The holder is made once and again only if it was destroyed. It is switched off before any
  // prototype goes under it, so a prototype does not become active in the scene.
  if (!prototypeHolder_) {
    engine::World& world = engine::World::Current();
    engine::Node* holder = world.CreateNode("[Heroine templates]");
    holder->SetActive(false);
    world.KeepAcrossSceneLoads(*holder);
    prototypeHolder_ = engine::Ref<engine::Node>::FromThis(holder);
  }
  engine::Node* prototype = engine::Instantiate(*source, prototypeHolder_.Get());
  if (!prototype) return nullptr;
  prototype->SetName(source->GetName());
  prototypes_.push_back({source, engine::Ref<engine::Node>::FromThis(prototype)});
  return prototype;
}

void PlayerModel::AddAtticCharacterObject(world::CharacterType characterType, engine::Node& node) {
  // Assigning over an old entry matters when the attic is loaded again: the new node takes the
  // place of the reference to the destroyed one.
  _atticCharactersMeshes.insert_or_assign(characterType, engine::Ref<engine::Node>::FromThis(&node));
}

void PlayerModel::OnAtticCharacterSkinChanged(world::CharacterType characterType) {
  auto it = _atticCharactersMeshes.find(characterType);
  engine::Node* node = it == _atticCharactersMeshes.end() ? nullptr : it->second.Get();
  if (!node) {
    engine::Log::Error("There is no gameOject in attic type of " + core::EnumToString(characterType));
    return;
  }
  UpdateCharacterSkin(*node, characterType);
}

// The first entry with the name wins. The result points into ClothesDb's own list, so it must not
// be kept across a change of that list.
const attic::ClothesData* PlayerModel::FindClothes(const std::string& name) const {
  if (!ClothesDb) return nullptr;
  for (const auto& clothes : ClothesDb->ClothesDatas)
    if (clothes.Name == name) return &clothes;
  return nullptr;
}

void PlayerModel::UpdateCharacterSkin(engine::Node& node, world::CharacterType characterType) {
  auto* manager = node.GetComponent<SkinnedMeshManager>();
  if (!manager) {
    engine::Log::Error("There is no SkinnedMeshManager component for " + node.GetName());
    return;
  }
  if (!ClothesSwitcherModel) return;
  // Local copies of both maps keep the iterators below valid until the names have been looked up.
  // A heroine without an entry, or a name the database does not hold, gives null, and that part
  // keeps its present look.
  const auto costumes = ClothesSwitcherModel->GetCurrentCostume();
  const auto hats = ClothesSwitcherModel->GetCurrentHat();
  auto costumeName = costumes.find(characterType);
  auto hatName = hats.find(characterType);
  const attic::ClothesData* costume = costumeName == costumes.end() ? nullptr : FindClothes(costumeName->second);
  const attic::ClothesData* hat = hatName == hats.end() ? nullptr : FindClothes(hatName->second);
  // A missing renderer leaves that part as it is.
  auto dress = [&](const engine::Ref<engine::SkinnedMeshRenderer>& renderer, const attic::ClothesData& clothes) {
    // Bones are searched from the manager's transform down, so the clothes move with this model's
    // skeleton and not with that of the clothes model.
    if (renderer)
      SkinnedMeshTools::Dress(*renderer, clothes.ClothesModel.Get(), clothes.ClothesMaterial, manager->GetTransform());
  };
  if (costume) dress(manager->bodyMeshRenderer, *costume);
  if (hat) dress(manager->headMeshRenderer, *hat);
}

}  // namespace app
