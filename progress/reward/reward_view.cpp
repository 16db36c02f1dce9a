/*
 * Shows a reward map in a fixed set of slots and closes the popup on either button. InitRewardList
 * clears the grid first and then hands the slots out in order to FillSlot, so no slot under the
 * grid stays visible from an earlier reward. The buttons are wired at start and unwired at destroy
 * through the same Listen call, and _listening records which of the two holds.
 */
#include "progress/reward/reward_view.h"

#include <cstddef>

#include "app/items/item_component.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/localize.h"

namespace progress {

void RewardView::DeclareFields(engine::FieldSink& f) {
  f("_okButton", _okButton);
  f("_faderButton", _faderButton);
  f("_rewardItems", _rewardItems);
  f("_gridRescale", _gridRescale);
  f("contentTransform", contentTransform);
  engine::Behaviour::DeclareFields(f);
}

void RewardView::OnStart() { Listen(true); }

void RewardView::OnDestroy() { Listen(false); }

// A call that asks for the state already in force returns before touching the buttons, so Close is
// not wired a second time.
void RewardView::Listen(bool subscribe) {
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  if (auto* ok = _okButton.Get()) wire(ok->onClick, engine::MakeDelegate(this, &RewardView::Close));
  if (auto* fader = _faderButton.Get()) wire(fader->onClick, engine::MakeDelegate(this, &RewardView::Close));
}

void RewardView::Close() { GetNode().SetActive(false); }

void RewardView::ClearGrid(int bonusListCount) {
  engine::Transform* grid = contentTransform.Get();
  if (!grid) return;
  for (int i = 0; i < grid->GetChildCount(); ++i)
    if (engine::Transform* child = grid->GetChild(i)) child->GetNode().SetActive(false);
  // Four entries keep the full scale and five take _gridRescale. The depth scale stays as it was.
  const float scale = bonusListCount > RescaleIn ? _gridRescale : 1.f;
  grid->SetLocalScale(glm::vec3(scale, scale, grid->GetLocalScale().z));
}

void RewardView::InitRewardList(const core::OrderedMap<std::string, std::int32_t>& bonusList,
                                const app::AtlasHolder* atlasHolder, const app::ItemDB* itemdb) {
  ClearGrid(static_cast<int>(bonusList.size()));
  if (bonusList.empty()) return;
  if (bonusList.size() > _rewardItems.size())
    engine::Log::Warning("[Reward] " + std::to_string(bonusList.size()) + " entries for " +
                         std::to_string(_rewardItems.size()) + " slots; the rest are not shown");
  std::size_t i = 0;
  for (const auto& [key, quantity] : bonusList) {
    if (i >= _rewardItems.size()) break;
    // The index moves on even when the slot reference is empty: with three entries and an empty
    // second slot, the first and third are shown and the second is only logged.
    RewardItem* slot = _rewardItems[i++].Get();
    if (!slot) {
      engine::Log::Info(std::to_string(quantity) + " " + key + " was recieved. View panel hasn't been set.");
      continue;
    }
    FillSlot(*slot, key, quantity, atlasHolder, itemdb);
  }
}

void RewardView::FillSlot(RewardItem& slot, const std::string& key, std::int32_t quantity,
                          const app::AtlasHolder* atlasHolder, const app::ItemDB* itemdb) {
  slot.GetNode().SetActive(true);
  // The count is set before the item lookup, so an entry without a bonus component still shows its
  // quantity.
  if (auto* count = slot.Count.Get()) count->SetText(std::to_string(quantity));
  std::string textureName;
  auto item = itemdb ? itemdb->GetById(key) : nullptr;
  if (const auto* bonus = item ? item->GetComponent<app::BonusComponent>() : nullptr) {
    textureName = bonus->TextureName;
    if (auto* name = slot.Name.Get()) name->SetText(ui::Localize(bonus->BonusName));
  } else {
    engine::Log::Warning("We haven't bonus component on this item");
  }
  if (textureName.empty()) {
    engine::Log::Warning("Can't find texture on itemId " + key);
    return;
  }
  // The texture name is used twice: to find the atlas that contains it, then to pick the sprite
  // inside that atlas.
  const toolkit::SpriteHolder* atlas = atlasHolder ? atlasHolder->GetAtlasByTextureName(textureName) : nullptr;
  if (!atlas) return;
  if (auto* icon = slot.Icon.Get())
    if (engine::ui::Sprite* sprite = atlas->GetSprite(textureName))
      icon->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
}

}  // namespace progress
