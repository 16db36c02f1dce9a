#pragma once

#include <cstdint>
#include <string>

#include "shops/windows/shop_transaction_type.h"

namespace shops {

// The caller of one quantity dialog. The dialog reports the end of that transaction to it alone, exactly
// once: a confirm, or a cancel when it is closed, hidden without a result or replaced by another caller's
// transaction. The dialog forgets its owner before it calls it, so a handler may open the next transaction.
class IShopTransactionOwner {
 public:
  virtual ~IShopTransactionOwner() = default;
  virtual void OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) = 0;
  virtual void OnTransactionCancelled() = 0;
  // The arrows end the transaction too; a caller that does not iterate hears a cancel.
  virtual void OnIterateLeft() { OnTransactionCancelled(); }
  virtual void OnIterateRight() { OnTransactionCancelled(); }
};

}  // namespace shops
