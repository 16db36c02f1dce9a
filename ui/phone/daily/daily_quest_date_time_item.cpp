/*
 * Shows one calendar day as either its date or a star. The date text is written even for a done
 * day, though its label is then switched off.
 */
#include "ui/phone/daily/daily_quest_date_time_item.h"

#include <string>

#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace ui {

void DailyQuestDateTimeItem::DeclareFields(engine::FieldSink& f) {
  f("_date", _date);
  f("_star", _star);
  engine::Behaviour::DeclareFields(f);
}

void DailyQuestDateTimeItem::SetData(core::DateTime time, bool done) {
  engine::SetActive(_date, !done);
  if (engine::ui::Text* date = _date.Get()) date->SetText(std::to_string(time.Day()) + "." + std::to_string(time.Month()));
  engine::SetActive(_star, done);
}

}  // namespace ui
