#pragma once

#include "engine/node.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "ui/gui_panel_id.h"

namespace ui {

// Placing copies of templates under interface roots.
class RootExtension {
 public:
  // A window into its layer slot: the copy goes under the parent's child number `id` (or the parent itself
  // when there is no such child) keeping its local values. A copy without a rectangle transform is returned
  // as it is, under no parent.
  static engine::Node* AddChild(engine::Node* parent, const engine::Template& prefab, GuiPanelID id);
  // The parent's child number `index`; null when there is none.
  static engine::Node* GetFakeChild(int index, engine::Transform& parent);
  // A copy under the parent: an interface copy keeps its local values, any other goes through InitChild.
  static engine::Node* AddChild(engine::Node* parent, const engine::Template& prefab);
  // A new empty node through InitChild.
  static engine::Node* AddChild(engine::Node* parent);
  // Attaches the child with local position zero, no rotation, scale one and the parent's layer; without a
  // parent the child is returned untouched.
  static engine::Node* InitChild(engine::Node* parent, engine::Node* child);
  // Detaches every child and destroys it at the end of the frame.
  static void DestroyChildren(engine::Transform& transform);
};

}  // namespace ui
