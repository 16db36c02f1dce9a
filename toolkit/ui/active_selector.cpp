/*
 * Switches a node's children so that a selection leaves at most one on. The remembered index and
 * the children's state are separate: SetActiveIndex changes both, while SetActive and AllOff touch
 * only the children.
 */
#include "toolkit/ui/active_selector.h"

#include "engine/field_binder.h"
#include "engine/log.h"

namespace toolkit {

void ActiveSelector::DeclareFields(engine::FieldSink& f) {
  f("_activeIndex", _activeIndex);
  engine::Behaviour::DeclareFields(f);
}

void ActiveSelector::SetActiveIndex(int index) {
  // Stored before the range check, so an index that names no child is still remembered although
  // nothing is shown.
  _activeIndex = index;
  SetActive(index);
}

void ActiveSelector::SetActive(int index) {
  AllOff();
  engine::Node& node = GetNode();
  if (index < 0 || index >= node.GetChildCount()) {
    engine::Log::Error("[ActiveSelector] '" + node.GetName() + "' has no child " + std::to_string(index));
    return;
  }
  node.GetChild(index)->SetActive(true);
}

void ActiveSelector::AllOff() {
  engine::Node& node = GetNode();
  for (int i = 0; i < node.GetChildCount(); ++i) node.GetChild(i)->SetActive(false);
}

int ActiveSelector::Count() const { return GetNode().GetChildCount() - 1; }

}  // namespace toolkit
