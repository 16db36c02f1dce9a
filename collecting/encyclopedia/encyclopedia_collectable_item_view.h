#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_data.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace collecting {

// One card of the encyclopedia's grid: the empty card while nothing of the group is collected, else a stacked
// layer and a marker per collected level, the rarity border, the star badge and the picture. A tap reports
// the group either way.
class EncyclopediaCollectableItemView : public engine::Behaviour {
 public:
  // Index = star level - 1.
  std::vector<engine::Ref<engine::Node>> _bookmarks;
  engine::Ref<engine::Node> _emptyCard;
  // One more layer per collected level.
  std::vector<engine::Ref<engine::Node>> _cards;
  engine::Ref<engine::ui::Button> _cardSelectionButton;
  engine::Ref<engine::ui::Image> _cardBorderTexture;
  engine::Ref<engine::ui::Image> _familiarTexture;
  // Index = star count - 1.
  std::vector<engine::Ref<engine::Node>> _starsAnchors;
  std::string FamiliarGroupID;

  engine::Event<std::string> FamiliarCardClicked;

  void InitializeCollectableView(const app::AtlasHolder* atlasHolder, const EncyclopediaCollectableItemData& data,
                                 bool isPlant);
  void SetStars(std::int32_t stars);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnCardClick() { FamiliarCardClicked.Raise(FamiliarGroupID); }
  // Shows the part at index; an index the template lacks is skipped with an error line naming the group.
  void ShowPart(const std::vector<engine::Ref<engine::Node>>& parts, int index, const char* what);
};

}  // namespace collecting
