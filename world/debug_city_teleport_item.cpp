/*
 * Loads the location held in the _teleport field when the object is tapped; without a scene
 * manager the tap is ignored.
 */
#include "world/debug_city_teleport_item.h"

#include "engine/field_binder.h"

namespace world {

void DebugCityTeleportItem::DeclareFields(engine::FieldSink& f) {
  f("_teleport", _teleport);
  core::di::SceneObject::DeclareFields(f);
}

void DebugCityTeleportItem::ProcessTap() {
  if (_teleport == app::Teleport::EMPTY || !SceneManager) return;
  SceneManager->LoadScene(_teleport, app::scene_switch::kStartPoint);
}

}  // namespace world
