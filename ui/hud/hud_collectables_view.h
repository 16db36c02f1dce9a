#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/hud/quest_collectable_item_new.h"

namespace ui {

// The HUD's collect-quest panel: a fixed list of requirement rows placed in the template.
class HUDCollectablesView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<QuestCollectableItemNew>> _questItems;

  const std::vector<engine::Ref<QuestCollectableItemNew>>& QuestItems() const { return _questItems; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
