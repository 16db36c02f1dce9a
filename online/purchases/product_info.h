/*
 * Describes a product by id and kind, and converts it to the definition type the engine's store
 * takes.
 */
#pragma once

#include <string>
#include <utility>

#include "core/enum_info.h"
#include "engine/store/store.h"

namespace online {

#define GLIMMER_PRODUCT_TYPE(X) X(Consumable, 0) X(NonConsumable, 1)
GLIMMER_ENUM(ProductType, GLIMMER_PRODUCT_TYPE)

// One product definition from the design data, as the store registers it.
struct ProductInfo {
  std::string Id;
  // The member shares its type's name, so the type is written with its namespace here and in the
  // constructor.
  online::ProductType ProductType = ProductType::Consumable;

  ProductInfo() = default;
  ProductInfo(std::string id, online::ProductType type) : Id(std::move(id)), ProductType(type) {}

  // Anything but NonConsumable becomes Consumable.
  engine::StoreProductKind StoreKind() const {
    return ProductType == ProductType::NonConsumable ? engine::StoreProductKind::NonConsumable
                                                     : engine::StoreProductKind::Consumable;
  }
  engine::StoreProductDefinition ToProductDefinition() const { return {Id, StoreKind()}; }
};

}  // namespace online
