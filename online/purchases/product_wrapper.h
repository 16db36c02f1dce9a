/*
 * Gives the game a read-only view of a product, made of two parts with different lifetimes. The id
 * and type come from the design data and hold from construction; price, texts and availability
 * come from a store record that SetProduct attaches later. The getters read that record at each
 * call, so anyone holding the wrapper sees a new record at once.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/store/store.h"
#include "online/purchases/product_info.h"

namespace online {

// One store product as the game sees it. The texts are absent and the price is -1 while the store has not
// returned the product.
class IProduct {
 public:
  virtual ~IProduct() = default;
  virtual const std::string& Id() const = 0;
  virtual bool CanBePurchased() const = 0;
  virtual std::optional<std::string> LocalizedTitle() const = 0;
  virtual std::optional<std::string> LocalizedDescription() const = 0;
  virtual std::optional<std::string> LocalizedPrice() const = 0;
  // ISO 4217.
  virtual std::optional<std::string> Currency() const = 0;
  virtual float Price() const = 0;
  virtual std::optional<std::string> TransactionId() const = 0;
  virtual online::ProductType ProductType() const = 0;
  // One labelled line per member, for log lines.
  virtual std::string ToString() const = 0;
};

class ProductWrapper final : public IProduct {
 public:
  explicit ProductWrapper(ProductInfo productInfo) : _productInfo(std::move(productInfo)) {}

  const std::shared_ptr<const engine::StoreProduct>& Product() const { return _product; }
  // Replaces the record for everyone who holds this wrapper; null puts it back to the state
  // without store data.
  void SetProduct(std::shared_ptr<const engine::StoreProduct> product) { _product = std::move(product); }

  const std::string& Id() const override { return _productInfo.Id; }
  bool CanBePurchased() const override;
  std::optional<std::string> LocalizedTitle() const override;
  std::optional<std::string> LocalizedDescription() const override;
  std::optional<std::string> LocalizedPrice() const override;
  std::optional<std::string> Currency() const override;
  float Price() const override;
  std::optional<std::string> TransactionId() const override;
  online::ProductType ProductType() const override { return _productInfo.ProductType; }
  std::string ToString() const override;

 private:
  ProductInfo _productInfo;
  // Null until SetProduct supplies a record; shared ownership keeps that record alive while the
  // wrapper points to it.
  std::shared_ptr<const engine::StoreProduct> _product;
};

}  // namespace online
