/*
 * Gives several state actions their field names for the binder and their short bodies.
 * RoomTypeChange copies its field into RuntimePrefs and finishes on entry, while FSMHideFade
 * finishes only when the fader reports completion, with listening_ tracking that subscription.
 */
#include "scenarios/plain_state_actions.h"

#include "engine/field_binder.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void ScenarioUtilsAction::DeclareFields(engine::FieldSink& f) {
  f("ScenarioName", ScenarioName);
  DependencyStateAction::DeclareFields(f);
}

void RoomTypeChange::OnEnter() {
  RuntimePrefs::RoomType = RoomType;
  Finish();
}

void RoomTypeChange::DeclareFields(engine::FieldSink& f) {
  f("RoomType", RoomType, EnumFieldNames<scenarios::RoomType>());
  DependencyStateAction::DeclareFields(f);
}

void SimpleEventCompleteCheck::CollectEvents(std::vector<std::string>& events) const {
  // Empty names are skipped, so a call adds none, one or two events.
  if (!EventIfComplette.empty()) events.push_back(EventIfComplette);
  if (!EventIfNotComplette.empty()) events.push_back(EventIfNotComplette);
}

void SimpleEventCompleteCheck::DeclareFields(engine::FieldSink& f) {
  f("EventIfComplette", EventIfComplette);
  f("EventIfNotComplette", EventIfNotComplette);
  f("ItemNameToCollect", ItemNameToCollect);
  DependencyStateAction::DeclareFields(f);
}

void FSMHideFade::OnEnter() {
  if (!FaderMediator) return;
  FaderMediator->HideFade();
  // Drops a subscription left from an earlier entry, so that entering again does not leave two.
  StopListening();
  FaderMediator->FadeComplete().Subscribe(engine::MakeDelegate(this, &FSMHideFade::OnFadeComplete));
  listening_ = true;
}

void FSMHideFade::OnFadeComplete() {
  // Removed before Finish, so that later fades do not finish this action again.
  StopListening();
  Finish();
}

void FSMHideFade::StopListening() {
  if (!listening_ || !FaderMediator) return;
  listening_ = false;
  FaderMediator->FadeComplete().Unsubscribe(engine::MakeDelegate(this, &FSMHideFade::OnFadeComplete));
}

}  // namespace scenarios
