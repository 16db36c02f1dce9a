/*
 * Turns a completed purchase into what the player paid for. Init starts the purchase facade and
 * listens for its results; each success is matched by store id to a pack, an event offer or a
 * discount offer, and that branch makes the grant and raises its own event. The game is saved
 * after the branch returns. Pack currency and offer currency both go through
 * GainPurchasedCurrency, so CurrencyPurchased covers the two alike.
 */
#include "online/purchases/purchase_processor.h"

#include <algorithm>

#include "core/ordered_map.h"
#include "domain/ui/ui_types.h"
#include "engine/log.h"
#include "progress/show_reward.h"

namespace online {

void PurchaseProcessor::DeclareDependencies(core::di::DependencySink& d) {
  d("InAppPurchases", InAppPurchases);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("BankModel", BankModel);
  d("CurrencyModel", CurrencyModel);
  d("SaveController", SaveController);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void PurchaseProcessor::Init() {
  // Ending here leaves the handler unsubscribed, which is why the grant code can use
  // InAppPurchases without testing it.
  if (!InAppPurchases) {
    engine::Log::Error("[PurchaseProcessor] No purchase facade: purchases are not started");
    return;
  }
  InAppPurchases->Init();
  InAppPurchases->PurchaseProcessCompleted().Subscribe(
      engine::MakeDelegate(this, &PurchaseProcessor::OnPurchaseProcessCompleted));
  started_ = true;
  Started.Raise();
}

void PurchaseProcessor::OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId) {
  engine::Log::Info("[PurchaseProcessor] Purchase process completed: " + storeId);
  // Failed and cancelled purchases get no further than the log line.
  if (result != PurchaseResult::Succeeded) return;
  FindGrantCollaborators();

  const auto byId = [&storeId](const auto& setting) { return setting.StoreId == storeId; };
  const auto& packs = InAppPurchases->ProductInfos();
  const auto& eventOffers = InAppPurchases->EventOffers();
  const auto& discountOffers = InAppPurchases->DiscountOffers();
  // The lists are searched in this order and the first match wins, so an id found among the packs
  // is never treated as an offer.
  if (const auto pack = std::find_if(packs.begin(), packs.end(), byId); pack != packs.end()) {
    ProcessProductPurchase(*pack);
  } else if (const auto event = std::find_if(eventOffers.begin(), eventOffers.end(), byId);
             event != eventOffers.end()) {
    ProcessEventOfferPurchase(*event);
  } else if (const auto discount = std::find_if(discountOffers.begin(), discountOffers.end(), byId);
             discount != discountOffers.end()) {
    ProcessDiscountOfferPurchase(*discount);
  } else {
    engine::Log::Error("!!! Unknown lot purchased: " + storeId);
    // Nothing was granted, so the save below is skipped.
    return;
  }
  // A crash between this grant and the store's confirmation must not lose what was paid for.
  if (SaveController) SaveController->SaveGame();
}

void PurchaseProcessor::ProcessProductPurchase(const ProductSetting& pack) {
  // Asked before SetBankItemDate below writes this purchase to the same model; asked later, the
  // answer could already count it.
  const bool firstPurchase = !BankModel->IsItemWereBought(pack.StoreId);
  // With CurrencyCount 500 and AdditionalCurrencyFirstBuy 100, the first purchase gives 600 and
  // later ones 500.
  const std::int32_t amount =
      firstPurchase ? app::SaturatingAdd(pack.CurrencyCount, pack.AdditionalCurrencyFirstBuy, "pack amount")
                    : pack.CurrencyCount;
  // Maps every value other than Soft to Hard, as BankBonusList does, so the credited currency and
  // the popup entry agree.
  const app::CurrencyType currency =
      pack.CurrencyType == app::CurrencyType::Soft ? app::CurrencyType::Soft : app::CurrencyType::Hard;
  GainPurchasedCurrency(amount, currency);
  progress::ShowReward(RewardMediator.get(), {{core::EnumToString(currency), amount}});
  BankModel->SetBankItemDate(pack.StoreId, CurrentTimeProvider->CurrentTimeUtc());
  // Raised last, after the currency has been credited and the purchase date set.
  ProductPurchased.Raise(pack.StoreId);
}

// Looked up at the first grant, not at start: the processor is built first of all, and building these with it
// would change the order in which the rest of the start builds and subscribes.
void PurchaseProcessor::FindGrantCollaborators() {
  if (!Container) return;
  // Each lookup runs again at a later grant only while its member is still null.
  if (!RewardMediator) RewardMediator = Container->TryResolve<progress::IRewardPopup>();
  if (!OfferModel) OfferModel = Container->TryResolve<online::OfferModel>();
  if (!PlayerItemsModel) PlayerItemsModel = Container->TryResolve<app::IPlayerItemsModel>();
  if (!AtticMediator) AtticMediator = Container->TryResolve<attic::IAtticMediator>();
  if (!ChargeToolsModel) ChargeToolsModel = Container->TryResolve<collecting::ChargeToolsModel>();
}

void PurchaseProcessor::GainPurchasedCurrency(std::int32_t amount, app::CurrencyType currency) {
  CurrencyModel->GainCurrency(amount, currency);
  CurrencyPurchased.Raise(currency, amount);
}

void PurchaseProcessor::ProcessEventOfferPurchase(const EventOffer& offer) {
  if (OfferModel) OfferModel->SetOfferBought(offer.StoreId);
  if (!offer.ItemsReceivedIfBuy.empty()) AddItems(offer.ItemsReceivedIfBuy);
  OfferPurchased.Raise(offer.StoreId);
}

// The items are the linked pack's currency without its first-purchase extra, and no bank date is
// set here for that pack.
void PurchaseProcessor::ProcessDiscountOfferPurchase(const DiscountOffer& offer) {
  if (OfferModel) {
    OfferModel->SetOfferBought(offer.StoreId);
    OfferModel->UpdateDiscountPack(offer.StoreIdUpPack);
  }
  AddItems(GetBankBonusList(offer.BankPackStoreId));
  OfferPurchased.Raise(offer.StoreId);
}

std::vector<ReceivedItem> PurchaseProcessor::GetBankBonusList(const std::string& bankPackStoreId) const {
  return BankBonusList(InAppPurchases->ProductInfos(), bankPackStoreId);
}

// Grants the items one by one and gathers their ids and counts for a single popup shown after the
// loop.
void PurchaseProcessor::AddItems(const std::vector<ReceivedItem>& items) {
  core::OrderedMap<std::string, std::int32_t> rewards;
  for (const ReceivedItem& item : items) {
    rewards[item.CollectItemId] = item.Count;
    switch (item.OfferBonusType) {
      case ui::BonusType::IncreaseInventory:
        if (PlayerItemsModel) PlayerItemsModel->IncreaseInventoryCapacity(item.Count, false, false);
        break;
      case ui::BonusType::Hard: GainPurchasedCurrency(item.Count, app::CurrencyType::Hard); break;
      case ui::BonusType::Soft: GainPurchasedCurrency(item.Count, app::CurrencyType::Soft); break;
      case ui::BonusType::Inventory:
        // A full inventory refuses with its warning: the popup still lists what was paid for.
        if (PlayerItemsModel) PlayerItemsModel->Inventory().Add(item.CollectItemId, item.Count);
        break;
      case ui::BonusType::Custom:
        if (AtticMediator)
          AtticMediator->ReceiveItemAfterBuy(item.CollectItemId, CurrentTimeProvider->CurrentTimeUtc(), true);
        break;
      case ui::BonusType::Chargeable:
        if (ChargeToolsModel) ChargeToolsModel->AddItem(item.CollectItemId, item.Count);
        break;
    }
  }
  progress::ShowReward(RewardMediator.get(), rewards);
}

}  // namespace online
