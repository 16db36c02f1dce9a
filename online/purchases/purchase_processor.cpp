#include "online/purchases/purchase_processor.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/log.h"
#include "progress/show_reward.h"

namespace online {

void PurchaseProcessor::DeclareDependencies(core::di::DependencySink& d) {
  d("InAppPurchases", InAppPurchases);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("BankModel", BankModel);
  d("CurrencyModel", CurrencyModel);
  d("SaveController", SaveController);
  d("RewardMediator", RewardMediator);
  core::di::Injectable::DeclareDependencies(d);
}

void PurchaseProcessor::Init() {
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
  if (result != PurchaseResult::Succeeded) return;

  const auto byId = [&storeId](const auto& setting) { return setting.StoreId == storeId; };
  const auto& packs = InAppPurchases->ProductInfos();
  if (const auto pack = std::find_if(packs.begin(), packs.end(), byId); pack != packs.end()) {
    ProcessProductPurchase(*pack);
    // A crash between this grant and the store's confirmation must not lose what was paid for.
    if (SaveController) SaveController->SaveGame();
    return;
  }
  const auto& eventOffers = InAppPurchases->EventOffers();
  const auto& discountOffers = InAppPurchases->DiscountOffers();
  if (std::any_of(eventOffers.begin(), eventOffers.end(), byId) ||
      std::any_of(discountOffers.begin(), discountOffers.end(), byId)) {
    throw core::NotImplementedError("[PurchaseProcessor] Offers are not granted by this build: " + storeId);
  }
  engine::Log::Error("!!! Unknown lot purchased: " + storeId);
}

void PurchaseProcessor::ProcessProductPurchase(const ProductSetting& pack) {
  const bool firstPurchase = !BankModel->IsItemWereBought(pack.StoreId);
  const std::int32_t amount =
      firstPurchase ? app::SaturatingAdd(pack.CurrencyCount, pack.AdditionalCurrencyFirstBuy, "pack amount")
                    : pack.CurrencyCount;
  const app::CurrencyType currency =
      pack.CurrencyType == app::CurrencyType::Soft ? app::CurrencyType::Soft : app::CurrencyType::Hard;
  CurrencyModel->GainCurrency(amount, currency);
  CurrencyPurchased.Raise(currency, amount);
  progress::ShowReward(RewardMediator.get(), {{core::EnumToString(currency), amount}});
  BankModel->SetBankItemDate(pack.StoreId, CurrentTimeProvider->CurrentTimeUtc());
  ProductPurchased.Raise(pack.StoreId);
}

}  // namespace online
