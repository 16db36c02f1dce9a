#pragma once

#include <memory>
#include <vector>

#include "app/scenes/runtime_cache_link.h"
#include "core/di/scene_object.h"
#include "domain/world/character_type.h"
#include "engine/assets.h"
#include "engine/templates.h"

namespace app {

// The scene object that holds the links to the game's object templates. The two interface roots and the
// clothes item are held directly; everything else loads on first use and is let go at every scene switch.
class PrefabsProvider : public core::di::SceneObject {
 public:
  engine::AssetRef<engine::Template> NewGuiRoot;
  engine::AssetRef<engine::Template> FaderRoot;
  NodeCacheLink Encyclopedia;
  NodeCacheLink EncyclopediaCollectableItem;
  NodeCacheLink PhotoSlider;
  NodeCacheLink CutPlant;
  NodeCacheLink Dialogue;
  NodeCacheLink ToolTip;
  NodeCacheLink HUD;
  NodeCacheLink Mobile;
  NodeCacheLink Debug;
  NodeCacheLink Inventory;
  NodeCacheLink InventoryItem;
  NodeCacheLink RatingSeason;
  NodeCacheLink RatingProfile;
  NodeCacheLink LeagueInfo;
  NodeCacheLink Alert;
  NodeCacheLink UserRating;
  NodeCacheLink GameInput;
  NodeCacheLink Shop2D;
  NodeCacheLink Shop2DWare;
  NodeCacheLink Fader;
  NodeCacheLink ShopTransaction;
  NodeCacheLink HardShop;
  NodeCacheLink HardShopWare;
  NodeCacheLink AtticCustomization;
  NodeCacheLink AcStorageItem;
  NodeCacheLink AcCollectableItem;
  NodeCacheLink AcShopItem;
  NodeCacheLink AcDeliveryItem;
  NodeCacheLink Bank;
  NodeCacheLink Offer;
  NodeCacheLink QuestItem;
  NodeCacheLink PlantsProgressPrefab;
  NodeCacheLink Reward;
  NodeCacheLink MentorUiWindow;
  NodeCacheLink AuthorizeVk;
  NodeCacheLink Loader;
  NodeCacheLink CharacterChoosePanel;
  NodeCacheLink CollectableInfoPanel;
  NodeCacheLink MapView;
  NodeCacheLink PermanentOfferWindow;
  NodeCacheLink UnlockAreaWindow;
  NodeCacheLink LocationUpgradeWindow;
  NodeCacheLink ChargeTools;
  NodeCacheLink ChargeToolBatteryItem;
  NodeCacheLink SeasonConsumableItem;
  NodeCacheLink Achievement;
  NodeCacheLink AchievementHolder;
  NodeCacheLink FriendSlot;
  // Its key in design data starts with the Cyrillic capital Es (U+0421).
  engine::AssetRef<engine::Template> ClothesItem;
  NodeCacheLink ParentControlWindow;
  NodeCacheLink FamiliarPrefab;
  NodeCacheLink PlantPrefab;
  NodeCacheLink NewSpriteItem;
  NodeCacheLink _tirellePrefab;
  NodeCacheLink _ebrithPrefab;
  NodeCacheLink _olvanePrefab;
  NodeCacheLink _idrelPrefab;
  NodeCacheLink _tirelleAtticPrefab;
  NodeCacheLink _ebrithAtticPrefab;
  NodeCacheLink _olvaneAtticPrefab;
  NodeCacheLink _idrelAtticPrefab;
  NodeCacheLink _tirelleShopPrefab;
  NodeCacheLink _ebrithShopPrefab;
  NodeCacheLink _olvaneShopPrefab;
  NodeCacheLink _idrelShopPrefab;
  NodeCacheLink ShadowProjectorPrefab;
  NodeCacheLink GAnalyticsPrefab;
  NodeCacheLink HighlightParticles;
  NodeCacheLink TutorialScreenHand;
  NodeCacheLink IapPurchases;
  NodeCacheLink UnlockNPCPrefab;
  NodeCacheLink MaterialSpherePrefab;
  NodeCacheLink SlotActivator;

  // The heroine's template for a place: Attic, Game, else the shop group. A character outside the four
  // throws std::out_of_range naming "character" and the value.
  std::shared_ptr<engine::Template> GetGOForCharacter(world::CharacterType character,
                                                      world::CharacterPlace place) const;

  // The cached links in their fixed order; the window links no one loads in bulk are left out.
  std::vector<NodeCacheLink*> GetAllCaches();

 protected:
  // A build without cheats drops the cheat panel's link: its template is never loaded there.
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace app
