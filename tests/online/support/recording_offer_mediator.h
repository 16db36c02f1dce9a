#pragma once

#include <string>
#include <vector>

#include "online/i_offer_mediator.h"

namespace online::testing {

// The offer window's mediator as a journal: each call is a line of `calls`, which a double standing in for
// several neighbours shares with its other members. Tests raise `start` and `stop` themselves.
class RecordingOfferMediator : public IOfferMediator {
 public:
  std::vector<std::string> calls;
  engine::Event<std::string, std::string, core::DateTime, core::DateTime> start;
  engine::Event<> stop;

  engine::Event<std::string, std::string, core::DateTime, core::DateTime>& StartShowOfferHUD() override {
    return start;
  }
  engine::Event<>& OnStopActiveOffer() override { return stop; }
  void StartAllOffers() override { calls.push_back("all offers"); }
  void SetForceShowStartOffer(bool value) override { calls.push_back(value ? "start kit" : "no start kit"); }
};

}  // namespace online::testing
