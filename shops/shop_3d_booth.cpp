/*
 * Rebuilds the stand from nothing on each refresh, taking the tool id from the charge tools model
 * and the prefab from the item database.
 */
#include "shops/shop_3d_booth.h"

#include <string>
#include <vector>

#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace shops {

void Shop3DBooth::DeclareFields(engine::FieldSink& f) {
  f("_toolPlace", _toolPlace);
  core::di::SceneObject::DeclareFields(f);
}

void Shop3DBooth::Refresh(std::int32_t shopLevel, bool isActive) {
  engine::Transform* place = _toolPlace.Get();
  if (!place) return;
  // The children are gathered first, so destroying them can't disturb the walk by index.
  std::vector<engine::Node*> shown;
  for (int i = 0; i < place->GetChildCount(); ++i) shown.push_back(&place->GetChild(i)->GetNode());
  for (engine::Node* node : shown) engine::Destroy(node);
  if (!isActive || !ChargeToolsModel || !ItemPrefabsDb) return;
  const std::string id = ChargeToolsModel->GetNextAvailableHardToolId(shopLevel);
  if (auto prefab = ItemPrefabsDb->GetPrefab(id)) engine::Instantiate(*prefab, &place->GetNode());
}

}  // namespace shops
