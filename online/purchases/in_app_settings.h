#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "domain/app/currency.h"
#include "domain/app/record_info.h"
#include "domain/ui/ui_types.h"
#include "online/purchases/product_info.h"

namespace online {

// One bonus an offer or a bank purchase gives.
struct ReceivedItem {
  ui::BonusType OfferBonusType{};
  // The item or collectable id (or "Hard", "Soft" for currency).
  std::string CollectItemId;
  std::int32_t Count = 0;

  GLIMMER_RECORD(ReceivedItem, "Zerv.Tavik.Purchases.ReceivedItem", DataContract, GLIMMER_FIELD(OfferBonusType),
                 GLIMMER_FIELD(CollectItemId), GLIMMER_FIELD(Count))
};

// One currency pack of the bank.
struct BaseSetting {
  std::string StoreId;
  // The currency the pack gives.
  app::CurrencyType CurrencyType{};
  // Design flags carried with the pack.
  bool EfficientPosition = false;
  bool PopularPosition = false;
  std::int32_t CurrencyCount = 0;
  // Sprite names: the pack's picture and the background of its bank item.
  std::string ItemIcon;
  std::string BackIcon;

  GLIMMER_RECORD(BaseSetting, "Zerv.Tavik.Purchases.BaseSetting", DataContract, GLIMMER_FIELD(StoreId),
                 GLIMMER_FIELD(CurrencyType), GLIMMER_FIELD(EfficientPosition), GLIMMER_FIELD(PopularPosition),
                 GLIMMER_FIELD(CurrencyCount), GLIMMER_FIELD(ItemIcon), GLIMMER_FIELD(BackIcon))
};

struct ProductSetting : BaseSetting {
  // Extra currency of the same kind on the first purchase of the pack; 0 for none.
  std::int32_t AdditionalCurrencyFirstBuy = 0;

  GLIMMER_DERIVED_RECORD(ProductSetting, BaseSetting, "Zerv.Tavik.Purchases.ProductSetting", DataContract,
                         GLIMMER_FIELD(AdditionalCurrencyFirstBuy))
};

// One offer; durations in seconds.
struct BaseOfferSetting {
  std::string StoreId;
  // Localisation key of the title.
  std::string OfferName;
  // Texture names of the HUD icon and of the picture in the offer window.
  std::string HudIcon;
  std::string IconName;
  std::int32_t Priority = 0;
  // Localisation key of the text.
  std::string Description;
  float OfferDuration = 0.0f;
  float CoolDownDuration = 0.0f;
  float ReactiveDuration = 0.0f;

  void SetOfferParametears(std::string& offerName, std::string& description, std::string& iconName,
                           std::string& hudIcon, float& offerDuration) const {
    offerName = OfferName;
    description = Description;
    iconName = IconName;
    hudIcon = HudIcon;
    offerDuration = OfferDuration;
  }

  GLIMMER_RECORD(BaseOfferSetting, "Zerv.Tavik.Purchases.BaseOfferSetting", DataContract, GLIMMER_FIELD(StoreId),
                 GLIMMER_FIELD(OfferName), GLIMMER_FIELD(HudIcon), GLIMMER_FIELD(IconName), GLIMMER_FIELD(Priority),
                 GLIMMER_FIELD(Description), GLIMMER_FIELD(OfferDuration), GLIMMER_FIELD(CoolDownDuration),
                 GLIMMER_FIELD(ReactiveDuration))
};

struct DiscountOffer : BaseOfferSetting {
  // Offered while the player's hard currency is at most this.
  std::int32_t HardCountShowOffer = 0;
  // The bank pack whose currency the offer gives.
  std::string BankPackStoreId;
  std::string StoreIdUpDiscount;
  std::int32_t CountCancelOffer = 0;
  // The discount offer that takes this one's place once it was bought.
  std::string StoreIdUpPack;

  GLIMMER_DERIVED_RECORD(DiscountOffer, BaseOfferSetting, "Zerv.Tavik.Purchases.DiscountOffer", DataContract,
                         GLIMMER_FIELD(HardCountShowOffer), GLIMMER_FIELD(BankPackStoreId),
                         GLIMMER_FIELD(StoreIdUpDiscount), GLIMMER_FIELD(CountCancelOffer),
                         GLIMMER_FIELD(StoreIdUpPack))
};

#define GLIMMER_EVENT_OFFER_TYPE(X) X(StartKit, 0) X(DecorKit, 1) X(CalendarKit, 2)
GLIMMER_ENUM(EventOfferType, GLIMMER_EVENT_OFFER_TYPE)

struct EventOffer : BaseOfferSetting {
  bool ShowUntilBuy = false;
  online::EventOfferType EventOfferType{};
  float DiscountRate = 0.0f;
  std::vector<ReceivedItem> ItemsReceivedIfBuy;
  // The calendar days between which the offer runs.
  std::int32_t dayStart = 0;
  std::int32_t monthStart = 0;
  std::int32_t yearStart = 0;
  std::int32_t dayEnd = 0;
  std::int32_t monthEnd = 0;
  std::int32_t yearEnd = 0;

  GLIMMER_DERIVED_RECORD(EventOffer, BaseOfferSetting, "Zerv.Tavik.Purchases.EventOffer", DataContract,
                         GLIMMER_FIELD(ShowUntilBuy), GLIMMER_FIELD(EventOfferType), GLIMMER_FIELD(DiscountRate),
                         GLIMMER_FIELD_FLAGS(ItemsReceivedIfBuy, Array), GLIMMER_FIELD(dayStart),
                         GLIMMER_FIELD(monthStart), GLIMMER_FIELD(yearStart), GLIMMER_FIELD(dayEnd),
                         GLIMMER_FIELD(monthEnd), GLIMMER_FIELD(yearEnd))
};

// What a discount offer on that pack gives: the pack's currency, never its first-purchase extra. A pack that
// is not among `packs` gives the warning "Can't find bank link with storeId <id>" and nothing.
std::vector<ReceivedItem> BankBonusList(const std::vector<ProductSetting>& packs, const std::string& bankPackStoreId);

// The products of the bank and the offers, a data asset ("Definitions/InAppSettings").
class InAppSettings {
 public:
  static constexpr const char* kAsset = "Definitions/InAppSettings";

  // Hard currency in the daily quests' hard chest, once per daily cycle.
  std::int32_t DailyHardRewardAmount = 0;

  const std::vector<ProductSetting>& ProductSettings() const { return _productDefinitions; }
  const std::vector<DiscountOffer>& DiscountOffers() const { return _discountOffer; }
  const std::vector<EventOffer>& EventOffers() const { return _eventOffer; }
  // One consumable per pack, in bank order; made on first use.
  const std::vector<ProductInfo>& ProductDefinitions();

  static std::vector<ProductInfo> GenerateDefs(const std::vector<ProductSetting>& packs);

 private:
  std::vector<ProductSetting> _productDefinitions;
  std::vector<DiscountOffer> _discountOffer;
  std::vector<EventOffer> _eventOffer;
  std::optional<std::vector<ProductInfo>> _generatedDefs;

 public:
  GLIMMER_RECORD(InAppSettings, "Zerv.Tavik.Purchases.InAppSettings", DataContract,
                 GLIMMER_FIELD_FLAGS(_productDefinitions, Array), GLIMMER_FIELD_FLAGS(_discountOffer, Array),
                 GLIMMER_FIELD_FLAGS(_eventOffer, Array), GLIMMER_FIELD(DailyHardRewardAmount))
};

}  // namespace online
