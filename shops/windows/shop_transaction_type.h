/*
 * Lists the two directions of a trade with fixed values, 0 and 1.
 */
#pragma once

#include "core/enum_info.h"

namespace shops {

#define GLIMMER_SHOP_TRANSACTION_TYPE(X) X(Buy, 0) X(Sell, 1)
GLIMMER_ENUM(ShopTransactionType, GLIMMER_SHOP_TRANSACTION_TYPE)

}  // namespace shops
