/*
 * Lists the references of the three dialogue views under string keys for the field binder; the
 * mediators read them afterwards and test each for null.
 */
#include "ui/dialogues/dialogue_views.h"

#include "engine/field_binder.h"

namespace ui {

void DialogueMessageViewNew::DeclareFields(engine::FieldSink& f) {
  f("Name", Name);
  f("Portrait", Portrait);
  f("MessageText", MessageText);
  f("Typewriter", Typewriter);
  f("ContinueButton", ContinueButton);
  engine::Behaviour::DeclareFields(f);
}

void DialogueMainViewNew::DeclareFields(engine::FieldSink& f) {
  f("PcMessageView", PcMessageView);
  f("NpcMessageView", NpcMessageView);
  // The key keeps the leading underscore, unlike the two above it.
  f("_blockingPanel", _blockingPanel);
  engine::Behaviour::DeclareFields(f);
}

void DialogueTooltipViewNew::DeclareFields(engine::FieldSink& f) {
  f("MessageText", MessageText);
  f("Typewriter", Typewriter);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace ui
