/*
 * Switches off all of a node's children before switching one on, and remembers the requested index
 * even when no child has it.
 */
#include "ui/active_selector.h"

#include "engine/node.h"

namespace ui {

void ActiveSelector::SetActiveIndex(int index) {
  activeIndex_ = index;
  engine::Node& node = GetNode();
  for (int i = 0; i < node.GetChildCount(); ++i) node.GetChild(i)->SetActive(false);
  if (index >= 0 && index < node.GetChildCount()) node.GetChild(index)->SetActive(true);
}

}  // namespace ui
