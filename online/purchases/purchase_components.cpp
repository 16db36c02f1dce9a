/*
 * Binds a component name to its class; the name must match the files.
 */
#include "online/purchases/purchase_components.h"

#include "engine/component_registry.h"
#include "online/purchases/iap_manager.h"

namespace online {

void RegisterPurchaseComponents() { engine::ComponentRegistry::Register<IAPManager>("IAPManager"); }

}  // namespace online
