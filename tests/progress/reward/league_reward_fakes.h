/*
 * Keeps a wardrobe and an attic in memory for the league reward tests and notes what is granted
 * through them. A test fills the owned clothes and stored items to decide what counts as already
 * had, runs the mediator, and then reads the lists of purchases and deliveries. Both grants also
 * change the state that the queries read, so a thing given once counts as owned from then on. Slot
 * and costume calls do nothing or answer with empty values. The lists grow until the test clears
 * them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ordered_map.h"
#include "domain/attic/cust_storage_item.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/event.h"

namespace progress::testing {

// A wardrobe that owns what the test says and writes down what is bought.
struct RecordingWardrobe final : attic::IClothesSwitcherModel {
  std::set<std::string> owned;
  std::vector<std::string> bought;

  void SetClothes(const std::string&) override {}
  // Notes the name even if it is owned already, so a repeated purchase shows up twice in bought
  // but once in owned. None of the clothes events is raised.
  void BuyClothes(const std::string& name) override {
    bought.push_back(name);
    owned.insert(name);
  }
  bool IsPurchased(const std::string& name) const override { return owned.count(name) > 0; }
  bool IsLocked(const std::string&) const override { return false; }
  bool IsNotPurchasedOrLocked(const std::string& name) const override { return !IsPurchased(name); }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const override { return {}; }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const override { return {}; }
  std::vector<std::string> GetAllPurchasedClothes() const override { return {owned.begin(), owned.end()}; }
  engine::Event<>& OnClothesChanged() override { return changed_; }
  engine::Event<std::string>& OnClothesBought() override { return bought_; }
  engine::Event<world::CharacterType>& OnClothesSet() override { return set_; }

 private:
  engine::Event<> changed_;
  engine::Event<std::string> bought_;
  engine::Event<world::CharacterType> set_;
};

// An attic whose storage holds the items the test puts there, writing down each delivery.
struct RecordingAtticStorage final : attic::IAtticMediator {
  std::vector<std::shared_ptr<attic::CustStorageItem>> stored;
  std::vector<std::string> received;

  // Sets up an item without a delivery: no event is raised and received stays as it was.
  void Store(const std::string& itemId) {
    auto item = std::make_shared<attic::CustStorageItem>();
    item->ItemId = itemId;
    stored.push_back(item);
  }
  engine::Event<>& OnAtticDataChanged() override { return changed_; }
  engine::Event<std::string>& OnItemRecieved() override { return received_; }
  void SetAtticData(bool, std::shared_ptr<attic::IAtticSlots>, std::shared_ptr<attic::IStorage>) override {}
  // Both slot queries return a reference to one member, because a map local to the call would be
  // gone when the caller reads it.
  const attic::SlotMap& CurrentSlotsByDecorType(shops::DecorType) override { return noSlots_; }
  const attic::SlotMap& CurrentSlotCollectiblesByDecorType(shops::DecorType) override { return noSlots_; }
  std::vector<std::shared_ptr<attic::ICustStorageItem>> CurrentStorage() const override {
    return {stored.begin(), stored.end()};
  }
  void SetCollectableIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  void SetStorageItemIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  bool IsSomeStorageItemInSlot(shops::DecorType, std::int32_t) const override { return false; }
  // As the attic does: the received event first, then the item enters the storage.
  std::string ReceiveItemAfterBuy(const std::string& itemId, core::DateTime at, bool newMark) override {
    received.push_back(itemId + " at " + at.ToIsoString() + (newMark ? " new" : ""));
    received_.Raise(itemId);
    Store(itemId);
    // The id depends on the item alone, so two deliveries of the same item return the same id.
    return "storage_" + itemId;
  }
  void DeliverySkip(const std::string&) override {}
  void SetNewMark(const std::string&, bool) override {}
  void RemoveItemFromSlot(shops::DecorType, std::int32_t) override {}
  void ClearCollectibleForSlot(shops::DecorType, std::int32_t) override {}

 private:
  engine::Event<> changed_;
  engine::Event<std::string> received_;
  attic::SlotMap noSlots_;
};

}  // namespace progress::testing
