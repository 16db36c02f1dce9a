/*
 * Paints the parts of a quest log entry from three configured colours: first by the quest's
 * status, then by its mark, which overrides the first step. A part that is not set is skipped.
 */
#include "ui/phone/quests/quest_view_coloration.h"

#include "engine/field_binder.h"

namespace ui {
namespace {

void PaintGraphic(const engine::Ref<engine::ui::Graphic>& graphic, const engine::Color& c) {
  if (engine::ui::Graphic* g = graphic.Get()) g->SetColor({c.r, c.g, c.b, c.a});
}

}  // namespace

void QuestViewColoration::DeclareFields(engine::FieldSink& f) {
  f("_greyColor", _greyColor);
  f("_pinkColor", _pinkColor);
  f("_yellowColor", _yellowColor);
  f("_panelColor", _panelColor);
  f("_npcFrame", _npcFrame);
  f("_mark", _mark);
  f("_markFront", _markFront);
  f("_about", _about);
  f("_aboutArrow", _aboutArrow);
  engine::Behaviour::DeclareFields(f);
}

void QuestViewColoration::PaintItem(const progress::IQuest& quest) {
  switch (quest.GetQuestStatus()) {
    case progress::QuestStatus::Completed:
      PaintGraphic(_panelColor, _pinkColor);
      PaintGraphic(_npcFrame, _pinkColor);
      PaintGraphic(_mark, _yellowColor);
      PaintGraphic(_markFront, _pinkColor);
      PaintGraphic(_aboutArrow, _pinkColor);
      PaintGraphic(_about, _yellowColor);
      break;
    // A waiting quest repaints three parts; the mark, the about button and its arrow are left
    // alone.
    case progress::QuestStatus::Cooldown:
      PaintGraphic(_panelColor, _greyColor);
      PaintGraphic(_npcFrame, _greyColor);
      PaintGraphic(_markFront, _greyColor);
      break;
    default: break;
  }
  // This must come after the switch, since both painted statuses also colour the mark front: a
  // completed and marked quest gets pink there first and ends up yellow.
  if (quest.GetMark()) PaintGraphic(_markFront, _yellowColor);
}

}  // namespace ui
