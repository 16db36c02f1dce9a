/*
 * Picks a heroine's template by character and place, hands out the cached links as a list, and
 * binds the links to their keys in design data. A link holds just a path until its Value is asked
 * for, so building the list loads nothing, while GetGOForCharacter may load the template it
 * returns. OnCreate can blank one link, which from then on yields no template.
 */
#include "app/scenes/prefabs_provider.h"

#include <stdexcept>
#include <string>

#include "app/build_settings.h"

namespace app {

std::shared_ptr<engine::Template> PrefabsProvider::GetGOForCharacter(world::CharacterType character,
                                                                     world::CharacterPlace place) const {
  // The position in each of the three arrays is the character's numeric value, so they must keep
  // the same order as the enum and as each other.
  const NodeCacheLink* const world[] = {&_tirellePrefab, &_ebrithPrefab, &_olvanePrefab, &_idrelPrefab};
  const NodeCacheLink* const attic[] = {&_tirelleAtticPrefab, &_ebrithAtticPrefab, &_olvaneAtticPrefab,
                                        &_idrelAtticPrefab};
  const NodeCacheLink* const shop[] = {&_tirelleShopPrefab, &_ebrithShopPrefab, &_olvaneShopPrefab,
                                       &_idrelShopPrefab};
  const auto index = static_cast<int>(character);
  // Checked before indexing, since each array has exactly four entries, 0 to 3.
  if (index < 0 || index > 3) {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'character') "
                            "Actual value was " + std::to_string(index) + ".");
  }
  // All three arrays have the same type, so the reference binds to the chosen one without a copy.
  // The local array called world does not get in the way of world::CharacterPlace, because a name
  // before :: is looked up among namespaces and types, not variables.
  const auto& group = place == world::CharacterPlace::Attic  ? attic
                      : place == world::CharacterPlace::Game ? world
                                                             : shop;
  // Character value 2 in the attic gives attic[2], which is _olvaneAtticPrefab. Value loads the
  // template when needed and registers the link for the clear signal; the result is null if
  // loading fails. A caller's pointer keeps the template alive after the link has let go.
  return group[index]->Value();
}

// The pointers lead to members of this object, so they must not be used after it is destroyed. A
// link left out here is still cleared at a scene switch, because it registers itself when it
// loads.
std::vector<NodeCacheLink*> PrefabsProvider::GetAllCaches() {
  return {&Encyclopedia,
          &EncyclopediaCollectableItem,
          &PhotoSlider,
          &CutPlant,
          &Dialogue,
          &ToolTip,
          &HUD,
          &Mobile,
          &Debug,
          &Inventory,
          &InventoryItem,
          &RatingSeason,
          &RatingProfile,
          &LeagueInfo,
          &Alert,
          &UserRating,
          &GameInput,
          &Shop2D,
          &Shop2DWare,
          &Fader,
          &ShopTransaction,
          &HardShop,
          &HardShopWare,
          &AtticCustomization,
          &AcStorageItem,
          &AcCollectableItem,
          &AcShopItem,
          &AcDeliveryItem,
          &Bank,
          &Offer,
          &QuestItem,
          &PlantsProgressPrefab,
          &Reward,
          &MentorUiWindow,
          &AuthorizeVk,
          &Loader,
          &CharacterChoosePanel,
          &FamiliarPrefab,
          &PlantPrefab,
          &_tirellePrefab,
          &_ebrithPrefab,
          &_olvanePrefab,
          &_idrelPrefab,
          &_tirelleAtticPrefab,
          &_ebrithAtticPrefab,
          &_olvaneAtticPrefab,
          &_idrelAtticPrefab,
          &_tirelleShopPrefab,
          &_ebrithShopPrefab,
          &_olvaneShopPrefab,
          &_idrelShopPrefab,
          &ShadowProjectorPrefab,
          &GAnalyticsPrefab,
          &HighlightParticles,
          &TutorialScreenHand,
          &IapPurchases,
          &UnlockNPCPrefab,
          &MaterialSpherePrefab,
          &SlotActivator,
          &Achievement,
          &AchievementHolder,
          &ChargeTools,
          &ChargeToolBatteryItem,
          &SeasonConsumableItem,
          &FriendSlot};
}

void PrefabsProvider::OnCreate() {
  // Assigning a blank link unregisters the old one, drops its asset and empties its path, so Value
  // then returns null. The member itself stays in place, and the pointer to it from GetAllCaches
  // remains valid.
  if constexpr (!BuildSettings::IsCheatMode) Debug = NodeCacheLink();
  core::di::SceneObject::OnCreate();
}

void PrefabsProvider::DeclareFields(engine::FieldSink& f) {
// Uses the member's own name as its key, so renaming a member also changes the key that design
// data must use. ClothesItem is bound by hand because its key begins with the UTF-8 bytes D0 A1
// instead of a Latin C; the escape ends before the l, which is not a hex digit.
#define GLIMMER_LINK(name) f(#name, name);
  GLIMMER_LINK(NewGuiRoot)
  GLIMMER_LINK(FaderRoot)
  GLIMMER_LINK(Encyclopedia)
  GLIMMER_LINK(EncyclopediaCollectableItem)
  GLIMMER_LINK(PhotoSlider)
  GLIMMER_LINK(CutPlant)
  GLIMMER_LINK(Dialogue)
  GLIMMER_LINK(ToolTip)
  GLIMMER_LINK(HUD)
  GLIMMER_LINK(Mobile)
  GLIMMER_LINK(Debug)
  GLIMMER_LINK(Inventory)
  GLIMMER_LINK(InventoryItem)
  GLIMMER_LINK(RatingSeason)
  GLIMMER_LINK(RatingProfile)
  GLIMMER_LINK(LeagueInfo)
  GLIMMER_LINK(Alert)
  GLIMMER_LINK(UserRating)
  GLIMMER_LINK(GameInput)
  GLIMMER_LINK(Shop2D)
  GLIMMER_LINK(Shop2DWare)
  GLIMMER_LINK(Fader)
  GLIMMER_LINK(ShopTransaction)
  GLIMMER_LINK(HardShop)
  GLIMMER_LINK(HardShopWare)
  GLIMMER_LINK(AtticCustomization)
  GLIMMER_LINK(AcStorageItem)
  GLIMMER_LINK(AcCollectableItem)
  GLIMMER_LINK(AcShopItem)
  GLIMMER_LINK(AcDeliveryItem)
  GLIMMER_LINK(Bank)
  GLIMMER_LINK(Offer)
  GLIMMER_LINK(QuestItem)
  GLIMMER_LINK(PlantsProgressPrefab)
  GLIMMER_LINK(Reward)
  GLIMMER_LINK(MentorUiWindow)
  GLIMMER_LINK(AuthorizeVk)
  GLIMMER_LINK(Loader)
  GLIMMER_LINK(CharacterChoosePanel)
  GLIMMER_LINK(CollectableInfoPanel)
  GLIMMER_LINK(MapView)
  GLIMMER_LINK(PermanentOfferWindow)
  GLIMMER_LINK(UnlockAreaWindow)
  GLIMMER_LINK(LocationUpgradeWindow)
  GLIMMER_LINK(ChargeTools)
  GLIMMER_LINK(ChargeToolBatteryItem)
  GLIMMER_LINK(SeasonConsumableItem)
  GLIMMER_LINK(Achievement)
  GLIMMER_LINK(AchievementHolder)
  GLIMMER_LINK(FriendSlot)
  f("\xD0\xA1lothesItem", ClothesItem);
  // The keys are plain member names again from here on, including the leading underscore of the
  // heroine links.
  GLIMMER_LINK(ParentControlWindow)
  GLIMMER_LINK(FamiliarPrefab)
  GLIMMER_LINK(PlantPrefab)
  GLIMMER_LINK(NewSpriteItem)
  GLIMMER_LINK(_tirellePrefab)
  GLIMMER_LINK(_ebrithPrefab)
  GLIMMER_LINK(_olvanePrefab)
  GLIMMER_LINK(_idrelPrefab)
  GLIMMER_LINK(_tirelleAtticPrefab)
  GLIMMER_LINK(_ebrithAtticPrefab)
  GLIMMER_LINK(_olvaneAtticPrefab)
  GLIMMER_LINK(_idrelAtticPrefab)
  GLIMMER_LINK(_tirelleShopPrefab)
  GLIMMER_LINK(_ebrithShopPrefab)
  GLIMMER_LINK(_olvaneShopPrefab)
  GLIMMER_LINK(_idrelShopPrefab)
  GLIMMER_LINK(ShadowProjectorPrefab)
  GLIMMER_LINK(GAnalyticsPrefab)
  GLIMMER_LINK(HighlightParticles)
  GLIMMER_LINK(TutorialScreenHand)
  GLIMMER_LINK(IapPurchases)
  GLIMMER_LINK(UnlockNPCPrefab)
  GLIMMER_LINK(MaterialSpherePrefab)
  GLIMMER_LINK(SlotActivator)
#undef GLIMMER_LINK
  core::di::SceneObject::DeclareFields(f);
}

}  // namespace app
