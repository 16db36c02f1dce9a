#pragma once

namespace online {

// Registers the purchase layer's scene components for scene and template files ("IAPManager").
void RegisterPurchaseComponents();

}  // namespace online
