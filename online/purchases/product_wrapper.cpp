/*
 * Answers from the store's record when there is one and with a fixed fallback when there is none,
 * so no getter here needs the caller to check first.
 */
#include "online/purchases/product_wrapper.h"

namespace online {

bool ProductWrapper::CanBePurchased() const { return _product && _product->availableToPurchase; }

// An absent value means no store record; an empty string would be the store's own text.
std::optional<std::string> ProductWrapper::LocalizedTitle() const {
  if (!_product) return std::nullopt;
  return _product->metadata.localizedTitle;
}

std::optional<std::string> ProductWrapper::LocalizedDescription() const {
  if (!_product) return std::nullopt;
  return _product->metadata.localizedDescription;
}

std::optional<std::string> ProductWrapper::LocalizedPrice() const {
  if (!_product) return std::nullopt;
  return _product->metadata.localizedPriceString;
}

std::optional<std::string> ProductWrapper::Currency() const {
  if (!_product) return std::nullopt;
  return _product->metadata.isoCurrencyCode;
}

// The store's price is narrowed to float; the fallback of -1 cannot be mistaken for a price of 0.
float ProductWrapper::Price() const {
  return _product ? static_cast<float>(_product->metadata.localizedPrice) : -1.0f;
}

std::optional<std::string> ProductWrapper::TransactionId() const {
  if (!_product) return std::nullopt;
  return _product->transactionId;
}

std::string ProductWrapper::ToString() const {
  // Shows an absent text as null; without a store record the price line reads -1.000000.
  const auto text = [](const std::optional<std::string>& value) { return value ? *value : std::string("null"); };
  return "Id: " + Id() + "\nCanBePurchased: " + (CanBePurchased() ? "True" : "False") +
         "\nLocalizedTitle: " + text(LocalizedTitle()) + "\nLocalizedDescription: " + text(LocalizedDescription()) +
         "\nLocalizedPrice: " + text(LocalizedPrice()) + "\nCurrency: " + text(Currency()) +
         "\nPrice: " + std::to_string(Price()) + "\nTransactionId: " + text(TransactionId()) +
         "\nProductType: " + std::string(core::EnumName(ProductType()));
}

}  // namespace online
