#pragma once

#include "domain/progress/quest.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace ui {

// The colours of a quest log entry by the quest's status: a completed quest turns pink with a yellow mark,
// a waiting one grey; any other keeps the template's colours. The tracked quest's mark front is yellow.
class QuestViewColoration : public engine::Behaviour {
 public:
  engine::Color _greyColor;
  engine::Color _pinkColor;
  engine::Color _yellowColor;
  engine::Ref<engine::ui::Graphic> _panelColor;
  // Optional.
  engine::Ref<engine::ui::Graphic> _npcFrame;
  engine::Ref<engine::ui::Graphic> _mark;
  engine::Ref<engine::ui::Graphic> _markFront;
  // Optional.
  engine::Ref<engine::ui::Graphic> _about;
  engine::Ref<engine::ui::Graphic> _aboutArrow;

  void PaintItem(const progress::IQuest& quest);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
