#pragma once

#include "core/date_time.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace ui {

// One day of the daily quests' calendar: its date as "d.M" (3.2 for 3 February), or a star once the soft
// chest was opened that day.
class DailyQuestDateTimeItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _date;
  engine::Ref<engine::Node> _star;

  void SetData(core::DateTime time, bool done);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
