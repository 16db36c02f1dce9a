/*
 * Holds the saved state of a queued special offer: its store id, its priority, its status and the
 * times belonging to it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "domain/app/record_info.h"

namespace online {

#define GLIMMER_OFFER_STATUS(X) X(Wait, 0) X(Show, 1) X(Cooldown, 2) X(Complete, 3) X(Bought, 4)
GLIMMER_ENUM(OfferStatus, GLIMMER_OFFER_STATUS)

// One entry of the special-offer queue.
struct OfferState {
  core::NullableString StoreId;
  std::int32_t Priority = 0;
  // A default entry is in Wait, the zero value.
  online::OfferStatus OfferStatus{};
  core::DateTime TimeOffersStart;
  core::DateTime PurchaseTime;
  // Stored apart from the Bought status; setting one does not change the other.
  bool IsBought = false;

  GLIMMER_RECORD(OfferState, "Zerv.Tavik.Data.State.OfferState", DataContract, GLIMMER_FIELD(StoreId),
                 GLIMMER_FIELD(Priority), GLIMMER_FIELD(OfferStatus), GLIMMER_FIELD(TimeOffersStart),
                 GLIMMER_FIELD(PurchaseTime), GLIMMER_FIELD(IsBought))
};

}  // namespace online
