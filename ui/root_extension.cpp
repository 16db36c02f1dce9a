/*
 * Creates nodes, from templates or empty, and attaches them under a parent. The copies split on
 * whether they have a rectangle transform: those keep their local placement, while InitChild
 * resets the others.
 */
#include "ui/root_extension.h"

#include <stdexcept>

#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace ui {

engine::Node* RootExtension::AddChild(engine::Node* parent, const engine::Template& prefab, GuiPanelID id) {
  engine::Node* instance = engine::Instantiate(prefab);
  if (!instance || !engine::ui::RectTransform::Of(*instance)) return instance;
  engine::Node* slot = parent ? GetFakeChild(static_cast<int>(id), parent->GetTransform()) : nullptr;
  // With no child at that number the parent itself takes the copy; with no parent the slot stays
  // null and the copy is returned unattached.
  if (!slot) slot = parent;
  if (slot) instance->GetTransform().SetParent(&slot->GetTransform(), false);
  return instance;
}

engine::Node* RootExtension::GetFakeChild(int index, engine::Transform& parent) {
  try {
    // A missing index shows up as an exception from GetChild; turning it into null lets AddChild
    // fall back.
    return &parent.GetChild(index)->GetNode();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

engine::Node* RootExtension::AddChild(engine::Node* parent, const engine::Template& prefab) {
  engine::Node* instance = engine::Instantiate(prefab);
  if (!instance) return nullptr;
  if (engine::ui::RectTransform::Of(*instance)) {
    if (parent) instance->GetTransform().SetParent(&parent->GetTransform(), false);
    return instance;
  }
  return InitChild(parent, instance);
}

engine::Node* RootExtension::AddChild(engine::Node* parent) {
  engine::World& world = parent ? parent->GetWorld() : engine::World::Current();
  return InitChild(parent, world.CreateNode());
}

engine::Node* RootExtension::InitChild(engine::Node* parent, engine::Node* child) {
  if (!parent || !child) return child;
  engine::Transform& transform = child->GetTransform();
  transform.SetParent(&parent->GetTransform(), false);
  transform.SetLocalPosition(glm::vec3(0.f));
  // The quaternion's first argument is w, so this is the identity rotation.
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetLocalScale(glm::vec3(1.f));
  child->SetLayer(parent->GetLayer());
  return child;
}

void RootExtension::DestroyChildren(engine::Transform& transform) {
  while (transform.GetChildCount() > 0) {
    engine::Transform* child = transform.GetChild(0);
    // Destruction waits for the end of the frame, so detaching is what lowers the count; without
    // it this loop would not end.
    child->SetParent(nullptr);
    engine::Destroy(&child->GetNode());
  }
}

}  // namespace ui
