/*
 * Registers the shop interior, its stand and its booths with the component registry, each under
 * its class name as text.
 */
#include "shops/scene_components.h"

#include "engine/component_registry.h"
#include "shops/shop_3d.h"
#include "shops/shop_3d_booth.h"
#include "shops/shop_slot.h"

namespace shops {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<Shop3D>("Shop3D");
  engine::ComponentRegistry::Register<Shop3DBooth>("Shop3DBooth");
  engine::ComponentRegistry::Register<ShopSlot>("ShopSlot");
}

}  // namespace shops
