#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "core/ordered_map.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "progress/reward/reward_item.h"

namespace progress {

// The reward popup: a grid of entry slots placed in the template, filled in order; the grid shrinks for more
// than RescaleIn entries. The ok and fader buttons close the popup and keep its content.
class RewardView : public engine::Behaviour {
 public:
  static constexpr int RescaleIn = 4;

  engine::Ref<engine::ui::Button> _okButton;
  engine::Ref<engine::ui::Button> _faderButton;
  std::vector<engine::Ref<RewardItem>> _rewardItems;
  float _gridRescale = 1.f;
  engine::Ref<engine::Transform> contentTransform;

  // One slot per entry, in the map's order: its count, and from the item's bonus its localised name and its
  // picture. Entries beyond the slots are not shown (one warning).
  void InitRewardList(const core::OrderedMap<std::string, std::int32_t>& bonusList, const app::AtlasHolder* atlasHolder,
                      const app::ItemDB* itemdb);
  // Hides every slot and scales the grid for that many entries.
  void ClearGrid(int bonusListCount);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Close();
  void Listen(bool subscribe);
  void FillSlot(RewardItem& slot, const std::string& key, std::int32_t quantity, const app::AtlasHolder* atlasHolder,
                const app::ItemDB* itemdb);

  bool _listening = false;
};

}  // namespace progress
