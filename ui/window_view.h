#pragma once

#include <string>
#include <string_view>

#include "app/scenes/runtime_cache_link.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/type_name.h"
#include "ui/gui_panel_id.h"
#include "ui/root_extension.h"

namespace ui {

// A window's view made from its template into the layer slot of its id, named like the template.
template <class T>
struct WindowView {
  // The copy of the template, or null.
  engine::Node* node = nullptr;
  // Its view component, or absent.
  engine::Ref<T> view;
};

// "[owner] " + text + name.
inline std::string Tagged(std::string_view owner, std::string_view text, std::string_view name) {
  std::string line;
  line.append("[").append(owner).append("] ").append(text).append(name);
  return line;
}

// Builds the view of window `owner` from the template behind `link` (called `templateName` in messages) under
// `uiRoot`. A missing template (or link, or root), or one without the view component, gives an error line
// naming both; with `missingReported` the missing template is reported once only.
template <class T>
WindowView<T> BuildWindowView(const app::NodeCacheLink* link, engine::Transform* uiRoot, GuiPanelID id,
                              std::string_view owner, std::string_view templateName, bool* missingReported = nullptr) {
  WindowView<T> built;
  auto prefab = link ? link->Value() : nullptr;
  if (!prefab || !uiRoot) {
    if (!missingReported || !*missingReported) engine::Log::Error(Tagged(owner, "No window template ", templateName));
    if (missingReported) *missingReported = true;
    return built;
  }
  built.node = RootExtension::AddChild(&uiRoot->GetNode(), *prefab, id);
  if (!built.node) return built;
  built.node->SetName(prefab->GetName());
  built.view = engine::Ref<T>::FromThis(built.node->template GetComponent<T>());
  if (!built.view)
    engine::Log::Error(Tagged(owner, "The window template ", templateName) + " has no " + engine::TypeName<T>());
  return built;
}

}  // namespace ui
