#pragma once

#include <memory>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "domain/progress/quest.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// One requirement row of a quest (the HUD's quest panel and the phone's quest log): the item's picture,
// "collected/needed", a filler and a completed mark; a tap on it names the item.
class QuestCollectableItemNew : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<toolkit::UILabelWrapper> _collectedText;
  engine::Ref<engine::ui::Image> _collectItemIcon;
  engine::Ref<engine::Node> _completedIcon;
  engine::Ref<engine::ui::Image> _progressFiller;
  engine::Color _progressTextColor;
  engine::Color _completeTextColor;
  engine::Color _fillerColor;

  // Raised with the requirement's name on a tap, once a requirement was given.
  engine::Event<std::string> QuestCollectItemNameClicked;

  const std::string& ItemName() const { return itemName_; }

  void BuildItem(std::shared_ptr<const progress::CollectibleParam> requirement, const std::string& textureName,
                 const app::AtlasHolder* atlases);
  void OnButtonClick();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::shared_ptr<const progress::CollectibleParam> _collectItem;
  std::string itemName_;
  bool listening_ = false;
};

}  // namespace ui
