/*
 * Fills one requirement row from a CollectibleParam and reports taps on it. BuildItem keeps the
 * requirement and writes the label, icon, filler and completed mark from it, and may be called
 * again to reuse the row. OnStart and OnDestroy connect and release the button, while
 * OnButtonClick reads the kept requirement, so a tap before the first BuildItem raises nothing.
 */
#include "ui/hud/quest_collectable_item_new.h"

#include <cmath>

#include "engine/field_binder.h"
#include "engine/node.h"
#include "toolkit/ui/sprite_holder.h"

namespace ui {
namespace {

glm::vec4 ToVec(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Collected over needed; a need of 0 or less shows an empty filler rather than a division by zero.
float Fraction(std::int32_t collected, std::int32_t needed) {
  if (needed <= 0) return 0.f;
  // Cast before dividing: 2 of 5 gives 0.4, where integer division would give 0.
  const float fraction = static_cast<float>(collected) / static_cast<float>(needed);
  return std::isfinite(fraction) ? fraction : 0.f;
}

}  // namespace

void QuestCollectableItemNew::DeclareFields(engine::FieldSink& f) {
  f("_button", _button);
  f("_collectedText", _collectedText);
  f("_collectItemIcon", _collectItemIcon);
  f("_completedIcon", _completedIcon);
  f("_progressFiller", _progressFiller);
  f("_progressTextColor", _progressTextColor);
  f("_completeTextColor", _completeTextColor);
  f("_fillerColor", _fillerColor);
  engine::Behaviour::DeclareFields(f);
}

void QuestCollectableItemNew::OnStart() {
  if (auto* button = _button.Get()) {
    button->onClick.Subscribe(engine::MakeDelegate(this, &QuestCollectableItemNew::OnButtonClick));
    listening_ = true;
  }
}

void QuestCollectableItemNew::OnDestroy() {
  // The flag is set only when OnStart found a button, so without a subscription there is nothing
  // to undo.
  if (!listening_) return;
  if (auto* button = _button.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &QuestCollectableItemNew::OnButtonClick));
  listening_ = false;
}

void QuestCollectableItemNew::BuildItem(std::shared_ptr<const progress::CollectibleParam> requirement,
                                        const std::string& textureName, const app::AtlasHolder* atlases) {
  _collectItem = std::move(requirement);
  // With a null requirement taps go silent, while the widgets and itemName_ keep their last
  // values.
  if (!_collectItem) return;
  const progress::CollectibleParam& p = *_collectItem;
  itemName_ = p.CollectItemName;
  const bool complete = p.Collected == p.NeedToCollect;
  if (auto* text = _collectedText.Get()) {
    text->SetText(std::to_string(p.Collected) + "/" + std::to_string(p.NeedToCollect));
    text->color(ToVec(complete ? _completeTextColor : _progressTextColor));
  }
  if (auto* icon = _collectItemIcon.Get()) {
    const toolkit::SpriteHolder* holder = atlases ? atlases->GetAtlasByTextureName(textureName) : nullptr;
    engine::ui::Sprite* sprite = holder ? holder->GetSprite(textureName) : nullptr;
    // When the atlas holder, the atlas or the sprite is missing, an empty Ref is set, so a reused
    // row does not keep the previous item's picture.
    icon->SetSprite(sprite ? engine::Ref<engine::ui::Sprite>::FromThis(sprite) : engine::Ref<engine::ui::Sprite>());
  }
  if (auto* filler = _progressFiller.Get()) {
    filler->SetFillAmount(Fraction(p.Collected, p.NeedToCollect));
    filler->SetColor(ToVec(_fillerColor));
  }
  if (engine::Node* completed = _completedIcon.Get()) completed->SetActive(complete);
}

void QuestCollectableItemNew::OnButtonClick() {
  if (_collectItem) QuestCollectItemNameClicked.Raise(_collectItem->CollectItemName);
}

}  // namespace ui
