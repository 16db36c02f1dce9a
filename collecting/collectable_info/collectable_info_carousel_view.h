#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/collections_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/definitions/unlocks_db.h"
#include "collecting/collectable_info/collectable_card_rotator.h"
#include "collecting/collectable_info/collectable_card_view.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "progress/i_unlocks_model.h"

namespace collecting {

// The info window's owned cards of a group with their star tabs, and the unlock that opens the group's
// location while it is locked.
class CollectableInfoCarouselView : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> _requiredUnlockWidget;
  engine::Ref<engine::ui::Text> _requiredUnlockLabel;
  // Never shown.
  engine::Ref<engine::Node> _requiredToolWidget;
  engine::Ref<engine::ui::Text> _requiredToolLabel;
  // Index = star level - 1.
  std::vector<engine::Ref<engine::ui::Toggle>> _bookmarks;
  std::vector<engine::Ref<CollectableCardView>> _cards;
  engine::Ref<engine::Node> _emptyCard;

  void Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder, std::shared_ptr<app::CollectionsModel> collectionsModel,
                  std::shared_ptr<progress::IUnlocksModel> unlocksModel, std::shared_ptr<app::UnlocksDB> unlocksDB,
                  std::shared_ptr<app::ItemDB> itemDB);
  void SetCollectableInfoCarouselView(const app::CollectibleGroup& group);
  // Star tab i is on exactly when i + 1 is the level.
  void SwitchToggleTo(std::int32_t stars);
  CollectableCardRotator* Rotator() const { return _rotator.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<CollectableCardRotator> _rotator;
  std::shared_ptr<app::AtlasHolder> _atlasHolder;
  std::shared_ptr<app::CollectionsModel> _collectionsModel;
  std::shared_ptr<progress::IUnlocksModel> _unlocksModel;
  std::shared_ptr<app::UnlocksDB> _unlocksDB;
  std::shared_ptr<app::ItemDB> _itemDB;
};

}  // namespace collecting
