/*
 * Picks a stop point from the lane's list and keeps a busy flag on each entry. GetFreePoint does
 * not claim what it returns: the caller marks it with SetPointBusy, and SetAllPointFree clears the
 * flags again. References that no longer resolve are skipped throughout.
 */
#include "world/stop_manager.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace world {

void PathPointView::DeclareFields(engine::FieldSink& f) {
  f("Point", Point);
  f("IsBusy", IsBusy);
  engine::Behaviour::DeclareFields(f);
}

void StopManager::DeclareFields(engine::FieldSink& f) {
  f("_stopPointList", _stopPointList);
  engine::Behaviour::DeclareFields(f);
}

engine::Node* StopManager::GetFreePoint() const {
  for (const auto& entry : _stopPointList)
    if (const PathPointView* view = entry.Get(); view && !view->IsBusy) return view->Point.Get();
  // Reached when no live entry is free: points are then shared, beginning with the first live
  // entry.
  for (const auto& entry : _stopPointList)
    if (const PathPointView* view = entry.Get()) return view->Point.Get();
  return nullptr;
}

void StopManager::SetPointBusy(const engine::Node* point) {
  for (const auto& entry : _stopPointList) {
    if (PathPointView* view = entry.Get(); view && view->Point.Get() == point) {
      view->IsBusy = true;
      return;
    }
  }
}

void StopManager::SetAllPointFree() {
  for (const auto& entry : _stopPointList)
    if (PathPointView* view = entry.Get()) view->IsBusy = false;
}

}  // namespace world
