// The offer queue over a game state in memory and a stepped clock: which entry shows, cools down, returns
// or ends, the discount chain, and the timer's own cooldown end that never touches another entry.

#include "online/offers/offer_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/time/time_fixture.h"

namespace online {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kKit = OfferModel::kStarterKitStoreId;

class OfferModelTest : public ::testing::Test {
 protected:
  OfferModelTest() {
    model->SaveController = saves;
    model->CurrentTimeProvider = clock;
    model->OnInjected();
    model->StartShowNewOffer.Subscribe([this](std::string id) { shown.push_back(std::move(id)); });
    model->OnDeleteDiscountOffer.Subscribe([this] { ++deleted; });
  }

  // "id:status" per entry, in queue order.
  Strings Queue() const {
    Strings entries;
    for (const auto& entry : saves->state.OffersQueue)
      entries.push_back(entry->StoreId + ":" + core::EnumToString(entry->OfferStatus));
    return entries;
  }
  void Set(const std::string& id, OfferStatus status) { model->Find(id)->OfferStatus = status; }

  std::shared_ptr<app::testing::FakeSaveController> saves = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 12));
  std::shared_ptr<OfferModel> model = std::make_shared<OfferModel>();
  Strings shown;
  int deleted = 0;
};

TEST_F(OfferModelTest, NothingShowsBeforeTheStarterKitIsQueuedThenTheLowestPriorityShowsFirst) {
  model->AddOffer("decor", 1, 0.f);
  model->AddOffer("discount", 1, 0.f);
  EXPECT_EQ(Queue(), (Strings{"decor:Wait", "discount:Wait"}));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(model->GetShowingOfferStoreId(), "");
  EXPECT_EQ(model->GetShowingOfferStartTime(), core::DateTime::MinValue());

  // The kit starts the system; equal priorities keep their queue order.
  model->AddOffer(kKit, 3, 0.f);
  EXPECT_EQ(shown, Strings{"decor"});
  EXPECT_EQ(Queue(), (Strings{"decor:Show", "discount:Wait", std::string(kKit) + ":Wait"}));
  EXPECT_EQ(model->GetShowingOfferStartTime(), clock->CurrentTimeUtc());
  EXPECT_EQ(model->Find("decor")->Priority, 1);
  EXPECT_EQ(model->Find("decor")->PurchaseTime, core::DateTime::MinValue());

  // A queued id adds nothing, whatever its status.
  model->AddOffer("decor", 0, 0.f);
  EXPECT_EQ(Queue().size(), 3u);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(OfferModelTest, AShowEndsIntoCooldownAndTheNextWaitingEntryShowsButNeverTheSameOne) {
  model->AddOffer(kKit, 0, 0.f);
  model->AddOffer("decor", 1, 0.f);
  model->SetCoolDownOffer(kKit);
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Cooldown", "decor:Show"}));
  EXPECT_EQ(model->GetCooldownStoreId(), Strings{kKit});

  // Ending a Wait entry's show sends it to Cooldown without restarting it.
  Set("decor", OfferStatus::Wait);
  model->SetCoolDownOffer("decor");
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Cooldown", "decor:Cooldown"}));
  EXPECT_EQ(shown, (Strings{kKit, "decor"}));
  model->SetCoolDownOffer("unknown");
  EXPECT_EQ(Queue().size(), 2u);
}

TEST_F(OfferModelTest, StopActiveOfferActsOnTheFirstCooldownEntryWhoseverSettingsAreGiven) {
  model->AddOffer(kKit, 0, 0.f);
  model->AddOffer("discount", 1, 0.f);
  model->SetCoolDownOffer(kKit);
  model->SetCoolDownOffer("discount");
  // The discount's settings, but the kit's entry comes first in the queue.
  model->StopActiveOffer("", 0, false);
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Complete", "discount:Cooldown"}));

  // Shown until bought: it waits again and, nothing else showing, shows at once; the chain moves on.
  model->StopActiveOffer("next", 0, true);
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Complete", "discount:Show"}));
  // No entry in Cooldown: nothing at all, not even the chain.
  model->StopActiveOffer("other", 0, true);
  EXPECT_EQ(saves->state.LastDiscountId, std::optional<std::string>("next"));
  EXPECT_EQ(deleted, 1);
}

TEST_F(OfferModelTest, StopCooldownOfEndsOnlyThatEntryAndOnlyInCooldown) {
  model->AddOffer(kKit, 0, 0.f);
  model->AddOffer("discount", 1, 0.f);
  model->SetCoolDownOffer(kKit);
  model->SetCoolDownOffer("discount");

  model->StopCooldownOf("discount", "discount2", 0, false);
  // The lapsed discount is removed, the chain moves on, the kit keeps its cooldown.
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Cooldown"}));
  EXPECT_EQ(model->GetLastDiscountId(), "discount2");
  EXPECT_EQ(deleted, 1);

  // A second timer for the same id (or one for an id not in Cooldown) changes nothing.
  model->StopCooldownOf("discount", "discount3", 0, false);
  model->StopCooldownOf("unknown", "discount3", 0, true);
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Cooldown"}));
  EXPECT_EQ(model->GetLastDiscountId(), "discount2");
  EXPECT_EQ(deleted, 1);

  // Shown until bought: the kit waits again and shows at once.
  model->StopCooldownOf(kKit, "", 0, true);
  EXPECT_EQ(Queue(), (Strings{std::string(kKit) + ":Show"}));
}

TEST_F(OfferModelTest, TheDiscountChainMovesOnAfterItsLimitOfLapses) {
  struct Case {
    int limit;
    int movesAtCall;
  };
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{3, 4}}) {
    SCOPED_TRACE(c.limit);
    model->SetDiscountPackParameters("first");
    int movedAt = 0;
    for (int call = 1; call <= 5 && movedAt == 0; ++call) {
      model->UpdateDiscountRate("second", c.limit);
      if (model->GetLastDiscountId() == "second") movedAt = call;
    }
    EXPECT_EQ(movedAt, c.movesAtCall);
    EXPECT_EQ(saves->state.DiscountCancelCount, 0);
  }
}

TEST_F(OfferModelTest, ACompleteEntryReturnsAfterItsReactivationTime) {
  struct Case {
    float duration;
    double waitedSeconds;
    bool returns;
  };
  for (const Case c : {Case{-1.f, 1e9, false}, Case{0.f, 0, true}, Case{60.f, 59, false}, Case{60.f, 60, true}}) {
    SCOPED_TRACE(::testing::Message() << c.duration << " after " << c.waitedSeconds);
    model->ClearOfferQuery();
    model->AddOffer("decor", 1, c.duration);
    const core::DateTime start = app::testing::Utc(2026, 12, 27, 12);
    model->Find("decor")->TimeOffersStart = start;
    Set("decor", OfferStatus::Complete);
    clock->Set(start.AddSeconds(static_cast<std::int64_t>(c.waitedSeconds)));
    model->AddOffer("decor", 5, c.duration);
    EXPECT_EQ(model->Find("decor")->OfferStatus, c.returns ? OfferStatus::Wait : OfferStatus::Complete);
    EXPECT_EQ(model->Find("decor")->Priority, 1);
  }
}

TEST_F(OfferModelTest, APurchaseMarksTheEntryBoughtWithItsTimeAndADeleteTakesOnlyCompleteEntries) {
  model->AddOffer(kKit, 0, 0.f);
  EXPECT_EQ(model->GetOfferPurchaseTime(kKit), core::DateTime::MinValue());
  clock->Advance(core::TimeSpan::FromSeconds(30));
  model->SetOfferBought(kKit);
  model->SetCoolDownOffer(kKit);
  model->SetOfferBought(kKit);
  EXPECT_EQ(Queue(), Strings{std::string(kKit) + ":Bought"});
  EXPECT_EQ(model->GetOfferPurchaseTime(kKit), clock->CurrentTimeUtc());
  model->DeleteNonActiveOffer(kKit);
  EXPECT_EQ(Queue().size(), 1u);
  Set(kKit, OfferStatus::Complete);
  model->DeleteNonActiveOffer(kKit);
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(model->GetDateStartByStoreId(kKit), core::DateTime::MinValue());
}

TEST_F(OfferModelTest, ALoadedStateIsTakenAnew) {
  model->AddOffer("decor", 1, 0.f);
  saves->state.OffersQueue.clear();
  auto loaded = std::make_shared<OfferState>();
  loaded->StoreId = kKit;
  saves->state.OffersQueue.push_back(loaded);
  saves->StateReplaced().Raise();
  EXPECT_TRUE(model->IsOfferSystemStart());
  EXPECT_EQ(model->Queue().size(), 1u);
}

}  // namespace
}  // namespace online
